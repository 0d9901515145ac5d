// What the command line refuses before a run: item names whose formulas
// would repeat or could not be read back, and the one reading of options
// shared by every command.
#include <gtest/gtest.h>

#include "base/text_codec.h"
#include "base/utf8_path.h"
#include "captured_console.h"
#include "sample_attributes.h"
#include "support/temp_dir.h"

namespace hc::cli {
namespace {

using test::kSample;

// Each setting below made formulas that `check` then found repeated, or that
// an exclusion could not read back, with exit 0.
TEST(ItemNames, SettingsWhoseFormulasWouldRepeatAreRefusedNamingTheItems) {
  test::TempDir dir;
  test::WriteBytes(dir / "a.ini", EncodeFileText("[生肖]\r\n鼠=1\r\n[一生肖]\r\n牛=1\r\n[生+肖]\r\n虎=1\r\n"
                                                 "[五行]\r\n金=1\r\n",
                                                 FileEncoding::Gb18030));
  const std::string ini = PathText(dir / "a.ini");
  struct Case {
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{"--attributes", kSample, "--select", "生肖,五行", "--positions", "平一,平一,平二,平二,平三"},
       "参与项 “平一生肖”、“平二生肖”、“平一五行”、“平二五行” 不止一个（码位名重复，或码位名与属性名连起来相同），"
       "生成的公式会重复。"},
      {{"--attributes", ini, "--select", "生肖,一生肖,五行", "--positions", "平,平一,平二,平三"},
       "参与项 “平一生肖” 不止一个（码位名重复，或码位名与属性名连起来相同），生成的公式会重复。"},
      {{"--attributes", ini, "--select", "生+肖,五行", "--positions", "平一,平二,平三,平四,平五"},
       "属性 “生+肖” 的名字含有“+”，公式文件中用到它的公式无法读回，请在属性文件中改名。"},
      {{"--attributes", ini, "--select", "五行,生肖", "--positions", "平+一,平二,平三,平四,平五"},
       "参与项 “平+一生肖”、“平+一五行” 含有“+”，公式文件中的这些公式无法读回，请改名。"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words{
        "generate", "--min", "1", "--max", "1", "--count", "10", "--output", PathText(dir / "out.txt")};
    words.insert(words.end(), c.words.begin(), c.words.end());
    const Outcome r = RunCommand(words);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.err, c.message + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.txt"));
  }
}

}  // namespace
}  // namespace hc::cli

namespace hc::cli {
namespace {

// Options in any order; "--" ends the options of every command; --exclude
// takes the words up to the next option, and a file named like an option
// goes after "--" or as ./NAME; every number reads by one rule.
TEST(Options, OneRuleForEveryCommand) {
  test::TempDir dir;
  test::WriteBytes(dir / "a.txt", "甲+乙+1\r\n");
  test::WriteBytes(dir / "-h", "平一生肖+1\r\n");
  test::WriteBytes(dir / "--quiet", "平二生肖+1\r\n");
  const std::string a = PathText(dir / "a.txt");

  const Outcome check = RunCommand({"check", "--", a});
  EXPECT_EQ(check.status, 0) << check.err;
  EXPECT_EQ(check.out, "公式 1 条，重复 0 处，不是公式的行 0 行。\n");
  EXPECT_EQ(RunCommand({"check", "--", "--json"}).err, "无法打开文件 \"--json\"：文件或文件夹不存在。\n");

  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const std::vector<std::string> run{"generate", "--attributes", kSample, "--select-size", "12-12", "--min",
                                     "1",        "--max",        "1",     "--count",       "12",    "--seed",
                                     "1"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> words = run;
    words.insert(words.end(), extra.begin(), extra.end());
    return RunCommand(words);
  };
  const Outcome afterEnd = with({"--exclude", "--", "-h", "--quiet"});
  const Outcome beforeOthers = with({"--exclude", "./-h", "a.txt", "--output", "out.txt"});
  const std::string written = test::ReadBytes(dir / "out.txt");
  std::filesystem::current_path(previous);
  EXPECT_EQ(afterEnd.status, 0) << afterEnd.err;
  EXPECT_NE(afterEnd.err.find("排除 2 个文件中的公式：用到 2 行"), std::string::npos) << afterEnd.err;
  EXPECT_EQ(afterEnd.out.find("平一生肖+"), std::string::npos);
  EXPECT_EQ(afterEnd.out.find("平二生肖+"), std::string::npos);
  EXPECT_EQ(beforeOthers.status, 0) << beforeOthers.err;
  EXPECT_NE(beforeOthers.err.find("排除 2 个文件中的公式：用到 1 行"), std::string::npos) << beforeOthers.err;
  EXPECT_EQ(beforeOthers.out, "");
  EXPECT_NE(written.find("\r\n"), std::string::npos);
  EXPECT_EQ(written.find("平一生肖+"), std::string::npos);

  // The same numbers in each numeric option: spaces, a sign, the "$" form.
  for (const char* number : {" 5", "+5", "$5"}) {
    std::vector<std::string> words = run;
    words[12] = number;  // --seed
    words[10] = number;  // --count
    const Outcome r = RunCommand(words);
    EXPECT_EQ(r.status, 0) << number << ": " << r.err;
    EXPECT_EQ(r.out, RunCommand({"generate", "--attributes", kSample, "--select-size", "12-12", "--min", "1", "--max",
                                 "1", "--count", "5", "--seed", "5"})
                         .out)
        << number;
  }
}

TEST(Options, SplitIsQuietWhenAsked) {
  test::TempDir dir;
  test::WriteBytes(dir / "a.txt", "甲+1\r\n乙+1\r\n");
  const std::vector<std::string> words{"split", PathText(dir / "a.txt"), "--groups",
                                       "2",     "--output-dir",          PathText(dir / "组")};
  const Outcome told = RunCommand(words);
  EXPECT_EQ(told.status, 0) << told.err;
  EXPECT_EQ(told.err, "已把 2 条公式分成 2 组，写入 " + PathText(dir / "组") + "。\n");
  std::vector<std::string> quiet = words;
  quiet.push_back("--quiet");
  const Outcome r = RunCommand(quiet);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

// --output and --output-dir named after a device of Windows (NUL, AUX …) or
// ending in a dot: refused on Windows before the run, nothing made (standard
// output is the way to discard); on Linux ordinary names, written.
TEST(Options, NamesWindowsDoesNotKeepAsTargets) {
  test::TempDir dir;
  test::WriteBytes(dir / "a.txt", "甲+1\r\n乙+1\r\n");
  const std::vector<std::string> generate{"generate", "--attributes", kSample, "--select-size",
                                          "12-12",    "--count",      "10",    "--quiet"};
  struct Case {
    std::vector<std::string> words;
    std::string message;  // on Windows
  } cases[] = {
      {{"--output", PathText(dir / "nul")}, "--output：文件名 \"nul\" 不能用：NUL 是 Windows 的设备名"},
      {{"--output", PathText(dir / "a.txt.")},
       "--output：文件名 \"a.txt.\" 不能用：Windows 的文件名和文件夹名不能以点或空格结尾。请换一个名字。"},
      {{"--groups", "2", "--output-dir", PathText(dir / "Aux")},
       "--output-dir：文件夹名 \"Aux\" 不能用：AUX 是 Windows 的设备名"},
      {{"split", PathText(dir / "a.txt"), "--groups", "2", "--output-dir", PathText(dir / "com1")},
       "--output-dir：文件夹名 \"com1\" 不能用：COM1 是 Windows 的设备名"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = c.words[0] == "split" ? c.words : generate;
    if (c.words[0] != "split") words.insert(words.end(), c.words.begin(), c.words.end());
    const auto before = test::Entries(dir.path());
    const Outcome r = RunCommand(words);
#ifdef _WIN32
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_TRUE(r.err.starts_with(c.message)) << r.err;
    EXPECT_EQ(test::Entries(dir.path()), before) << c.message;
#else
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(test::Entries(dir.path()), before) << c.message;
#endif
  }
}

}  // namespace
}  // namespace hc::cli
