#include "cli/terminal.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "files/file_replacement.h"
#include "files/save_folder.h"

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

TerminalProgress::~TerminalProgress() { Clear(); }

void TerminalProgress::Clear() {
  if (drawn_) console_.Err("\r\x1b[K");
  drawn_ = false;
}

void TerminalProgress::SetDone(uint64_t done) {
  done_ = done;
  if (!show_) return;
  // A run reports after every candidate: the clock is read every 16,384th
  // call. A save reports after every quarter megabyte.
  if (unit_ == Unit::Formulas && (++calls_ & 0x3fff) != 0) return;
  auto now = std::chrono::steady_clock::now();
  if (now - last_ < std::chrono::milliseconds(100)) return;
  last_ = now;
  Draw();
}

void TerminalProgress::Notify(const WorkNotice& notice) {
  if (notice.text.empty()) return;  // the end of a wait: the bar says the rest
  Clear();
  console_.Err(notice.text + "\n");
}

void TerminalProgress::Draw() {
  const int width = 30;
  const int filled = total_ > 0 ? static_cast<int>(std::min(done_, total_) * width / total_) : width;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.resize(width, '-');
  // A save's total is an estimate until its last piece is written.
  const uint64_t total = std::max(total_, done_);
  const std::string amount = unit_ == Unit::Bytes ? MegabytesText(done_) + " / " + MegabytesText(total)
                                                  : std::to_string(done_) + "/" + std::to_string(total_);
  console_.Err("\r" + label_ + " [" + bar + "] " + amount);
  drawn_ = true;
}

}  // namespace hc::cli
