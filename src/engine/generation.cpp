#include "engine/generation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>
#include <utility>

#include "base/errors.h"
#include "base/huge_pages.h"
#include "base/translation.h"
#include "engine/accepted_rows.h"
#include "engine/clock_loop.h"
#include "engine/drawn_ahead.h"
#include "engine/previous_rows.h"
#include "engine/remaining_loop.h"
#include "engine/run_checks.h"
#include "engine/run_memory.h"

namespace hc {

namespace generation {

std::string NothingLeftMessage(int64_t accepted, int32_t count) {
  return Fill(Tr("hc::engine", "已生成 %1 条公式，其余可能的公式都与列表中原有、尚未覆盖的公式相同，无法生成 %2 条。"),
              {accepted, count});
}

}  // namespace generation

namespace {

using generation::Run;

constexpr const char* kOutOfMemory = HC_TRANSLATE_NOOP("hc::engine", "内存不足，无法完成公式生成，请减少生成条数。");

// The finish steps: the accepted rows get their adjustment numbers (drawn by
// `adjustBelow`) and become the table; the previous table is let go here, on
// the run's thread.
template <class AdjustBelow>
void Finish(GeneratedRows& rows, const TGenerationSettings& s, AdjustBelow adjustBelow, FormulaTable& table) {
  // An exception in the middle of accepting a row may leave it half written.
  const size_t j = std::min(rows.adjust.size(), rows.offsets.size() - 1);
  rows.adjust.resize(j);
  rows.offsets.resize(j + 1);
  rows.indexBytes.resize(rows.offsets[j]);
  for (size_t i = 0; i < j; ++i) rows.adjust[i] = adjustBelow(s.MaxAdjust);
  table = FormulaTable(std::move(rows));
}

// Everything around the main loop, the same for every source: validation,
// set-up, the lookups, and the finish steps on every path. `mainLoop(run)`
// draws; `adjustBelow(range)` draws the adjustment numbers.
template <class MainLoopOf, class AdjustBelow>
void RunGeneration(const std::vector<std::string>& ItemNames, const TGenerationSettings& settings, Progress& progress,
                   FormulaTable& table, const ExcludedFormulas* excluded, MainLoopOf mainLoop,
                   AdjustBelow adjustBelow) {
  const uint64_t excludedWithin = excluded ? excluded->DistinctWithin(settings.MinLength, settings.MaxLength) : 0;
  ValidateSettings(settings, ItemNames.size(), excludedWithin, LongestItemBytes(ItemNames));
  const uint64_t n = ItemNames.size();

  progress.SetTotal(static_cast<uint64_t>(settings.Count));
  GeneratedRows rows;
  try {
    rows.itemNames = ItemNames;
    const uint64_t count = static_cast<uint64_t>(settings.Count);
    rows.indexBytes.reserve(IndexBytesToReserve(settings, n));
    rows.offsets.reserve(count + 1);
    rows.adjust.reserve(count);
    // Written in order, a page fault every 4 KiB, and a repeat's check reads
    // a random row: in huge pages, a fault every 2 MiB and no page walk.
    AdviseHugePages(rows.indexBytes.data(), rows.indexBytes.capacity());
    AdviseHugePages(rows.offsets.data(), rows.offsets.capacity() * sizeof(uint64_t));
    AdviseHugePages(rows.adjust.data(), rows.adjust.capacity() * sizeof(int32_t));
    // The lookup and the previous rows live only while the loop runs.
    PreviousRows previous(table, count, n, settings.MinLength, settings.MaxLength);
    AcceptedRows accepted(count);

    Run run{settings,
            static_cast<uint32_t>(n),
            CountDistinctFormulas(n, settings.MinLength, settings.MaxLength, std::numeric_limits<uint64_t>::max()) -
                excludedWithin,
            progress,
            rows,
            accepted,
            previous,
            excluded};
    if (settings.Count > 0) mainLoop(run);
  } catch (const std::bad_alloc&) {
    Finish(rows, settings, adjustBelow, table);
    throw InputError(Tr("hc::engine", kOutOfMemory));
  } catch (...) {
    Finish(rows, settings, adjustBelow, table);
    throw;
  }
  Finish(rows, settings, adjustBelow, table);
}

// A uniform run may turn to the list of the remaining formulas only when
// Count is at least half of all it may make: the list takes time and memory
// in proportion to all of them (RemainingFormulasBytes counts it).
void UniformMainLoop(UniformSource& source, Run& run) {
  const bool mayTurn = run.distinctFormulas / 2 <= static_cast<uint64_t>(run.settings.Count);
  if (generation::DrawnAhead(source, run).Loop(mayTurn)) generation::RemainingLoop(source, run);
}

}  // namespace

uint64_t ClockFormulasBeforeSlowing(double readingsPerTick, size_t itemCount, const TGenerationSettings& s) {
  if (!(readingsPerTick >= kCoarseClockReadings)) return std::numeric_limits<uint64_t>::max();
  const double averageLength = (static_cast<double>(s.MinLength) + static_cast<double>(s.MaxLength)) / 2;
  const double formulas = 0.004 * std::pow(static_cast<double>(itemCount), 1.7) * std::pow(averageLength, 3.6);
  return formulas < 1e18 ? static_cast<uint64_t>(formulas) : std::numeric_limits<uint64_t>::max();
}

namespace {

// "5,200 条", "5.2 万条", "120 万条": about `count`, two figures, as the
// warning says it.
std::string RoughCount(uint64_t count) {
  uint64_t unit = 1;
  while (count / unit >= 100) unit *= 10;
  const uint64_t rounded = count / unit * unit;
  if (rounded < 10000) {
    char text[16];
    const auto n = static_cast<unsigned long long>(rounded);
    if (n >= 1000)
      std::snprintf(text, sizeof text, "%llu,%03llu", n / 1000, n % 1000);
    else
      std::snprintf(text, sizeof text, "%llu", n);
    return Fill(Tr("hc::engine", "%1 条"), {std::string_view(text)});
  }
  const uint64_t tenths = rounded / 1000;  // of 万
  std::string text = std::to_string(tenths / 10);
  if (tenths < 100 && tenths % 10 != 0) text.append(".").append(std::to_string(tenths % 10));
  return Fill(Tr("hc::engine", "%1 万条"), {text});
}

}  // namespace

std::string PrepareRun(const std::vector<std::string>& ItemNames, const TGenerationSettings& settings,
                       const ExcludedFormulas* excluded, ReseedClock* clock) {
  const uint64_t excludedWithin = excluded ? excluded->DistinctWithin(settings.MinLength, settings.MaxLength) : 0;
  ValidateSettings(settings, ItemNames.size(), excludedWithin, LongestItemBytes(ItemNames));
  std::string warning;
  const double share = ShareOfDistinctFormulas(settings, ItemNames.size(), excludedWithin);
  if (share >= kClockWarningShare) {
    // One decimal, whatever the locale the window runs in.
    char percent[32];
    const auto written = std::to_chars(percent, percent + sizeof percent, share * 100, std::chars_format::fixed, 1);
    warning =
        Fill(Tr("hc::engine", "生成条数是全部可能公式的 %1 %，时钟随机源会抽到越来越多的重复公式，可能很久都生成不完"),
             {std::string_view(percent, static_cast<size_t>(written.ptr - percent))});
  }
  const uint64_t reach = clock ? ClockFormulasBeforeSlowing(clock->ReadingsPerTick(), ItemNames.size(), settings)
                               : std::numeric_limits<uint64_t>::max();
  if (static_cast<uint64_t>(settings.Count) > reach) {
    if (!warning.empty()) warning += Tr("hc::engine", "；");
    warning += reach < 1000
                   ? Tr("hc::engine",
                        "这台电脑的计时器太粗，时钟随机源连续几次读到同一个值，这次生成会很慢，可能很久都生成不完")
                   : Fill(Tr("hc::engine",
                             "这台电脑的计时器太粗，时钟随机源连续几次读到同一个值，生成约 %1"
                             "以后会越来越慢，可能很久都生成不完"),
                          {RoughCount(reach)});
  }
  return warning;
}

double ShareOfDistinctFormulas(const TGenerationSettings& s, size_t itemCount, uint64_t excludedWithin) {
  const uint64_t distinct =
      CountDistinctFormulas(itemCount, s.MinLength, s.MaxLength, std::numeric_limits<uint64_t>::max());
  const uint64_t possible = distinct - std::min(distinct, excludedWithin);
  return possible == 0 ? 0.0 : static_cast<double>(s.Count) / static_cast<double>(possible);
}

void GenerateFormulas(const std::vector<std::string>& ItemNames, const TGenerationSettings& settings,
                      Progress& progress, UniformSource& random, FormulaTable& table,
                      const ExcludedFormulas* excluded) {
  RunGeneration(
      ItemNames, settings, progress, table, excluded, [&random](Run& run) { UniformMainLoop(random, run); },
      [&random](int32_t range) { return static_cast<int32_t>(random.Below(static_cast<uint32_t>(range))); });
}

void GenerateFormulas(const std::vector<std::string>& ItemNames, const TGenerationSettings& settings,
                      Progress& progress, RandomSource& random, FormulaTable& table, const ExcludedFormulas* excluded) {
  RunGeneration(
      ItemNames, settings, progress, table, excluded, [&random](Run& run) { generation::ClockMainLoop(random, run); },
      [&random](int32_t range) { return random.RandomBelow(range); });
}

}  // namespace hc
