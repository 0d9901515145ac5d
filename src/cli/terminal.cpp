/*
 * Turns Ctrl-C into one process-wide flag and draws the progress line. A guard routes the
 * interrupt to OnInterrupt, which sets the flag; a run sees it through
 * TerminalProgress::Cancelled, a save through Interrupted. The flag stays set until
 * ClearInterrupt, even after the guard is gone.
 */
#include "cli/terminal.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "files/file_replacement.h"

namespace hc::cli {

namespace {

std::atomic<bool> g_interrupted{false};
// A signal handler may only touch an atomic that takes no lock.
static_assert(std::atomic<bool>::is_always_lock_free);

void OnInterrupt() { g_interrupted.store(true, std::memory_order_relaxed); }

}  // namespace

InterruptGuard::InterruptGuard() : catcher_(OnInterrupt) {}

InterruptGuard::~InterruptGuard() = default;

bool Interrupted() { return g_interrupted.load(std::memory_order_relaxed); }

void ClearInterrupt() { g_interrupted.store(false, std::memory_order_relaxed); }

void RequestInterrupt() { g_interrupted.store(true, std::memory_order_relaxed); }

void RemoveTemporaryFileOnSignals() { platform::CallBeforeEnding(RemovePendingTemporaryFile); }

TerminalProgress::~TerminalProgress() {
  if (drawn_) console_.Err("\r\x1b[K");
}

void TerminalProgress::SetDone(uint64_t done) {
  done_ = done;
  // Called after every candidate: the clock is read every 16,384th call.
  if (!show_ || (++calls_ & 0x3fff) != 0) return;
  auto now = std::chrono::steady_clock::now();
  if (now - last_ < std::chrono::milliseconds(100)) return;
  last_ = now;
  Draw();
}

void TerminalProgress::Draw() {
  const int width = 30;
  // With 50 of 200 done, 50 * 30 / 200 gives 7 marks and 23 dashes. A total of 0 draws a full bar
  // instead of dividing by zero.
  const int filled = total_ > 0 ? static_cast<int>(std::min(done_, total_) * width / total_) : width;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.resize(width, '-');
  console_.Err("\r生成中 [" + bar + "] " + std::to_string(done_) + "/" + std::to_string(total_));
  drawn_ = true;
}

}  // namespace hc::cli
