#include "files/attribute_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "files/text_codec.h"
#include "support/temp_dir.h"

namespace hc {
namespace {

using List = std::vector<std::string>;

TEST(AttributeFile, ListsSectionsInFileOrderWithTheirSizes) {
  test::TempDir dir;
  auto file = dir / "属性.ini";
  test::WriteBytes(file, EncodeFileText("[红]\r\na=1\r\nb=2\r\n[蓝]\r\nc=3\r\n[绿]\r\n", FileEncoding::Gb18030));
  EXPECT_EQ(ReadAttributeNames(file), (List{"红", "蓝", "绿"}));
  AttributeFile all = ReadAttributeFile(file);
  EXPECT_EQ(all.sizes, (std::vector<size_t>{2, 1, 0}));
  EXPECT_EQ(all.SizeOf("蓝"), 1u);
  EXPECT_EQ(all.SizeOf("紫"), 0u);
  EXPECT_EQ(ReadAttributeMembers(file, "红"), (List{"a", "b"}));
  EXPECT_TRUE(ReadAttributeMembers(file, "紫").empty());
}

TEST(AttributeFile, AwkwardContentFollowsOneReadingRule) {
  test::TempDir dir;
  auto file = dir / "a.ini";
  // UTF-8 with a byte-order mark, comments, blank lines, lines without "=",
  // blanks around names, a repeated section and a repeated key, text before
  // the first section.
  test::WriteBytes(file,
                   "\xEF\xBB\xBF"
                   "stray=1\n"
                   "; comment\n"
                   "[ 生肖 ]\n"
                   "  鼠 = 07,19\n"
                   "# another comment\n"
                   "\n"
                   "牛\n"
                   "鼠=again\n"
                   "[单双]\r\n"
                   "单=1\r"
                   "双=2\r\n"
                   "[生肖]\n"
                   "虎=05\n"
                   "[未闭合\n"
                   "x=1\n");
  AttributeFile all = ReadAttributeFile(file);
  EXPECT_EQ(all.names, (List{"生肖", "单双", "未闭合"}));
  EXPECT_EQ(all.sizes, (std::vector<size_t>{3, 2, 1}));
  EXPECT_EQ(ReadAttributeMembers(file, "生肖"), (List{"鼠", "牛", "虎"}));
}

TEST(AttributeFile, MissingFileOrFolderIsEmpty) {
  test::TempDir dir;
  EXPECT_TRUE(ReadAttributeNames(dir / "nope/属性.ini").empty());
  EXPECT_TRUE(ReadAttributeMembers(dir / "nope.ini", "x").empty());
}

TEST(AttributeFile, AFileThatCannotBeReadIsEmptyAndSaysWhy) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "folder.ini");
  ASSERT_EQ(mkfifo((dir / "pipe.ini").c_str(), 0600), 0);  // no writer: opening must not wait
  test::WriteBytes(dir / "utf16.ini", std::string("\xFF\xFE[\0A\0]\0", 8));
  test::WriteBytes(dir / "good.ini", "[A]\nx\n");
  const struct {
    std::filesystem::path file;
    std::string why;  // "" when it is read
  } cases[] = {
      {dir / "nope.ini", "不存在。"},
      {dir / "nope/属性.ini", "不存在。"},
      {dir / "folder.ini", "是一个文件夹，不是文件。"},
      {dir / "pipe.ini", "不是普通文件（是设备或管道），不读取。"},
      {"/dev/zero", "不是普通文件（是设备或管道），不读取。"},
      {dir / "utf16.ini", "是 UTF-16 编码"},
      {"/proc/self/mem", "Input/output error"},
      {dir / "good.ini", ""},
  };
  for (const auto& c : cases) {
    std::string problem = "unset";
    const AttributeFile read = ReadAttributeFile(c.file, &problem);
    if (c.why.empty()) {
      EXPECT_EQ(problem, "") << c.file;
      EXPECT_EQ(read.names, (List{"A"}));
      continue;
    }
    EXPECT_TRUE(read.names.empty()) << c.file;
    EXPECT_TRUE(ReadAttributeMembers(c.file, "A").empty()) << c.file;
    EXPECT_NE(problem.find("\"" + c.file.string() + "\""), std::string::npos) << problem;
    EXPECT_NE(problem.find(c.why), std::string::npos) << problem;
  }
}

TEST(AttributeFile, ReturnsEveryNameOfAHugeFile) {
  test::TempDir dir;
  auto file = dir / "big.ini";
  std::string text;
  List expected;
  for (int i = 0; i < 5000; ++i) {
    std::string name = "属性名称很长的第" + std::to_string(i) + "号属性";
    expected.push_back(name);
    text += "[" + name + "]\r\n";
    for (int k = 0; k < i % 13; ++k) text += "m" + std::to_string(k) + "=1\r\n";
  }
  test::WriteBytes(file, EncodeFileText(text, FileEncoding::Gb18030));
  AttributeFile all = ReadAttributeFile(file);
  ASSERT_EQ(all.names, expected);  // far beyond 16 KiB of names
  EXPECT_EQ(all.sizes[4999], 4999u % 13);
}

TEST(AttributeFile, SeesEditsOnTheNextRead) {
  test::TempDir dir;
  auto file = dir / "a.ini";
  test::WriteBytes(file, "[x]\na=1\n");
  EXPECT_EQ(ReadAttributeMembers(file, "x").size(), 1u);
  test::WriteBytes(file, "[x]\na=1\nb=2\n");
  EXPECT_EQ(ReadAttributeMembers(file, "x").size(), 2u);
}

TEST(AttributeFile, PathIsMdataBesideTheExecutable) {
  EXPECT_EQ(AttributeFilePath(), ExecutableDir() / "mdata" / "属性.ini");
  EXPECT_TRUE(std::filesystem::exists(ExecutableDir()));
}

}  // namespace
}  // namespace hc
