#include "platform/interrupts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace hc::platform {
namespace {

std::atomic<int> g_outerCalls{0};
std::atomic<int> g_innerCalls{0};
void CountOuter() { ++g_outerCalls; }
void CountInner() { ++g_innerCalls; }

// Sends Ctrl-C to this process and waits until a catcher has had it (on
// Windows the handler runs on a thread of the system's).
void PressCtrlC() {
  const int before = g_outerCalls + g_innerCalls;
#ifdef _WIN32
  ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
  for (int i = 0; i < 500 && g_outerCalls + g_innerCalls == before; ++i) Sleep(10);
#else
  std::raise(SIGINT);
#endif
  ASSERT_EQ(g_outerCalls + g_innerCalls, before + 1);
}

TEST(InterruptCatcher, TheCatcherBeforeIsBackWhenTheLaterOneGoes) {
#ifdef _WIN32
  if (GetConsoleWindow() == nullptr) GTEST_SKIP() << "no console to send Ctrl-C to";
#endif
  InterruptCatcher outer(CountOuter);
  PressCtrlC();
  EXPECT_EQ(g_outerCalls, 1);
  {
    InterruptCatcher inner(CountInner);
    PressCtrlC();
    EXPECT_EQ(g_innerCalls, 1) << "the later catcher takes Ctrl-C while it lives";
    EXPECT_EQ(g_outerCalls, 1);
  }
  PressCtrlC();
  EXPECT_EQ(g_outerCalls, 2) << "the earlier catcher is back";
  EXPECT_EQ(g_innerCalls, 1) << "the departed catcher is never called again";
}

// SIGTERM or SIGHUP while a hold lives waits for the hold to go, then ends
// the process as the signal would have, after the cleanup; without a hold it
// ends it at once.
TEST(EndingHeld, TheSignalWaitsForTheStepThenEndsTheProcess) {
#ifdef _WIN32
  GTEST_SKIP() << "console events cannot be sent to a process under Wine 8; the control handler waits in the same way";
#else
  for (int signal : {SIGTERM, SIGHUP}) {
    int pipes[2];
    ASSERT_EQ(pipe(pipes), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      static int out;
      out = pipes[1];
      CallBeforeEnding([]() noexcept { (void)!write(out, "c", 1); });
      {
        const EndingHeld hold;
        (void)kill(getpid(), signal);
        (void)!write(out, "s", 1);  // the step goes on to its end
      }
      (void)!write(out, "x", 1);  // never reached: the process ends as the hold goes
      _exit(0);
    }
    close(pipes[1]);
    std::string seen;
    char c;
    while (read(pipes[0], &c, 1) == 1) seen += c;
    close(pipes[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(seen, "sc") << "the step ran to its end, then the cleanup, then nothing";
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), signal);
  }
#endif
}

}  // namespace
}  // namespace hc::platform
