// The encodings of what the commands read and write: the system's code page
// as the default (Big5 on a Traditional Chinese system, 950), and what the
// user names (--input-encoding, --encoding).
#include <gtest/gtest.h>

#include "base/text_codec.h"
#include "base/utf8_path.h"
#include "captured_console.h"
#include "files/file_error.h"
#include "sample_attributes.h"
#include "support/temp_dir.h"

namespace hc::cli {
namespace {

constexpr unsigned kTraditional = platform::kBig5CodePage, kSimplified = platform::kGbkCodePage;

class Encodings : public ::testing::Test {
 protected:
  void SetUp() override {
    // An attribute file as Notepad on Traditional Chinese Windows saves it.
    test::WriteBytes(dir_ / "a.ini", EncodeFileText("[測試特碼生肖]\r\n鼠=1\r\n牛=2\r\n[波色]\r\n紅=1\r\n綠=2\r\n",
                                                    FileEncoding::Big5));
  }
  std::string Path(const char* name) const { return PathText(dir_ / name); }
  // generate of the file's 12 items.
  std::vector<std::string> Generate(std::vector<std::string> extra) const {
    std::vector<std::string> words{"generate",    "--attributes",
                                   Path("a.ini"), "--select-all",
                                   "--positions", "平一,平二,平三,平四,平五,特碼",
                                   "--count",     "30",
                                   "--seed",      "9",
                                   "--quiet"};
    words.insert(words.end(), extra.begin(), extra.end());
    return words;
  }

  test::TempDir dir_;
};

// Big5 takes GB18030's place in the reading rule on a Traditional system
// and is what it writes; elsewhere the user names it.
TEST_F(Encodings, BigFiveWhereTheSystemIsTraditionalOrTheUserSaysSo) {
  const std::string names = "測試特碼生肖\t2\n波色\t2\n";
  EXPECT_EQ(RunCommand({"attributes", "--attributes", Path("a.ini")}, kTraditional).out, names);
  EXPECT_EQ(RunCommand({"attributes", "--attributes", Path("a.ini"), "--input-encoding", "big5"}, kSimplified).out,
            names);
  EXPECT_EQ(RunCommand({"attributes", "--attributes", Path("a.ini")}, kSimplified).out.substr(0, 18), "代刚疭絏ネ╲");

  const Outcome utf8 = RunCommand(Generate({"--encoding", "utf-8"}), kTraditional);
  ASSERT_EQ(utf8.status, 0) << utf8.err;
  const std::string big5 = EncodeFileText(utf8.out, FileEncoding::Big5);
  EXPECT_EQ(RunCommand(Generate({}), kTraditional).out, big5);
  EXPECT_EQ(RunCommand(Generate({"--input-encoding", "big5", "--encoding", "big5"}), kSimplified).out, big5);
  // Every formula file the commands read: Big5 by default there, named here.
  test::WriteBytes(dir_ / "f.txt", big5);
  for (const auto& [words, codePage] :
       {std::pair{std::vector<std::string>{"stats", Path("f.txt"), "--json"}, kTraditional},
        std::pair{std::vector<std::string>{"stats", Path("f.txt"), "--json", "--input-encoding", "big5"},
                  kSimplified}}) {
    const Outcome stats = RunCommand(words, codePage);
    ASSERT_EQ(stats.status, 0) << stats.err;
    EXPECT_NE(stats.out.find("\"label\": \"特碼測試特碼生肖\""), std::string::npos) << stats.out;
    EXPECT_NE(stats.out.find("\"not_formulas\": 0"), std::string::npos);
  }
  const Outcome check = RunCommand({"check", Path("f.txt"), Path("f.txt"), "--input-encoding", "big5"}, kSimplified);
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out.substr(0, check.out.find('\n')), "公式 60 条，重复 30 处，不是公式的行 0 行。");
  const Outcome excluded =
      RunCommand({"generate", "--attributes", Path("a.ini"), "--select-all", "--positions",
                  "平一,平二,平三,平四,平五,特碼", "--count", "5", "--exclude", Path("f.txt"), "--encoding", "utf-8"},
                 kTraditional);
  ASSERT_EQ(excluded.status, 0) << excluded.err;
  EXPECT_NE(excluded.err.find("用到 30 行"), std::string::npos) << excluded.err;
  // A Traditional user can still read GBK and UTF-8 files: the user names one, UTF-8 is told by its bytes.
  test::WriteBytes(dir_ / "gbk.txt", EncodeFileText("平一生肖+1\r\n特码生肖+2\r\n", FileEncoding::Gb18030));
  test::WriteBytes(dir_ / "utf8.txt", "平一生肖+1\r\n特码生肖+2\r\n");
  for (const auto& [file, encoding] : {std::pair{"gbk.txt", "gb18030"}, std::pair{"utf8.txt", "utf-8"}}) {
    const Outcome stats = RunCommand({"stats", Path(file), "--json", "--input-encoding", encoding}, kTraditional);
    EXPECT_NE(stats.out.find("\"label\": \"特码生肖\""), std::string::npos) << file;
  }
  EXPECT_NE(RunCommand({"stats", Path("utf8.txt"), "--json"}, kTraditional).out.find("\"label\": \"特码生肖\""),
            std::string::npos);
}

// Split keeps a Big5 file's bytes, converts others, and refuses a character
// Big5 lacks before it makes the folder.
TEST_F(Encodings, SplitInBigFive) {
  const std::string big5 = RunCommand(Generate({}), kTraditional).out;
  test::WriteBytes(dir_ / "f.txt", big5 + "\xA5\xAD\xFF+1\r\n");  // and a byte that is no character
  const Outcome kept = RunCommand({"split", Path("f.txt"), "--groups", "2", "--output-dir", Path("g")}, kTraditional);
  ASSERT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(test::ReadBytes(dir_ / "g" / Utf8Path("组1.txt")) + test::ReadBytes(dir_ / "g" / Utf8Path("组2.txt")),
            big5 + "\xA5\xAD\xFF+1\r\n");
  test::WriteBytes(dir_ / "u.txt", DecodeFileText(big5, NamedEncoding(FileEncoding::Big5)));
  const Outcome converted = RunCommand(
      {"split", Path("u.txt"), "--groups", "1", "--output-dir", Path("h"), "--encoding", "big5"}, kSimplified);
  ASSERT_EQ(converted.status, 0) << converted.err;
  EXPECT_EQ(test::ReadBytes(dir_ / "h" / Utf8Path("组1.txt")), big5);
  test::WriteBytes(dir_ / "s.txt", "平一特码+1\n");
  const Outcome refused =
      RunCommand({"split", Path("s.txt"), "--groups", "1", "--output-dir", Path("i")}, kTraditional);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "无法分组保存到 \"" + DisplayName(dir_ / "i") +
                             "\"：“码”（U+7801）无法用 Big5 表示（可改用 UTF-8）。没有改动任何文件。\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "i"));
}

// Written as GB18030, names GBK readers will not show are named once, with
// the way to show them; UTF-8 and Big5 (which has the euro sign) say nothing.
TEST_F(Encodings, NamesOutsideGbkAreNamedOnce) {
  test::WriteBytes(dir_ / "s.ini", "[€]\n1\n2\n[𠀀ä]\n1\n");
  const std::vector<std::string> words{"generate", "--attributes", Path("s.ini"), "--select-all", "--count",
                                       "20",       "--seed",       "1",           "--quiet"};
  const Outcome gb = RunCommand(words);
  ASSERT_EQ(gb.status, 0) << gb.err;
  EXPECT_EQ(gb.err,
            "警告：参与项中的 “€”、“𠀀”、“ä” 不在 GBK 中，只认 GBK 的程序（如简体中文 Windows 的记事本）显示不出；"
            "要让它们能显示，请用 --encoding utf-8。\n");
  std::vector<std::string> utf8 = words;
  utf8.insert(utf8.end(), {"--encoding", "utf-8"});
  EXPECT_EQ(RunCommand(utf8).err, "");
  test::WriteBytes(dir_ / "e.ini", "[€]\n1\n2\n");
  const Outcome big5 = RunCommand({"generate", "--attributes", Path("e.ini"), "--select-all", "--count", "5", "--seed",
                                   "1", "--quiet", "--positions", "平一,平二,平三,平四,平五,平六,特碼,甲,乙,丙"},
                                  kTraditional);
  ASSERT_EQ(big5.status, 0) << big5.err;
  EXPECT_EQ(big5.err, "");
  EXPECT_NE(big5.out.find("\xA3\xE1"), std::string::npos);  // € in Big5
}

}  // namespace
}  // namespace hc::cli
