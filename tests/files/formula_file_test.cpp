#include "files/formula_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "base/errors.h"
#include "support/temp_dir.h"

namespace hc {
namespace {

using List = std::vector<std::string>;

TEST(FormulaFile, SaveFileNameRule) {
  struct Case {
    const char* chosen;
    const char* written;
  } cases[] = {{"out", "out.txt"},           {"out.TXT", "out.TXT"},     {"a.txt.bak", "a.txt.bak"},
               {"list.dat", "list.dat.txt"}, {"公式", "公式.txt"},       {"/d/x.Txt", "/d/x.Txt"},
               {"a.tx", "a.tx.txt"}};
  for (const Case& c : cases) EXPECT_EQ(SaveFileName(c.chosen), c.written);
}

TEST(FormulaFile, LineSplittingCases) {
  struct Case {
    std::string text;
    List lines;
  } cases[] = {
      {"a\r\nb\r\nc\r\n", {"a", "b", "c"}},
      {"a\r\nb", {"a", "b"}},          // last line without an end
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},  // empty middle line kept
      {"a\rb\nc", {"a", "b", "c"}},    // lone CR and lone LF
      {"a\n\r\nb", {"a", "", "b"}},
      {"a\r\r\n", {"a", ""}},
      {"", {}},
      {"\r\n", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitFormulaLines(c.text), c.lines);
}

TEST(FormulaFile, WritesCrLfAfterEveryLineAndReadsItBack) {
  test::TempDir dir;
  const List lines{"平一生肖+特码地支+7", "2+5+5+9", ""};
  WriteFormulaFile(dir / "f.txt", FormulaTable(lines), FileEncoding::Gb18030);
  EXPECT_EQ(test::ReadBytes(dir / "f.txt"),
            EncodeFileText("平一生肖+特码地支+7\r\n2+5+5+9\r\n\r\n", FileEncoding::Gb18030));
  EXPECT_EQ(ReadFormulaFile(dir / "f.txt"), lines);

  WriteFormulaFile(dir / "empty.txt", FormulaTable(), FileEncoding::Gb18030);
  EXPECT_EQ(test::ReadBytes(dir / "empty.txt"), "");

  WriteFormulaFile(dir / "u.txt", FormulaTable(lines), FileEncoding::Utf8);
  EXPECT_EQ(test::ReadBytes(dir / "u.txt"), "平一生肖+特码地支+7\r\n2+5+5+9\r\n\r\n");
}

TEST(FormulaFile, GeneratedTablesRenderNamesInTheFileEncoding) {
  GeneratedRows rows;
  rows.itemNames = {"平一红", "特码蓝", "x"};
  const int32_t a[] = {0, 0, 1}, b[] = {2};
  rows.Append(a, 3, 7);
  rows.Append(b, 1, 0);
  const FormulaTable table(std::move(rows));
  EXPECT_EQ(table.Line(0), "平一红+平一红+特码蓝+7");
  test::TempDir dir;
  WriteFormulaFile(dir / "g.txt", table, FileEncoding::Gb18030);
  EXPECT_EQ(test::ReadBytes(dir / "g.txt"), EncodeFileText("平一红+平一红+特码蓝+7\r\nx+0\r\n", FileEncoding::Gb18030));
  WriteFormulaFile(dir / "part.txt", table, FileEncoding::Utf8, 1, 1);
  EXPECT_EQ(test::ReadBytes(dir / "part.txt"), "x+0\r\n");
}

TEST(FormulaFile, ReadFailureNamesTheFileAndReason) {
  test::TempDir dir;
  try {
    ReadFormulaFile(dir / "list.dat");
    ADD_FAILURE();
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("list.dat\""), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("No such file"), std::string::npos) << e.what();
  }
  EXPECT_THROW(ReadFormulaFile(dir.path()), FileError);  // a folder
}

// A write that fails part-way (here: the file-size limit, as a full disk
// would) must leave the old file as it was and no temporary file behind.
TEST(FormulaFile, FailedWriteKeepsTheOldFile) {
  test::TempDir dir;
  const auto file = dir / "keep.txt";
  test::WriteBytes(file, "old\r\n");
  List many(200000, "平一生肖+平二生肖+平三生肖+7");

  struct rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 64 * 1024;
  setrlimit(RLIMIT_FSIZE, &small);
  std::string message;
  try {
    WriteFormulaFile(file, FormulaTable(many), FileEncoding::Gb18030);
  } catch (const FileError& e) {
    message = e.what();
  }
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_NE(message.find("keep.txt"), std::string::npos) << message;
  EXPECT_EQ(test::ReadBytes(file), "old\r\n");
  size_t entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1u);

  EXPECT_THROW(WriteFormulaFile(dir / "no/such/folder.txt", FormulaTable(many), FileEncoding::Gb18030), FileError);
}

}  // namespace
}  // namespace hc
