#include "platform/interrupts.h"

#include <signal.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace hc::platform {

struct InterruptCatcher::Saved {
  struct sigaction previousAction {};
  void (*previousCall)() = nullptr;
};

namespace {

std::atomic<void (*)()> g_onInterrupt{nullptr};
std::atomic<void (*)() noexcept> g_cleanup{nullptr};

extern "C" void OnInterrupt(int) {
  if (auto call = g_onInterrupt.load()) call();
}

std::atomic<int> g_holds{0};
std::atomic<int> g_heldSignal{0};  // a signal that came while a hold lived
static_assert(std::atomic<int>::is_always_lock_free);

void End(int signal) {
  if (auto cleanup = g_cleanup.load()) cleanup();
  // Both fail only for a signal number that does not exist; this one came in.
  (void)std::signal(signal, SIG_DFL);
  (void)std::raise(signal);
}

// Whoever sees the held signal and no hold (this handler, or the last hold
// going) acts on it, once.
void EndIfHeldAndFree() {
  if (g_holds.load() != 0) return;
  if (const int signal = g_heldSignal.exchange(0)) End(signal);
}

extern "C" void OnEndingSignal(int signal) {
  if (g_holds.load() == 0) {
    End(signal);
    return;
  }
  g_heldSignal.store(signal);
  EndIfHeldAndFree();  // the last hold may have gone meanwhile
}

}  // namespace

// sigaction fails only for a signal number that does not exist or cannot be
// caught (EINVAL); SIGINT is neither, so its results are not looked at.
InterruptCatcher::InterruptCatcher(void (*onInterrupt)()) : saved_(std::make_unique<Saved>()) {
  saved_->previousCall = g_onInterrupt.exchange(onInterrupt);
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &saved_->previousAction);
}

// The catcher before this one is back: its callback first, then the handler
// that was in place (ours again when catchers nest, else the one before them).
InterruptCatcher::~InterruptCatcher() {
  g_onInterrupt.store(saved_->previousCall);
  sigaction(SIGINT, &saved_->previousAction, nullptr);
}

void CallBeforeEnding(void (*cleanup)() noexcept) {
  g_cleanup.store(cleanup);
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  // As above: these signals exist and can be caught, so sigaction cannot fail.
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

EndingHeld::EndingHeld() { g_holds.fetch_add(1); }

EndingHeld::~EndingHeld() {
  if (g_holds.fetch_sub(1) == 1) EndIfHeldAndFree();
}

void WaitWhileEndingHeld() {
  while (g_holds.load() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace hc::platform
