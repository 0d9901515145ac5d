#pragma once
// The generation run: fills the formula table with Count random formulas, no
// two of which use the same multiset of items.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/excluded_formulas.h"
#include "engine/formula_count.h"
#include "engine/formula_table.h"
#include "engine/generation_settings.h"
#include "engine/progress.h"
#include "engine/random.h"
#include "engine/sort_indices.h"
#include "engine/uniform_source.h"

namespace hc {

// The run. Reads `table` for the distinctness check (entries of the previous
// table at positions not yet overwritten still count), replaces it at the
// finish, converted to final form also after a stop. Validates first.
// With `excluded` (sealed), no formula of it is made either, and a Count
// above what is left once they are taken out is refused.
// `progress` learns Count as its total, then the formulas accepted after
// every candidate; once it is cancelled the run stops and keeps what it
// accepted. The table is replaced on every path, an exception included,
// which is then rethrown. Nothing of the caller's is touched meanwhile, so
// the run may go on any thread.
void GenerateFormulas(const std::vector<std::string>& ItemNames, const TGenerationSettings& settings,
                      Progress& progress, RandomSource& random, FormulaTable& table,
                      const ExcludedFormulas* excluded = nullptr);

// The same run with the uniform source: the same draws in the same steps (a
// length below MaxLength + 1, drawn again until it is at least MinLength, each
// index, and at the finish the adjustment numbers), without clock reseeds.
// When Count is at least half of all distinct formulas and more candidates
// have been dropped as repeats than accepted, it lists the formulas not yet
// accepted and draws evenly among those instead, so that any possible Count
// ends in time proportional to it. From 4,096 formulas on, the candidates are
// drawn on a second thread while the calling thread checks them (progress
// is told and asked on the calling thread only); `random` ends where drawing
// them on one thread left it.
void GenerateFormulas(const std::vector<std::string>& ItemNames, const TGenerationSettings& settings,
                      Progress& progress, UniformSource& random, FormulaTable& table,
                      const ExcludedFormulas* excluded = nullptr);

// Count as a share of all distinct formulas of these settings that a run may
// make: `excludedWithin` excluded formulas of the allowed lengths are not
// among them (0 when there are none).
double ShareOfDistinctFormulas(const TGenerationSettings& settings, size_t itemCount, uint64_t excludedWithin = 0);

// From this share of all distinct formulas on, the clock source may draw so
// many repeats that a run does not end in reasonable time, and the user is
// warned before it starts. Measured with the cycle counter of a virtual
// machine: every run below this share ended in seconds, and above it the
// first that never ended came at twice the share (bench/README.md, "The two
// random sources", has the figures).
inline constexpr double kClockWarningShare = 0.1;

// What the window and hengchuan-cli check before a run, once the items are
// checked (CheckItemNames) and the excluded formulas read: settings no run
// can honour are refused as ValidateSettings refuses them (InputError), the
// excluded formulas of the run's lengths taken out. Returns what to warn of
// before a run with the clock source ("生成条数是全部可能公式的 12.5 %，时钟
// 随机源会抽到越来越多的重复公式，可能很久都生成不完", no full stop), empty
// below kClockWarningShare.
std::string PrepareRun(const std::vector<std::string>& ItemNames, const TGenerationSettings& settings,
                       const ExcludedFormulas* excluded);

}  // namespace hc
