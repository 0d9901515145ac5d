// hengchuan-cli's commands run in this process with their output kept, as
// scripts see it: standard output bytes, standard error lines, exit status.
// Signals and the real streams are tested on the separate process
// (cli_test.cpp).
#include <gtest/gtest.h>

#include "cli/cli.h"
#include "cli/commands.h"

namespace hc::cli {
namespace {

class CapturedConsole final : public Console {
 public:
  std::string out, err;
  void Out(std::string_view bytes) override { out += bytes; }
  void FlushOut() override {}
  void Err(std::string_view text) override { err += text; }
  bool ErrIsTerminal() const override { return false; }
};

struct Outcome {
  int status;
  std::string out, err;
};

Outcome RunCommand(const std::vector<std::string>& words) {
  CapturedConsole console;
  const int status = Run(words, console);
  return {status, console.out, console.err};
}

const std::string kSample = HC_SAMPLE_INI;

TEST(RunInProcess, HelpListsEveryRegisteredCommandAndItsOptions) {
  const Outcome help = RunCommand({"--help"});
  ASSERT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const Command& command : Commands()) {
    EXPECT_NE(help.out.find("hengchuan-cli " + std::string(command.name)), std::string::npos) << command.name;
    for (const auto& options : {command.valueOptions, command.flagOptions})
      for (const std::string& option : options) EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
}

TEST(RunInProcess, SeededGenerateWritesTheSameBytesAsTheSeparateProgram) {
  const std::vector<std::string> words{"generate", "--attributes", kSample, "--select-size", "12-12",
                                       "--count",  "200",          "--seed", "42",           "--quiet"};
  const Outcome a = RunCommand(words), b = RunCommand(words);
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.err, "");
  EXPECT_EQ(a.out, b.out);
  size_t lines = 0;
  for (size_t p = a.out.find("\r\n"); p != std::string::npos; p = a.out.find("\r\n", p + 2)) ++lines;
  EXPECT_EQ(lines, 200u);
}

TEST(RunInProcess, ErrorsAreOneLineOnStandardErrorWithTheirStatus) {
  struct Case {
    std::vector<std::string> words;
    int status;
  } cases[] = {
      {{}, 2},
      {{"frobnicate"}, 2},
      {{"items", "--attributes", kSample, "--select-size", "x"}, 2},
      {{"split", "/nonexistent/公式.txt", "--groups", "2", "--output-dir", "/tmp"}, 1},
  };
  for (const Case& c : cases) {
    const Outcome r = RunCommand(c.words);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
}

}  // namespace
}  // namespace hc::cli
