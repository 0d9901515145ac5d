#include "platform/interrupts.h"

#include <signal.h>

#include <atomic>
#include <csignal>

namespace hc::platform {

struct InterruptCatcher::Saved {
  struct sigaction previous {};
};

namespace {

std::atomic<void (*)()> g_onInterrupt{nullptr};
std::atomic<void (*)() noexcept> g_cleanup{nullptr};

extern "C" void OnInterrupt(int) {
  if (auto call = g_onInterrupt.load()) call();
}

extern "C" void OnEndingSignal(int signal) {
  if (auto cleanup = g_cleanup.load()) cleanup();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

InterruptCatcher::InterruptCatcher(void (*onInterrupt)()) : saved_(std::make_unique<Saved>()) {
  g_onInterrupt.store(onInterrupt);
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &saved_->previous);
}

InterruptCatcher::~InterruptCatcher() { sigaction(SIGINT, &saved_->previous, nullptr); }

void CallBeforeEnding(void (*cleanup)() noexcept) {
  g_cleanup.store(cleanup);
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

}  // namespace hc::platform
