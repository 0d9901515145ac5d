#include "cli/terminal.h"

#include <atomic>
#include <string>

#include "files/file_replacement.h"

namespace hc::cli {

namespace {

std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnInterrupt() { g_interrupted.store(true, std::memory_order_relaxed); }

}  // namespace

InterruptGuard::InterruptGuard() : catcher_(OnInterrupt) {}

InterruptGuard::~InterruptGuard() = default;

bool Interrupted() { return g_interrupted.load(std::memory_order_relaxed); }

void ClearInterrupt() { g_interrupted.store(false, std::memory_order_relaxed); }

void RequestInterrupt() { g_interrupted.store(true, std::memory_order_relaxed); }

void RemoveTemporaryFileOnSignals() { platform::CallBeforeEnding(RemovePendingTemporaryFile); }

TerminalWindow::~TerminalWindow() {
  if (drawn_) console_.Err("\r\x1b[K");
}

void TerminalWindow::ProcessEvents() {
  if (!show_ || (++calls_ & 0x3fff) != 0) return;
  auto now = std::chrono::steady_clock::now();
  if (now - last_ < std::chrono::milliseconds(100)) return;
  last_ = now;
  Draw();
}

void TerminalWindow::Draw() {
  const int width = 30;
  const int filled = count_ > 0 ? static_cast<int>(accepted_ * width / count_) : width;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.resize(width, '-');
  console_.Err("\r生成中 [" + bar + "] " + std::to_string(accepted_) + "/" + std::to_string(count_));
  drawn_ = true;
}

}  // namespace hc::cli
