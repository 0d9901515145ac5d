// The signals that end the program, held while a save puts its files in
// place (platform/interrupts.h).
#include "platform/interrupts.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>

#include "support/child_process.h"

namespace hc::platform {
namespace {

// SIGTERM or SIGHUP while a hold lives waits for the hold to go, then ends
// the process as the signal would have, after the cleanup; without a hold it
// ends it at once. (On Windows the console control handler waits in the same
// way; Wine cannot send a console event to a process.)
TEST(PosixEndingHeld, TheSignalWaitsForTheStepThenEndsTheProcess) {
  for (int signal : {SIGTERM, SIGHUP}) {
    int pipes[2];
    ASSERT_EQ(pipe(pipes), 0);
    test::Child child([&] {
      static int out;
      out = pipes[1];
      CallBeforeEnding([]() noexcept { (void)!write(out, "c", 1); });
      {
        const EndingHeld hold;
        (void)kill(getpid(), signal);
        (void)!write(out, "s", 1);  // the step goes on to its end
      }
      (void)!write(out, "x", 1);  // never reached: the process ends as the hold goes
      return 0;
    });
    ASSERT_TRUE(child.started());
    close(pipes[1]);
    std::string seen;
    char c;
    while (read(pipes[0], &c, 1) == 1) seen += c;
    close(pipes[0]);
    const test::ChildEnd end = child.Wait();
    EXPECT_EQ(seen, "sc") << "the step ran to its end, then the cleanup, then nothing";
    ASSERT_FALSE(end.exited);
    EXPECT_EQ(end.signal, signal);
  }
}

}  // namespace
}  // namespace hc::platform
