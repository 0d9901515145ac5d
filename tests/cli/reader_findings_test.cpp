// What the commands that read formula files say about their input: a zero
// byte that ends a file's text early is named, never passed over.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/text_codec.h"
#include "base/utf8_path.h"
#include "captured_console.h"
#include "sample_attributes.h"
#include "support/temp_dir.h"

namespace hc::cli {
namespace {

using test::kSample;

// A formula file of 1,000 lines with a zero byte in front of line 501: the
// text ends there, and every command says so naming the file and the line.
TEST(ReaderFindings, AZeroByteIsNamedByEveryReader) {
  test::TempDir dir;
  std::string head, tail;
  for (int i = 1; i <= 1000; ++i) (i <= 500 ? head : tail) += "平一生肖+平" + std::to_string(i) + "+3\r\n";
  test::WriteBytes(dir / "x.txt",
                   EncodeFileText(head, FileEncoding::Gb18030) + '\0' + EncodeFileText(tail, FileEncoding::Gb18030));
  const std::string x = PathText(dir / "x.txt");
  const std::string finding = x + " 第 501 行有零字节，其后 " +
                              std::to_string(EncodeFileText(tail, FileEncoding::Gb18030).size()) + " 字节没有读入。";

  const Outcome check = RunCommand({"check", x});
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out, "公式 500 条，重复 0 处，不是公式的行 0 行，零字节 1 处。\n零字节：" + finding + "\n");

  const Outcome json = RunCommand({"check", "--json", x});
  EXPECT_EQ(json.status, 1);
  const nlohmann::json report = nlohmann::json::parse(json.out);
  EXPECT_EQ(report["zero_bytes"][0]["file"], x);
  EXPECT_EQ(report["zero_bytes"][0]["line"], 501);

  const Outcome stats = RunCommand({"stats", x});
  EXPECT_EQ(stats.status, 0);
  EXPECT_EQ(stats.err, finding + "\n");
  EXPECT_EQ(stats.out.rfind("公式 500 条", 0), 0u);

  const Outcome split = RunCommand({"split", x, "--groups", "2", "--output-dir", PathText(dir / "组"), "--quiet"});
  EXPECT_EQ(split.status, 0);
  EXPECT_EQ(split.err, finding + "\n");

  const Outcome generate = RunCommand({"generate", "--attributes", kSample, "--select-size", "12-12", "--count", "5",
                                       "--seed", "1", "--quiet", "--exclude", x});
  EXPECT_EQ(generate.status, 0);
  EXPECT_EQ(generate.err, finding + "\n");
}

// check lists the first 100 findings of each kind and the totals; --all
// lists every one. Blank lines are lines that are no formulas, counted.
TEST(ReaderFindings, CheckListsTheFirstHundredOfEachKindThenTheTotals) {
  test::TempDir dir;
  std::string text;
  for (int i = 0; i < 150; ++i) text += "甲+乙+" + std::to_string(i) + "\r\n\r\n";
  test::WriteBytes(dir / "x.txt", text);
  const std::string x = PathText(dir / "x.txt");
  const auto count = [](const std::string& out, const std::string& what) {
    size_t n = 0;
    for (size_t p = out.find(what); p != std::string::npos; p = out.find(what, p + 1)) ++n;
    return n;
  };
  const Outcome shown = RunCommand({"check", x});
  EXPECT_EQ(shown.status, 1);
  EXPECT_EQ(shown.out.substr(0, shown.out.find('\n')), "公式 150 条，重复 149 处，不是公式的行 150 行。");
  EXPECT_EQ(count(shown.out, "重复："), 100u);
  EXPECT_EQ(count(shown.out, "不是公式："), 100u);
  EXPECT_NE(shown.out.find("重复：" + x + ":201 与 " + x + ":1\n……另有 49 处重复没有列出（--all 列出全部）。\n"),
            std::string::npos);
  EXPECT_NE(
      shown.out.find("不是公式：" + x + ":200（没有“+”）\n……另有 50 行不是公式的行没有列出（--all 列出全部）。\n"),
      std::string::npos);

  const Outcome all = RunCommand({"check", "--all", x});
  EXPECT_EQ(count(all.out, "重复："), 149u);
  EXPECT_EQ(count(all.out, "不是公式："), 150u);
  EXPECT_NE(all.out.find("重复：" + x + ":299 与 " + x + ":1\n"), std::string::npos);

  const nlohmann::json report = nlohmann::json::parse(RunCommand({"check", "--json", x}).out);
  EXPECT_EQ(report["repeat_count"], 149);
  EXPECT_EQ(report["repeats"].size(), 100u);
  EXPECT_EQ(report["not_formula_count"], 150);
  EXPECT_EQ(report["not_formulas"].size(), 100u);
}

// The attribute file too: the sections after the zero byte are not read,
// and the user is told.
TEST(ReaderFindings, AZeroByteInTheAttributeFileIsNamed) {
  test::TempDir dir;
  test::WriteBytes(dir / "a.ini", std::string("[红]\nx=1\n\0[蓝]\ny=1\n", 21));
  const std::string a = PathText(dir / "a.ini");
  const Outcome r = RunCommand({"attributes", "--attributes", a});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "红\t1\n");
  EXPECT_EQ(r.err, a + " 第 3 行有零字节，其后 10 字节没有读入。\n");
}

}  // namespace
}  // namespace hc::cli
