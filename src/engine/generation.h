#pragma once
// The generation run: fills the formula table with Count random formulas, no
// two of which use the same multiset of items.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/formula_table.h"
#include "engine/random.h"

namespace hc {

struct TGenerationSettings {
  int32_t MinLength = 10;
  int32_t MaxLength = 30;
  int32_t Count = 1000;
  int32_t MaxAdjust = 12;
};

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

// A run needs at least this many participating items; the window does nothing
// below it.
inline constexpr size_t kMinimumItems = 10;

// The number of distinct item multisets of the allowed lengths from n items,
// the sum over k = minLength … maxLength of C(n + k − 1, k), or `cap` when it
// is at least `cap`. Never overflows.
uint64_t CountDistinctFormulas(uint64_t n, int32_t minLength, int32_t maxLength, uint64_t cap);

// Refuses (InputError, a Chinese message) settings no run can honour: lengths
// outside 1 ≤ MinLength ≤ MaxLength with MaxLength + 1 fitting in 32 bits, a
// negative Count or MaxAdjust, a Count above the number of distinct formulas
// (the message names that number), or a Count too large for memory.
void ValidateSettings(const TGenerationSettings& settings, size_t itemCount);

// The run. Reads `table` for the distinctness check (entries of the previous
// table at positions not yet overwritten still count), replaces it at the
// finish, converted to final form also after a stop. Validates first.
// The finish steps (row count, table, progress 100) run on every path, an
// exception included, which is then rethrown.
void GenerateFormulas(const std::vector<std::string>& ItemNames, const TGenerationSettings& settings,
                      RunWindow& window, RandomSource& random, FormulaTable& table);

// Sorts array[low .. high] ascending in place (middle pivot, exchanging from
// both ends, left part first).
void SortIndices(int32_t* array, int32_t low, int32_t high);

}  // namespace hc
