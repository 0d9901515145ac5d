#include "platform/interrupts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>

#ifdef _WIN32
#include <windows.h>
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

}  // namespace
}  // namespace hc::platform
