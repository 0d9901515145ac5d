#include "files/split_file.h"

#include <gtest/gtest.h>

#include <chrono>

#include "base/errors.h"
#include "files/group_save.h"
#include "support/temp_dir.h"

namespace hc {
namespace {

namespace fs = std::filesystem;

// Splitting a file a line at a time writes what the group save of the same
// file imported whole writes, byte for byte: every encoding in and out, marks
// for UTF-8 groups of Latin letters, a zero byte, blank lines, lines of
// megabytes cut into pieces for converting, and blocks of the reader far
// smaller than a line.
TEST(SplitFile, WritesWhatTheGroupSaveOfTheImportedFileWrites) {
  // Lines a little over the piece they are converted in (a megabyte).
  const std::string gbLong = [] {
    std::string line;
    for (int i = 0; i < 130000; ++i) line += "\xC6\xBD\xD2\xBB\xC9\xFA\xD0\xA4+";  // 平一生肖+, 1.2 MB
    return line + "7";
  }();
  const std::string utf8Long = [] {
    std::string line;
    for (int i = 0; i < 90000; ++i) line += i == 70000 ? "\xFF" : "平一生肖+";  // 1.2 MB, a byte that does not decode
    return line + "7";
  }();
  struct Case {
    const char* name;
    std::string bytes;
    int groups;
    ReadingRule rule = {};
    std::vector<FileEncoding> encodings = {FileEncoding::Gb18030, FileEncoding::Utf8};
  };
  const std::string big5 = EncodeFileText("測試特碼生肖+平一尾數+7\r\n€╔+1\r\n", FileEncoding::Big5);
  const std::vector<FileEncoding> all = {FileEncoding::Gb18030, FileEncoding::Big5, FileEncoding::Utf8};
  const Case cases[] = {
      {"GB18030", "\xC6\xBD\xD2\xBB\xC9\xFA\xD0\xA4+1\r\n\xCC\xD8\xC2\xEB+2\nx+3\r\n\r\n\r\ny+4", 3},
      {"UTF-8 with Latin letters in one group", "平一+1\né+2\nà+3\nç+4\n平二+5\n平三+6\n", 3},
      {"UTF-8 starting with U+FEFF",
       "\xEF\xBB\xBF"
       "\xEF\xBB\xBF"
       "a+1\nb+2\n",
       2},
      {"UTF-16",
       std::string("\xFF\xFE"
                   "a\0+\0"
                   "1\0\r\0\n\0"
                   "b\0+\0"
                   "2\0",
                   14),
       2},
      {"a zero byte", std::string("a+1\r\nb+2\r\nc\0+3\r\nd+4\r\n", 20), 2},
      {"blank lines only", std::string(1000, '\n'), 7},
      {"lone CRs, a CR LF cut by the reader's block, no last line end", "a+1\rb+\r\nc+3\r\r\n\rd+4", 2},
      {"a byte-order mark, then a zero byte right after a CR",
       std::string("\xEF\xBB\xBF"
                   "a+1\r\0b+2\r\n",
                   12),
       1},
      {"a long GB18030 line", gbLong + "\r\nq+1\r\n", 2},
      {"a long UTF-8 line", std::string(kUtf8ByteOrderMark) + "q+1\n" + utf8Long + "\n", 2},
      {"Big5, a byte that does not decode",
       big5 + "\xA5\xAD\xFF+2\r\n" + big5,
       3,
       ReadingRuleFor(950),
       {FileEncoding::Big5}},
      {"Big5", big5 + big5 + "x+3", 2, ReadingRuleFor(950), all},
      {"Big5 named", big5 + "\r\n", 2, NamedEncoding(FileEncoding::Big5), all},
      {"UTF-8 of Traditional characters, written as Big5", "測試+1\n碁+2\n", 2, {}, all},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    for (FileEncoding encoding : c.encodings) {
      SCOPED_TRACE(std::string(c.name) + ", written as " + std::string(EncodingName(encoding)));
      const fs::path input = dir / "in.txt", whole = dir / "whole", streamed = dir / "streamed";
      test::WriteBytes(input, c.bytes);
      fs::remove_all(whole);
      fs::remove_all(streamed);
      fs::create_directories(whole);
      fs::create_directories(streamed);
      const FormulaTable table(ReadFormulaFile(input, c.rule));
      ASSERT_TRUE(SaveFormulaGroups(whole, table, c.groups, encoding));
      // Blocks of 7 bytes for the short files (a CR LF cut between two of
      // them); a line of megabytes in blocks of 64 KB is read past block ends
      // often enough.
      for (size_t block : {c.bytes.size() < 4096 ? size_t{7} : size_t{65536}, size_t{1} << 20}) {
        const FileLineCount count = CountFormulaLines(input, encoding, c.rule, block);
        EXPECT_EQ(count.lines, table.size());
        ASSERT_EQ(count.zeroByte.has_value(), table.Imported().zeroByte().has_value());
        if (count.zeroByte) {
          EXPECT_EQ(count.zeroByte->line, table.Imported().zeroByte()->line);
          EXPECT_EQ(count.zeroByte->bytesAfter, table.Imported().zeroByte()->bytesAfter);
        }
        ASSERT_TRUE(SplitFormulaFile(input, count, streamed, c.groups, encoding, NoProgress(), block));
      }
      for (int k = 1; k <= c.groups; ++k)
        ASSERT_EQ(test::ReadBytes(GroupFilePath(streamed, k)), test::ReadBytes(GroupFilePath(whole, k)))
            << "group " << k;
    }
  }
}

// A split into Big5 of a character Big5 lacks is refused by the count, before
// the folder is touched; the same file in GB18030 splits.
TEST(SplitFile, ABig5SplitOfACharacterBig5LacksChangesNothing) {
  test::TempDir dir;
  test::WriteBytes(dir / "in.txt", "平一+1\n𠀀+2\n码+3\n");
  test::WriteBytes(GroupFilePath(dir.path(), 1), "old\r\n");
  const FileLineCount count = CountFormulaLines(dir / "in.txt", FileEncoding::Big5);
  ASSERT_TRUE(count.missing);
  EXPECT_EQ(static_cast<uint32_t>(*count.missing), 0x20000u);
  EXPECT_THROW(SplitFormulaFile(dir / "in.txt", count, dir.path(), 2, FileEncoding::Big5), FileError);
  EXPECT_EQ(test::ReadBytes(GroupFilePath(dir.path(), 1)), "old\r\n");
  EXPECT_FALSE(fs::exists(GroupFilePath(dir.path(), 2)));
  EXPECT_FALSE(CountFormulaLines(dir / "in.txt", FileEncoding::Gb18030).missing);
}

// A file that changed between the count and the copy (fewer lines, more,
// or as many of the same size, written again) is refused, and the folder is
// as it was.
TEST(SplitFile, AFileThatChangedBetweenThePassesChangesNothing) {
  test::TempDir dir;
  test::WriteBytes(dir / "in.txt", "a+1\r\nb+2\r\nc+3\r\n");
  test::WriteBytes(GroupFilePath(dir.path(), 1), "old\r\n");
  const FileLineCount count = CountFormulaLines(dir / "in.txt", FileEncoding::Gb18030);
  const auto counted = fs::last_write_time(dir / "in.txt");
  for (const char* now : {"a+1\r\nb+2\r\n", "a+1\r\nb+2\r\nc+3\r\nd+4\r\n", "a+1\r\nb+2\r\nc+4\r\n"}) {
    test::WriteBytes(dir / "in.txt", now);
    fs::last_write_time(dir / "in.txt", counted + std::chrono::seconds(2));  // a clock coarser than the test
    EXPECT_THROW(SplitFormulaFile(dir / "in.txt", count, dir.path(), 2, FileEncoding::Gb18030), FileError) << now;
    EXPECT_EQ(test::ReadBytes(GroupFilePath(dir.path(), 1)), "old\r\n");
    EXPECT_FALSE(fs::exists(GroupFilePath(dir.path(), 2)));
  }
}

}  // namespace
}  // namespace hc
