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
std::atomic<bool> g_handlerAdded{false};
std::atomic<void (*)() noexcept> g_cleanup{nullptr};

// Handlers run on a thread of their own, the one added last first.
BOOL WINAPI OnInterrupt(DWORD event) {
  if (event != CTRL_C_EVENT) return FALSE;
  if (auto call = g_onInterrupt.load()) call();
  return TRUE;
}

std::atomic<int> g_holds{0};

// The step under way ends first: the system allows a console's close some
// seconds (logging off and shutting down more) before it ends the process.
BOOL WINAPI OnEnding(DWORD) {
  WaitWhileEndingHeld();
  if (auto cleanup = g_cleanup.load()) cleanup();
  return FALSE;  // on to the system's own handler, which ends the process
}

}  // namespace

InterruptCatcher::InterruptCatcher(void (*onInterrupt)()) : saved_(std::make_unique<Saved>()) {
  saved_->previous = g_onInterrupt.exchange(onInterrupt);
  // Refused only where the process has no console functions: Ctrl-C then ends
  // the run as it would without a catcher (CallBeforeEnding still cleans up),
  // which is no reason to refuse the run itself.
  if (g_catchers.fetch_add(1) == 0) g_handlerAdded.store(SetConsoleCtrlHandler(OnInterrupt, TRUE) != 0);
}

InterruptCatcher::~InterruptCatcher() {
  g_onInterrupt.store(saved_->previous);
  // Removing a handler that is in place cannot fail.
  if (g_catchers.fetch_sub(1) == 1 && g_handlerAdded.exchange(false)) (void)SetConsoleCtrlHandler(OnInterrupt, FALSE);
}

void CallBeforeEnding(void (*cleanup)() noexcept) {
  // Refused only where the process has no console functions, and so no
  // console events to end it: the temporary files are then left only by a
  // TerminateProcess, as they would be anyway.
  if (g_cleanup.exchange(cleanup) == nullptr) (void)SetConsoleCtrlHandler(OnEnding, TRUE);
}

EndingHeld::EndingHeld() { g_holds.fetch_add(1); }

EndingHeld::~EndingHeld() { g_holds.fetch_sub(1); }

void WaitWhileEndingHeld() {
  while (g_holds.load() != 0) Sleep(5);
}

}  // namespace hc::platform
