#pragma once
// Ctrl-C, and the signals or console events that end the program.
#include <memory>

namespace hc::platform {

// While it lives, Ctrl-C (SIGINT; on Windows CTRL_C_EVENT) only calls
// `onInterrupt`, which must do no more than set an atomic flag: it runs in a
// signal handler, or on Windows on a thread of the system's. Catchers nest;
// the one before is back when a catcher goes.
class InterruptCatcher {
 public:
  explicit InterruptCatcher(void (*onInterrupt)());
  ~InterruptCatcher();
  InterruptCatcher(const InterruptCatcher&) = delete;
  InterruptCatcher& operator=(const InterruptCatcher&) = delete;

  struct Saved;

 private:
  std::unique_ptr<Saved> saved_;
};

// For the rest of the process, what ends it from outside (SIGTERM, SIGHUP,
// and SIGINT where no catcher is in place; on Windows Ctrl-C without a
// catcher, Ctrl-Break, closing the console window, logging off, shutting
// down) first calls `cleanup`, which must be async-signal-safe, then ends the
// process as it would have ended.
void CallBeforeEnding(void (*cleanup)() noexcept);

}  // namespace hc::platform
