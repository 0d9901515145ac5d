// hengchuan-cli's commands run in this process with their output kept, as
// scripts see it: standard output bytes, standard error lines, exit status.
// Signals and the real streams are tested on the separate process
// (cli_test.cpp).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "base/text_codec.h"
#include "base/utf8_path.h"
#include "captured_console.h"
#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/terminal.h"
#include "engine/formula_line.h"
#include "files/file_error.h"
#include "files/group_save.h"
#include "sample_attributes.h"
#include "support/temp_dir.h"

namespace hc::cli {
namespace {

using test::kSample;

TEST(RunInProcess, HelpListsEveryRegisteredCommandAndItsOptions) {
  const Outcome help = RunCommand({"--help"});
  ASSERT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const Command& command : Commands()) {
    EXPECT_NE(help.out.find("hengchuan-cli " + std::string(command.name)), std::string::npos) << command.name;
    for (const auto& options : {command.options.values, command.options.flags, command.options.lists})
      for (const std::string& option : options) EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  // After a command, --help prints the same instead of "未知选项".
  for (const Command& command : Commands()) {
    const Outcome after = RunCommand({std::string(command.name), "--help"});
    EXPECT_EQ(after.status, 0) << command.name;
    EXPECT_EQ(after.out, help.out) << command.name;
  }
}

TEST(RunInProcess, SeededGenerateWritesTheSameBytesEachTime) {
  const std::vector<std::string> words{"generate", "--attributes", kSample, "--select-size", "12-12", "--count",
                                       "200",      "--seed",       "42",    "--quiet"};
  const Outcome a = RunCommand(words), b = RunCommand(words);
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.err, "");
  EXPECT_EQ(a.out, b.out);
  size_t lines = 0;
  for (size_t p = a.out.find("\r\n"); p != std::string::npos; p = a.out.find("\r\n", p + 2)) ++lines;
  EXPECT_EQ(lines, 200u);
}

// FNV-1a of the bytes: a fingerprint of what a seeded run wrote.
uint64_t Fingerprint(std::string_view bytes, uint64_t h = 0xcbf29ce484222325ull) {
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

// A seed makes the same bytes as it always has, whichever way they are
// written: the fingerprints were recorded before a save made its bytes on a
// second thread and before the uniform run drew its candidates on one. The
// cases reach both past the size from which the work is shared between two
// threads and below it, and uniform runs that turn to the formulas not yet
// made (of 1 to 5 items 12,126 formulas in all, of 1 to 3 items 679).
TEST(RunInProcess, SeededRunsWriteTheBytesRecordedBefore) {
  struct Case {
    std::vector<std::string> options;
    const char* output;  // "file", "groups" (组1.txt … 组7.txt) or "stdout"
    uint64_t fingerprint;
  };
  const std::vector<Case> cases = {
      {{"--count", "30000", "--random", "uniform", "--seed", "1"}, "file", 0x01d1d13c3c360b84ull},
      {{"--count", "30000", "--random", "uniform", "--seed", "1", "--encoding", "utf-8"},
       "file",
       0xa636ec9f900ebd46ull},
      {{"--count", "30000", "--random", "uniform", "--seed", "1"}, "groups", 0x87f3df7935647426ull},
      {{"--count", "30000", "--random", "uniform", "--seed", "1", "--encoding", "utf-8"},
       "stdout",
       0xa636ec9f900ebd46ull},
      {{"--count", "30000", "--seed", "7"}, "file", 0x203ca94e627d3a65ull},
      {{"--count", "10000", "--min", "1", "--max", "5", "--random", "uniform", "--seed", "2"},
       "file",
       0x08a5a4649df87b96ull},
      {{"--count", "600", "--min", "1", "--max", "3", "--random", "uniform", "--seed", "3", "--max-adjust", "100000"},
       "groups",
       0x780f22ce87b65a83ull},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    std::vector<std::string> words{"generate", "--attributes", kSample, "--select-size", "12-12", "--quiet"};
    words.insert(words.end(), c.options.begin(), c.options.end());
    const std::string output = c.output;
    if (output == "file") words.insert(words.end(), {"--output", PathText(dir / "out.txt")});
    if (output == "groups") words.insert(words.end(), {"--groups", "7", "--output-dir", PathText(dir.path())});
    const Outcome run = RunCommand(words);
    std::string what;
    for (const std::string& w : words) what += w + " ";
    ASSERT_EQ(run.status, 0) << what << run.err;
    uint64_t fingerprint = Fingerprint(run.out);
    if (output == "file") fingerprint = Fingerprint(test::ReadBytes(dir / "out.txt"));
    if (output == "groups")
      for (int k = 1; k <= 7; ++k)
        fingerprint = Fingerprint("|", Fingerprint(test::ReadBytes(GroupFilePath(dir.path(), k)), fingerprint));
    EXPECT_EQ(fingerprint, c.fingerprint) << what;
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
  const std::string a = PathText(dir / "a.txt"), b = PathText(dir / "b.txt");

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

// Ctrl-C during generate --groups K when fewer than K formulas were made:
// what was made is written, in as many groups as there are formulas, and the
// message says so. (The run below stops after its first formula.)
TEST(RunInProcess, StoppedGenerateWritesWhatWasMadeInFewerGroups) {
  test::TempDir dir;
  RequestInterrupt();
  const Outcome r = RunCommand({"generate", "--attributes", kSample, "--select-size", "12-12", "--count", "1000",
                                "--seed", "3", "--quiet", "--groups", "5", "--output-dir", PathText(dir.path())});
  ClearInterrupt();
  EXPECT_EQ(r.status, 130);
  EXPECT_NE(r.err.find("写出了已生成的 1 条公式，分成 1 组（要求 5 组"), std::string::npos) << r.err;
  EXPECT_EQ(test::ReadBytes(dir / "组1.txt").find("\r\n"), test::ReadBytes(dir / "组1.txt").size() - 2);
  EXPECT_FALSE(std::filesystem::exists(dir / "组2.txt"));
}

// An input that is not a regular file is refused at once, naming it.
TEST(RunInProcess, SplitRefusesADevice) {
  test::TempDir dir;
  const Outcome r = RunCommand({"split", "/dev/zero", "--groups", "2", "--output-dir", PathText(dir.path())});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(DisplayName(Utf8Path("/dev/zero")) + "\"：不是普通文件"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace hc::cli

namespace hc::cli {
namespace {

TEST(RunInProcess, StatsOfAFormulaFile) {
  test::TempDir dir;
  test::WriteBytes(dir / "a.txt", EncodeFileText("甲+乙+3\r\n乙+乙+乙+丙+0\r\n乙+\r\n丙+3\r\n", FileEncoding::Gb18030));
  const std::string a = PathText(dir / "a.txt");

  const Outcome text = RunCommand({"stats", a});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out.substr(0, text.out.find('\n')), "公式 3 条，不是公式的行 1 行。每行：值、条数、均匀时的条数。");
  EXPECT_NE(text.out.find("参与项使用次数：卡方 2.0，自由度 2，1% 界限 9.2，在界限内。"), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("  乙\t4\t2.3\n"), std::string::npos) << text.out;

  const nlohmann::json report = nlohmann::json::parse(RunCommand({"stats", "--json", a}).out);
  EXPECT_EQ(report["formulas"], 3);
  EXPECT_EQ(report["not_formulas"], 1);
  EXPECT_EQ(report["lengths"]["bars"].size(), 4u);
  EXPECT_EQ(report["items"]["bars"][1], (nlohmann::json{{"label", "乙"}, {"observed", 4}, {"expected", 7.0 / 3}}));
  EXPECT_EQ(report["adjustments"]["degrees_of_freedom"], 3);
  EXPECT_EQ(report["items"]["within_bound"], true);

  EXPECT_EQ(RunCommand({"stats"}).status, 2);
  EXPECT_EQ(RunCommand({"stats", PathText(dir / "none.txt")}).status, 1);
}

TEST(RunInProcess, RandomSourceChoice) {
  const auto generate = [](std::vector<std::string> extra) {
    std::vector<std::string> words{"generate", "--attributes", kSample, "--select-size", "12-12"};
    words.insert(words.end(), extra.begin(), extra.end());
    return RunCommand(words);
  };
  const Outcome clock = generate({"--count", "300", "--seed", "5", "--quiet"});
  const Outcome named = generate({"--count", "300", "--seed", "5", "--quiet", "--random", "clock"});
  const Outcome uniform = generate({"--count", "300", "--seed", "5", "--quiet", "--random", "uniform"});
  const Outcome again = generate({"--count", "300", "--seed", "5", "--quiet", "--random", "uniform"});
  const Outcome other = generate({"--count", "300", "--seed", "6", "--quiet", "--random", "uniform"});
  ASSERT_EQ(uniform.status, 0) << uniform.err;
  EXPECT_EQ(clock.out, named.out);  // clock is the default
  EXPECT_EQ(uniform.out, again.out);
  EXPECT_NE(uniform.out, clock.out);
  EXPECT_NE(uniform.out, other.out);
  EXPECT_EQ(uniform.err, "");
  EXPECT_EQ(generate({"--random", "even"}).status, 2);

  // Every formula of 2 items from 14 (105): the clock source warns first, the
  // uniform one needs no warning.
  const Outcome warned = generate({"--min", "2", "--max", "2", "--count", "105", "--seed", "1", "--quiet"});
  ASSERT_EQ(warned.status, 0) << warned.err;
  EXPECT_EQ(warned.err.rfind("警告：生成条数是全部可能公式的 100.0 %", 0), 0u) << warned.err;
  const Outcome quiet = generate({"--min", "2", "--max", "2", "--count", "105", "--random", "uniform", "--quiet"});
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");
}

}  // namespace
}  // namespace hc::cli

namespace hc::cli {
namespace {

// Batches made on different days: the second excludes the first (UTF-8) and
// a file typed by hand (a formula of the first with its items in another
// order and another number, and a line of notes), takes all that is left,
// and the check of both batches together finds no repeat.
TEST(RunInProcess, GenerateExcludingEarlierFilesRepeatsNothingOfThem) {
  test::TempDir dir;
  const std::string first = PathText(dir / "第一批.txt"), second = PathText(dir / "第二批.txt");
  const std::vector<std::string> common{"generate", "--attributes", kSample, "--select-size", "12-12",   "--min",
                                        "1",        "--max",        "3",     "--random",      "uniform", "--seed",
                                        "9"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> words = common;
    words.insert(words.end(), extra.begin(), extra.end());
    return RunCommand(words);
  };
  ASSERT_EQ(with({"--count", "300", "--output", first, "--quiet", "--encoding", "utf-8"}).status, 0);
  const std::string firstText = test::ReadBytes(dir / "第一批.txt");
  const std::string firstLine = firstText.substr(0, firstText.find('\r'));
  const FormulaLine formula = ParseFormulaLine(firstLine);
  std::string reversed;
  for (auto it = formula.items.rbegin(); it != formula.items.rend(); ++it) reversed += std::string(*it) + "+";
  test::WriteBytes(dir / "手写.txt", reversed + "99\r\n备注\r\n");
  const std::string handWritten = PathText(dir / "手写.txt");

  // 679 formulas of 1 to 3 items from 14, 300 of them excluded.
  const Outcome tooMany = with({"--count", "380", "--output", second, "--exclude", first, handWritten});
  EXPECT_EQ(tooMany.status, 2);
  EXPECT_NE(tooMany.err.find("用到 301 行（300 条不同的公式），跳过 1 行"), std::string::npos) << tooMany.err;
  EXPECT_NE(tooMany.err.find("只剩 379 条"), std::string::npos) << tooMany.err;

  const Outcome rest = with({"--count", "379", "--output", second, "--exclude", first, handWritten});
  ASSERT_EQ(rest.status, 0) << rest.err;
  const Outcome check = RunCommand({"check", first, second});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(check.out, "公式 679 条，重复 0 处，不是公式的行 0 行。\n");
}

}  // namespace
}  // namespace hc::cli
