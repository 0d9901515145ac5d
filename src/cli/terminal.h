#pragma once
// Long work in a terminal: a progress line on standard error, and Ctrl-C as
// the stop button.
#include <chrono>
#include <cstdint>

#include "cli/console.h"
#include "engine/progress.h"
#include "platform/interrupts.h"

namespace hc::cli {

// Catches Ctrl-C (SIGINT, or the console's Ctrl-C on Windows) while it lives: the signal then only sets the flag
// that Interrupted() reads. A command keeps it for as long as an interrupt
// must not cut its work short (a run and the writing of what it made).
class InterruptGuard {
 public:
  InterruptGuard();
  ~InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

 private:
  platform::InterruptCatcher catcher_;  // the one before is back when the guard goes (guards nest)
};

// True once Ctrl-C was pressed while a guard was in place.
bool Interrupted();

// Forgets an earlier Ctrl-C, so that the next stage of a command (writing
// what a stopped run made) listens for a new one.
void ClearInterrupt();

// What Ctrl-C does under a guard, for in-process tests, which cannot time a
// real signal.
void RequestInterrupt();

// For the rest of the process, SIGTERM and SIGHUP (and SIGINT where no guard
// catches it; on Windows the console's close, Ctrl-Break and the like) first remove the named temporary file of a save
// under way, then end the process as the signal would have. (An unnamed temporary file goes with the process by
// itself.)
void RemoveTemporaryFileOnSignals();

// Progress of a run, drawn only when `show` (standard error is a terminal
// and --quiet is not given) as a bar with the formulas made of the total; the
// line is cleared when it goes. Cancelled follows Ctrl-C, one pressed before
// the run included.
class TerminalProgress final : public Progress {
 public:
  TerminalProgress(Console& console, bool show) : console_(console), show_(show) {}
  ~TerminalProgress() override;
  void SetTotal(uint64_t total) override { total_ = total; }
  void SetDone(uint64_t done) override;
  bool Cancelled() const override { return Interrupted(); }

 private:
  void Draw();

  Console& console_;
  bool show_;
  bool drawn_ = false;
  uint64_t total_ = 0, done_ = 0;
  uint32_t calls_ = 0;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace hc::cli
