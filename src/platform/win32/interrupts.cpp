#include "platform/interrupts.h"

#include <windows.h>

#include <atomic>

namespace hc::platform {

struct InterruptCatcher::Saved {
  void (*previous)() = nullptr;
};

namespace {

std::atomic<void (*)()> g_onInterrupt{nullptr};
std::atomic<int> g_catchers{0};
std::atomic<void (*)() noexcept> g_cleanup{nullptr};

// Handlers run on a thread of their own, the one added last first.
BOOL WINAPI OnInterrupt(DWORD event) {
  if (event != CTRL_C_EVENT) return FALSE;
  if (auto call = g_onInterrupt.load()) call();
  return TRUE;
}

BOOL WINAPI OnEnding(DWORD) {
  if (auto cleanup = g_cleanup.load()) cleanup();
  return FALSE;  // on to the system's own handler, which ends the process
}

}  // namespace

InterruptCatcher::InterruptCatcher(void (*onInterrupt)()) : saved_(std::make_unique<Saved>()) {
  saved_->previous = g_onInterrupt.exchange(onInterrupt);
  if (g_catchers.fetch_add(1) == 0) SetConsoleCtrlHandler(OnInterrupt, TRUE);
}

InterruptCatcher::~InterruptCatcher() {
  g_onInterrupt.store(saved_->previous);
  if (g_catchers.fetch_sub(1) == 1) SetConsoleCtrlHandler(OnInterrupt, FALSE);
}

void CallBeforeEnding(void (*cleanup)() noexcept) {
  if (g_cleanup.exchange(cleanup) == nullptr) SetConsoleCtrlHandler(OnEnding, TRUE);
}

}  // namespace hc::platform
