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
#include "engine/random.h"
#include "engine/sort_indices.h"
#include "engine/uniform_source.h"

namespace hc {

// The window operations a run calls. The window implements them with its
// view, progress bar and running-count label; the command-line tool with a
// progress line on standard error; tests with a recorder.
class RunWindow {
 public:
  virtual ~RunWindow() = default;
  virtual void SetRowCount(int64_t rows) = 0;
  virtual void SetProgressPosition(int position) = 0;
  virtual void SetProgressMinimum(int minimum) = 0;
  virtual void SetProgressMaximum(int maximum) = 0;
  // The caption of the running count: called after every candidate, so it
  // must be cheap (keep the number, show it when events are processed).
  virtual void SetRunningCount(int64_t accepted) = 0;
  // Called after every candidate: must be cheap too.
  virtual void ProcessEvents() = 0;
  virtual void ClearStopRequest() = 0;
  virtual bool StopRequested() = 0;
};

// The run. Reads `table` for the distinctness check (entries of the previous
// table at positions not yet overwritten still count), replaces it at the
// finish, converted to final form also after a stop. Validates first.
// With `excluded` (sealed), no formula of it is made either, and a Count
// above what is left once they are taken out is refused.
// The finish steps (row count, table, progress 100) run on every path, an
// exception included, which is then rethrown.
void GenerateFormulas(const std::vector<std::string>& ItemNames, const TGenerationSettings& settings,
                      RunWindow& window, RandomSource& random, FormulaTable& table,
                      const ExcludedFormulas* excluded = nullptr);

// The same run with the uniform source: the same draws in the same steps (a
// length below MaxLength + 1, drawn again until it is at least MinLength, each
// index, and at the finish the adjustment numbers), without clock reseeds.
// When Count is at least half of all distinct formulas and more candidates
// have been dropped as repeats than accepted, it lists the formulas not yet
// accepted and draws evenly among those instead, so that any possible Count
// ends in time proportional to it.
void GenerateFormulas(const std::vector<std::string>& ItemNames, const TGenerationSettings& settings,
                      RunWindow& window, UniformSource& random, FormulaTable& table,
                      const ExcludedFormulas* excluded = nullptr);

// Count as a share of all distinct formulas of these settings that a run may
// make: `excludedWithin` excluded formulas of the allowed lengths are not
// among them (0 when there are none).
double ShareOfDistinctFormulas(const TGenerationSettings& settings, size_t itemCount, uint64_t excludedWithin = 0);

// From this share of all distinct formulas on, the clock source may draw so
// many repeats that a run does not end in reasonable time, and the user is
// warned before it starts. Measured with the cycle counter of a virtual
// machine (candidates drawn per formula kept, time): 10 items, length 10
// (92,378 formulas): 5 % 225 (0.7 s), 10 % 490 (3.7 s), 20 % never past 18,745
// formulas; 4 of 14 items (2,380): 4 % 21, 10 % 4,700 (0.25 s), 21 % 10,000
// (1.1 s); 1 to 4 of 14 items (3,059): 10 % 2,300 (0.08 s), 33 % 34,000
// (2.9 s). Every run below 10 % ended within 4 s, and above it the first that
// never ended came at 20 %.
inline constexpr double kClockWarningShare = 0.1;

}  // namespace hc
