#include "files/group_save.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/errors.h"
#include "base/utf8_path.h"
#include "files/file_error.h"
#include "support/counting_progress.h"
#include "support/temp_dir.h"
#include "support/windows_files.h"

namespace hc {
namespace {

using Sizes = std::vector<size_t>;

FormulaTable Numbered(int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) lines.push_back("f" + std::to_string(i));
  return FormulaTable(lines);
}

TEST(GroupSave, SizesDifferByAtMostOneEarlierFilesLarger) {
  EXPECT_EQ(GroupSizes(1000, 5), Sizes(5, 200));
  EXPECT_EQ(GroupSizes(1000, 3), (Sizes{334, 333, 333}));
  EXPECT_EQ(GroupSizes(10, 4), (Sizes{3, 3, 2, 2}));
  EXPECT_EQ(GroupSizes(4, 4), Sizes(4, 1));
  EXPECT_EQ(GroupSizes(7, 1), Sizes{7});
}

TEST(GroupSave, GroupCountMustBeOneToTheNumberOfFormulas) {
  EXPECT_EQ(ParseGroupCount("5", 1000), 5);
  EXPECT_EQ(ParseGroupCount("4", 4), 4);
  for (const char* bad : {"0", "-1", "5"}) EXPECT_THROW(ParseGroupCount(bad, 4), InputError) << bad;
  EXPECT_THROW(ParseGroupCount("1", 0), InputError);
  try {
    ParseGroupCount("abc", 10);
    ADD_FAILURE();
  } catch (const InputError& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
  }
}

size_t EntryCount(const std::filesystem::path& dir) {
  size_t entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++entries;
  return entries;
}

TEST(GroupSave, WritesExactlyTheGroupsAskedInTableOrder) {
  test::TempDir dir;
  test::WriteBytes(dir / "组5.txt", "old\r\n");  // from an earlier save in more groups
  test::CountingProgress progress;
  EXPECT_TRUE(SaveFormulaGroups(dir.path(), Numbered(10), 4, FileEncoding::Gb18030, progress));
  EXPECT_EQ(test::ReadBytes(dir / "组1.txt"), "f1\r\nf2\r\nf3\r\n");
  EXPECT_EQ(test::ReadBytes(dir / "组2.txt"), "f4\r\nf5\r\nf6\r\n");
  EXPECT_EQ(test::ReadBytes(dir / "组3.txt"), "f7\r\nf8\r\n");
  EXPECT_EQ(test::ReadBytes(dir / "组4.txt"), "f9\r\nf10\r\n");
  EXPECT_EQ(test::ReadBytes(dir / "组5.txt"), "old\r\n");
  EXPECT_EQ(EntryCount(dir.path()), 5u);
  EXPECT_EQ(GroupFilePath(dir.path(), 12), dir / "组12.txt");
  // The bytes on the disk, never going back, all of them in the end.
  EXPECT_EQ(progress.done, 41u);
  EXPECT_EQ(progress.total, 41u);
  EXPECT_FALSE(progress.wentBack);
}

// A group that cannot be written (组3.txt is a folder) fails the save before
// any group is put in place: every old file as it was, nothing left beside.
TEST(GroupSave, AFailureChangesNothing) {
  test::TempDir dir;
  for (int k : {1, 2, 4}) test::WriteBytes(GroupFilePath(dir.path(), k), "old\r\n");
  std::filesystem::create_directory(dir / "组3.txt");
  try {
    SaveFormulaGroups(dir.path(), Numbered(8), 4, FileEncoding::Gb18030);
    ADD_FAILURE();
  } catch (const FileError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("组3.txt"), std::string::npos) << message;
    EXPECT_TRUE(message.ends_with("没有改动任何文件。")) << message;
  }
  for (int k : {1, 2, 4}) EXPECT_EQ(test::ReadBytes(GroupFilePath(dir.path(), k)), "old\r\n") << k;
  EXPECT_EQ(EntryCount(dir.path()), 4u);
}

// 组3.txt is held open by the program that reads the groups (sharing only
// reading): found before any group is put in place, the whole save refused
// with a word of what holds it, every old file as it was.
TEST(GroupSave, AGroupFileAnotherProgramHoldsChangesNothing) {
#ifndef _WIN32
  GTEST_SKIP() << "Windows' sharing modes";
#else
  test::TempDir dir;
  for (int k = 1; k <= 4; ++k) test::WriteBytes(GroupFilePath(dir.path(), k), "old\r\n");
  test::HeldOpen reader(GroupFilePath(dir.path(), 3), GENERIC_READ, FILE_SHARE_READ);
  ASSERT_TRUE(reader.held());
  try {
    SaveFormulaGroups(dir.path(), Numbered(8), 4, FileEncoding::Gb18030);
    ADD_FAILURE();
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "无法写入文件 \"" + PathText(GroupFilePath(dir.path(), 3)) +
                                         "\"：文件正被另一个程序使用，关闭它后再试。没有改动任何文件。");
  }
  reader.Close();
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(test::ReadBytes(GroupFilePath(dir.path(), k)), "old\r\n") << k;
  EXPECT_EQ(EntryCount(dir.path()), 4u);
#endif
}

// Groups in Big5 of a character Big5 lacks are refused before the folder is
// touched, naming the character and the folder.
TEST(GroupSave, ABig5SaveOfACharacterBig5LacksChangesNothing) {
  test::TempDir dir;
  test::WriteBytes(GroupFilePath(dir.path(), 1), "old\r\n");
  try {
    SaveFormulaGroups(dir.path(), FormulaTable(std::vector<std::string>{"平一+1", "特码+2", "平二+3"}), 2,
                      FileEncoding::Big5);
    ADD_FAILURE();
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "无法分组保存到 \"" + DisplayName(dir.path()) +
                                         "\"：“码”（U+7801）无法用 Big5 表示（可改用 UTF-8）。没有改动任何文件。");
  }
  EXPECT_EQ(test::ReadBytes(GroupFilePath(dir.path(), 1)), "old\r\n");
  EXPECT_EQ(EntryCount(dir.path()), 1u);
}

// A stop asked for at any point before the groups are put in place (Ctrl-C,
// the window's 中止) changes nothing, and leaves nothing in the folder.
TEST(GroupSave, AStopChangesNothing) {
  test::TempDir dir;
  for (int k = 1; k <= 4; ++k) test::WriteBytes(GroupFilePath(dir.path(), k), "old\r\n");
  std::vector<std::string> lines(120000, "平一生肖+平二生肖+平三生肖+平四生肖+7");  // 1.2 MB a group
  const FormulaTable table(lines);
  test::CountingProgress whole;
  SaveFormulaGroups(dir.path(), table, 4, FileEncoding::Gb18030, whole);
  const int64_t looks = whole.questions;
  ASSERT_GT(looks, 4);
  for (int64_t stopAt : {int64_t{1}, int64_t{2}, int64_t{6}, looks}) {
    for (int k = 1; k <= 4; ++k) test::WriteBytes(GroupFilePath(dir.path(), k), "old\r\n");
    test::CountingProgress stopping;
    stopping.cancelAfter = stopAt - 1;
    EXPECT_FALSE(SaveFormulaGroups(dir.path(), table, 4, FileEncoding::Gb18030, stopping)) << stopAt;
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(test::ReadBytes(GroupFilePath(dir.path(), k)), "old\r\n") << stopAt << " " << k;
    EXPECT_EQ(EntryCount(dir.path()), 4u) << stopAt;
  }
}

// The first group cannot be put in place (an I/O error here; a FAT stick's
// driver refusing the name 组1.txt does the same): nothing has changed, the
// message says so and names no other file, and nothing is left behind.
TEST(GroupSave, AFirstGroupThatCannotBePlacedChangesNothing) {
  test::TempDir dir;
  test::WriteBytes(GroupFilePath(dir.path(), 2), "old\r\n");  // 组1.txt is new
  const platform::InjectedErrors failing{.rename = EIO};
  try {
    GroupFiles out(dir.path(), 2, NoProgress(), &failing);
    for (int32_t k = 1; k <= 2; ++k) {
      out.Begin(k);
      out.Write("f" + std::to_string(k) + "\r\n");
      out.End();
    }
    out.Place();
    ADD_FAILURE();
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "无法写入文件 \"" + PathText(GroupFilePath(dir.path(), 1)) +
                                         "\"：读写出错（输入/输出错误）。没有改动任何文件。");
  }
  EXPECT_EQ(test::ReadBytes(GroupFilePath(dir.path(), 2)), "old\r\n");
  EXPECT_EQ(EntryCount(dir.path()), 1u);
}

}  // namespace
}  // namespace hc
