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

// While one lives (on any thread), what CallBeforeEnding handles waits: the
// short step that must not be cut (putting a save's files in place, writing
// a file in place) runs to its end, and the process ends as the signal or
// event would have ended it when the last hold goes. A POSIX signal is
// recorded and acted on then; on Windows the control handler's thread waits
// (the system allows it some seconds). SIGKILL and TerminateProcess cannot
// wait: a save's journal covers those.
class EndingHeld {
 public:
  EndingHeld();
  ~EndingHeld();
  EndingHeld(const EndingHeld&) = delete;
  EndingHeld& operator=(const EndingHeld&) = delete;
};

// Waits until no EndingHeld lives: for a session's end (logging off), which
// the window hears of on its own thread.
void WaitWhileEndingHeld();

}  // namespace hc::platform
