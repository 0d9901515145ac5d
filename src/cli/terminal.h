#pragma once
// Long work in a terminal: a progress line on standard error, and Ctrl-C as
// the stop button.
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

#include "base/translation.h"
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

// Progress of long work on standard error: drawn only when `show` (standard
// error is a terminal and --quiet is not given) as a bar with how much of
// the total is done, the formulas of a run ("生成中 [###---] 120/1000") or the
// bytes of a save on the disk ("保存中 [###---] 312 MB / 976 MB"); the line is
// cleared when it goes. Cancelled follows Ctrl-C, one pressed before the
// work included. Notices (what a save's folder needed first, a wait for
// another save) are lines of their own, shown or not.
class TerminalProgress final : public Progress {
 public:
  enum class Unit { Formulas, Bytes };
  TerminalProgress(Console& console, bool show, std::string label = Tr("hc::cli", "生成中"), Unit unit = Unit::Formulas)
      : console_(console), show_(show), label_(std::move(label)), unit_(unit) {}
  ~TerminalProgress() override;
  void SetTotal(uint64_t total) override { total_ = total; }
  void SetDone(uint64_t done) override;
  bool Cancelled() const override { return Interrupted(); }
  void Notify(const WorkNotice& notice) override;

 private:
  void Draw();
  void Clear();

  Console& console_;
  bool show_;
  std::string label_;
  Unit unit_;
  bool drawn_ = false;
  uint64_t total_ = 0, done_ = 0;
  uint32_t calls_ = 0;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace hc::cli
