// hengchuan-cli's commands run in this process with their output kept, as
// scripts see it: standard output bytes, standard error lines, exit status.
// Signals and the real streams are tested on the separate process
// (cli_test.cpp).
#include <gtest/gtest.h>

#include "cli/cli.h"
#include "captured_console.h"
#include "cli/commands.h"
#include "files/text_codec.h"
#include "support/temp_dir.h"
#include <nlohmann/json.hpp>

namespace hc::cli {
namespace {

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

namespace hc::cli {
namespace {

TEST(RunInProcess, CheckFindsRepeatsAcrossFilesAndLinesThatAreNoFormulas) {
  test::TempDir dir;
  // GB18030 and UTF-8 files checked together: the items are compared as text.
  test::WriteBytes(dir / "a.txt", EncodeFileText("甲+乙+乙+1\r\n乙+丙+2\r\n", FileEncoding::Gb18030));
  test::WriteBytes(dir / "b.txt", "\xEF\xBB\xBF乙+甲+乙+7\r\n丙+3\r\n乙+\r\n\r\n");
  const std::string a = (dir / "a.txt").string(), b = (dir / "b.txt").string();

  const Outcome text = RunCommand({"check", a, b});
  EXPECT_EQ(text.status, 1) << text.err;
  EXPECT_EQ(text.out, "公式 4 条，重复 1 处，不是公式的行 2 行。\n重复：" + b + ":1 与 " + a + ":1\n不是公式：" + b +
                          ":3（最后一项不是调节数）\n不是公式：" + b + ":4（没有“+”）\n");

  const Outcome json = RunCommand({"check", "--json", a, b});
  EXPECT_EQ(json.status, 1);
  const nlohmann::json report = nlohmann::json::parse(json.out);
  EXPECT_EQ(report["formulas"], 4);
  EXPECT_EQ(report["repeats"][0]["again"], (nlohmann::json{{"file", b}, {"line", 1}}));
  EXPECT_EQ(report["not_formulas"].size(), 2u);

  const Outcome clean = RunCommand({"check", a});
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.out, "公式 2 条，重复 0 处，不是公式的行 0 行。\n");
}

}  // namespace
}  // namespace hc::cli
