#pragma once
// The generation run: fills the formula table with Count random formulas, no
// two of which use the same multiset of items.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/formula_count.h"
#include "engine/formula_table.h"
#include "engine/generation_settings.h"
#include "engine/random.h"
#include "engine/sort_indices.h"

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
// The finish steps (row count, table, progress 100) run on every path, an
// exception included, which is then rethrown.
void GenerateFormulas(const std::vector<std::string>& ItemNames, const TGenerationSettings& settings,
                      RunWindow& window, RandomSource& random, FormulaTable& table);

}  // namespace hc
