#include "files/group_save.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "files/formula_file.h"
#include "support/temp_dir.h"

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

TEST(GroupSave, WritesExactlyTheGroupsAskedInTableOrder) {
  test::TempDir dir;
  test::WriteBytes(dir / "组5.txt", "old\r\n");  // from an earlier save in more groups
  std::vector<int32_t> written;
  SaveFormulaGroups(dir.path(), Numbered(10), 4, FileEncoding::Gb18030, [&](int32_t k) { written.push_back(k); });
  EXPECT_EQ(written, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(test::ReadBytes(dir / "组1.txt"), "f1\r\nf2\r\nf3\r\n");
  EXPECT_EQ(test::ReadBytes(dir / "组2.txt"), "f4\r\nf5\r\nf6\r\n");
  EXPECT_EQ(test::ReadBytes(dir / "组3.txt"), "f7\r\nf8\r\n");
  EXPECT_EQ(test::ReadBytes(dir / "组4.txt"), "f9\r\nf10\r\n");
  EXPECT_EQ(test::ReadBytes(dir / "组5.txt"), "old\r\n");
  EXPECT_EQ(GroupFilePath(dir.path(), 12), dir / "组12.txt");
}

TEST(GroupSave, AFailedFileIsNamedWithTheCountWrittenBefore) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "组2.txt");  // cannot be replaced by a file
  try {
    SaveFormulaGroups(dir.path(), Numbered(6), 3, FileEncoding::Gb18030);
    ADD_FAILURE();
  } catch (const FileError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("组2.txt"), std::string::npos) << message;
    EXPECT_NE(message.find("此前已写入 1 个"), std::string::npos) << message;
    EXPECT_TRUE(message.ends_with("。")) << message;
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "组1.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "组3.txt"));
}

// A stop asked for part-way (Ctrl-C) ends the save between two pieces: the
// files before are new, the one under way and those after stay as they were,
// and nothing else is left in the folder.
TEST(GroupSave, StopLeavesTheFileUnderWayAsItWas) {
  test::TempDir dir;
  for (int k = 1; k <= 4; ++k) test::WriteBytes(GroupFilePath(dir.path(), k), "old\r\n");
  std::vector<std::string> lines(120000, "平一生肖+平二生肖+平三生肖+平四生肖+7");  // 1.2 MB a group
  const FormulaTable table(lines);
  int asked = 0;
  // A look before each file and each megabyte piece: the sixth falls on the
  // last piece of 组2.txt.
  const int32_t written = SaveFormulaGroups(dir.path(), table, 4, FileEncoding::Gb18030, {},
                                            [&] { return ++asked == 6; });
  EXPECT_EQ(written, 1);
  EXPECT_EQ(test::ReadBytes(GroupFilePath(dir.path(), 1)).size(), 30000u * (EncodeFileText(lines[0], FileEncoding::Gb18030).size() + 2));
  for (int k = 2; k <= 4; ++k) EXPECT_EQ(test::ReadBytes(GroupFilePath(dir.path(), k)), "old\r\n") << k;
  size_t entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 4u);
  EXPECT_EQ(SaveFormulaGroups(dir.path(), table, 4, FileEncoding::Gb18030), 4);
}

}  // namespace
}  // namespace hc
