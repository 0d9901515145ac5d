// Failures that no command gives today still end hengchuan-cli with exit
// status 1 and one line on standard error, never with the end of the process.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <stdexcept>

#include "base/utf8_path.h"
#include "captured_console.h"
#include "cli/cli.h"
#include "files/file_error.h"
#include "platform/system_error.h"

namespace hc::cli {
namespace {

TEST(ExitStatus, EveryFailureIsOneLineAndStatusOne) {
  struct Case {
    const char* name;
    std::function<int()> command;
    std::string err;
  };
  const std::vector<Case> cases{
      {"system error", []() -> int { throw platform::SystemError(EACCES, "fsync", Utf8Path("输出/公式.txt")); },
       "系统错误（fsync \"" + DisplayName(Utf8Path("输出/公式.txt")) + "\"）：没有权限。\n"},  // "\" on Windows
      {"other exception", []() -> int { throw std::logic_error("坏的状态"); }, "坏的状态\n"},
      {"not an exception", []() -> int { throw 42; }, "内部错误：未知的异常。\n"},
  };
  for (const Case& c : cases) {
    CapturedConsole console;
    EXPECT_EQ(ExitStatus(c.command, console), 1) << c.name;
    EXPECT_EQ(console.err, c.err) << c.name;
    EXPECT_EQ(console.out, "") << c.name;
  }
}

}  // namespace
}  // namespace hc::cli
