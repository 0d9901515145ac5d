#pragma once
// How far long work has come, and whether the user asked to stop it. The work
// (a generation run, the statistics, reading excluded files) reports to it and
// asks it from the thread it runs on; the window (WorkProgress, shown by its
// event loop from another thread) and the command-line tool's terminal
// implement it, tests with a recorder. The work never waits for whoever shows
// the progress.
#include <cstdint>

namespace hc {

class Progress {
 public:
  virtual ~Progress() = default;
  // How much there is to do and how much is done, in the work's own unit
  // (formulas, lines). SetDone comes after every small step, millions of
  // times: keep the number and show it elsewhere.
  virtual void SetTotal(uint64_t total) = 0;
  virtual void SetDone(uint64_t done) = 0;
  // True once 中止 or Ctrl-C asked the work to stop; asked as often as
  // SetDone is called.
  virtual bool Cancelled() const = 0;
};

// Thrown out of work that stopped because its Progress was cancelled, where
// the work has no result to return instead (reading excluded files).
struct WorkCancelled {};

}  // namespace hc
