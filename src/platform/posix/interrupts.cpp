#include "platform/interrupts.h"

#include <signal.h>

#include <atomic>
#include <csignal>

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

extern "C" void OnEndingSignal(int signal) {
  if (auto cleanup = g_cleanup.load()) cleanup();
  // Both fail only for a signal number that does not exist; this one came in.
  (void)std::signal(signal, SIG_DFL);
  (void)std::raise(signal);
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

}  // namespace hc::platform
