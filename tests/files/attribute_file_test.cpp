/*
 * Checks how an attribute file, a text of bracketed sections with one member a line, is read and
 * where it is looked for. Names, sizes and members must come out the same whichever supported
 * encoding the file is in. A missing file reads as empty, while a folder, FIFO or device is
 * refused with a FileError. LocateAttributeFile prefers the file beside the executable, then the
 * user's own copy, made from the installed sample at the first start, and falls back to the sample
 * itself. Each test writes its files into a temporary folder of its own.
 */
#include "files/attribute_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "base/errors.h"
#include "base/utf8_path.h"
#include "files/file_error.h"

#include "base/errors.h"
#include "base/text_codec.h"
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
  // An unknown name gives 0, just as the empty section "绿" does, so a size of 0 does not show that
  // a section exists.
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
  // 生肖 has 鼠, 牛 and, from its second section, 虎; the repeated 鼠 is not counted again. 单双 has 2
  // because a lone "\r" ends a line too. The section without a closing bracket still takes x, and
  // "stray" belongs to none.
  EXPECT_EQ(all.sizes, (std::vector<size_t>{3, 2, 1}));
  EXPECT_EQ(ReadAttributeMembers(file, "生肖"), (List{"鼠", "牛", "虎"}));
}

// UTF-8 without a byte-order mark (what Linux editors write) and UTF-16
// with one (Notepad's "Unicode") read like the GB18030 file.
TEST(AttributeFile, Utf8AndUtf16FilesAreRecognised) {
  test::TempDir dir;
  const std::u16string text = u"[生肖]\r\n鼠=01\r\n牛=02\r\n[波色]\r\n红=1\r\n";
  std::string le = "\xFF\xFE", be = "\xFE\xFF";
  // Each unit is split by value, not copied from memory, so the two byte orders come out right on
  // any machine.
  for (char16_t unit : text) {
    le += static_cast<char>(unit & 0xFF), le += static_cast<char>(unit >> 8);
    be += static_cast<char>(unit >> 8), be += static_cast<char>(unit & 0xFF);
  }
  const std::string utf8 = "[生肖]\n鼠=01\n牛=02\n[波色]\n红=1\n";
  for (const std::string& bytes : {utf8, le, be, EncodeFileText(utf8, FileEncoding::Gb18030)}) {
    test::WriteBytes(dir / "a.ini", bytes);
    const AttributeFile all = ReadAttributeFile(dir / "a.ini");
    EXPECT_EQ(all.names, (List{"生肖", "波色"}));
    EXPECT_EQ(all.sizes, (std::vector<size_t>{2, 1}));
    EXPECT_EQ(ReadAttributeMembers(dir / "a.ini", "生肖"), (List{"鼠", "牛"}));
  }
}

// A Big5 attribute file, as Notepad on Traditional Chinese Windows saves it,
// reads as Big5 where the rule says so (Big5 as the last step, or named),
// and as the garbage GB18030 makes of it otherwise.
TEST(AttributeFile, Big5IsReadWhereTheRuleSaysSo) {
  test::TempDir dir;
  test::WriteBytes(dir / "a.ini",
                   EncodeFileText("[測試特碼生肖]\r\n鼠=01\r\n牛=02\r\n[波色]\r\n紅=1\r\n", FileEncoding::Big5));
  for (const ReadingRule& rule : {ReadingRuleFor(950), NamedEncoding(FileEncoding::Big5)}) {
    EXPECT_EQ(ReadAttributeFile(dir / "a.ini", nullptr, rule).names, (List{"測試特碼生肖", "波色"}));
    EXPECT_EQ(ReadAttributeNames(dir / "a.ini", rule), (List{"測試特碼生肖", "波色"}));
    EXPECT_EQ(ReadAttributeMembers(dir / "a.ini", "測試特碼生肖", rule), (List{"鼠", "牛"}));
  }
  EXPECT_EQ(ReadAttributeNames(dir / "a.ini").front(), "代刚疭絏ネ╲");
}

// A FIFO or a device given as the attribute file is refused at once.
TEST(AttributeFile, NotARegularFileIsRefused) {
#ifdef _WIN32
  EXPECT_THROW(ReadAttributeNames(std::filesystem::path(L"NUL")), FileError);
#else
  test::TempDir dir;
  ASSERT_EQ(mkfifo((dir / "fifo.ini").c_str(), 0600), 0);
  EXPECT_THROW(ReadAttributeFile(dir / "fifo.ini"), FileError);
  // /dev/zero has no end, so reading it until the end would never return.
  EXPECT_THROW(ReadAttributeNames("/dev/zero"), FileError);
#endif
}

TEST(AttributeFile, MissingFileOrFolderIsEmpty) {
  test::TempDir dir;
  EXPECT_TRUE(ReadAttributeNames(dir / "nope/属性.ini").empty());
  EXPECT_TRUE(ReadAttributeMembers(dir / "nope.ini", "x").empty());
}

TEST(AttributeFile, AMissingFileSaysSoAndAnythingButAFileIsRefusedNamingIt) {
  test::TempDir dir;
  for (const auto& missing : {dir / "nope.ini", dir / "nope/属性.ini"}) {
    std::string problem;
    // A missing file is no exception: the result is empty and the reason goes into the optional
    // second argument. A missing folder gives the same message as a missing file.
    EXPECT_TRUE(ReadAttributeFile(missing, &problem).names.empty());
    EXPECT_EQ(problem, "属性文件 \"" + DisplayName(missing) + "\" 不存在。");  // "\" on Windows
  }
  std::filesystem::create_directory(dir / "folder.ini");
#ifdef _WIN32
  const std::vector<std::filesystem::path> refused{dir / "folder.ini", std::filesystem::path(L"NUL")};
#else
  ASSERT_EQ(mkfifo((dir / "pipe.ini").c_str(), 0600), 0);  // no writer: opening must not wait
  const std::vector<std::filesystem::path> refused{dir / "folder.ini", dir / "pipe.ini",
                                                   std::filesystem::path("/dev/zero")};
#endif
  for (const std::filesystem::path& file : refused) {
    try {
      ReadAttributeFile(file);
      // Reached only when nothing was thrown. It records the failure and lets the loop go on to
      // the remaining paths.
      ADD_FAILURE() << file << " was read";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find("\"" + PathText(file) + "\""), std::string::npos) << e.what();
    }
  }
  // Set beforehand to show that a successful read empties the string instead of leaving an old
  // message in it.
  std::string problem = "unset";
  // The length is given because the text holds zero bytes, at the first of which a plain C string
  // would end: 2 bytes of mark and 3 units of 2 bytes make 8.
  test::WriteBytes(dir / "utf16.ini", std::string("\xFF\xFE[\0A\0]\0", 8));
  EXPECT_EQ(ReadAttributeFile(dir / "utf16.ini", &problem).names, (List{"A"}));
  EXPECT_EQ(problem, "");
}

TEST(AttributeFile, ReturnsEveryNameOfAHugeFile) {
  test::TempDir dir;
  auto file = dir / "big.ini";
  std::string text;
  List expected;
  for (int i = 0; i < 5000; ++i) {
    // The number makes each name unique; equal names would be merged into one section and the list
    // would come out shorter.
    std::string name = "属性名称很长的第" + std::to_string(i) + "号属性";
    expected.push_back(name);
    text += "[" + name + "]\r\n";
    for (int k = 0; k < i % 13; ++k) text += "m" + std::to_string(k) + "=1\r\n";
  }
  test::WriteBytes(file, EncodeFileText(text, FileEncoding::Gb18030));
  AttributeFile all = ReadAttributeFile(file);
  ASSERT_EQ(all.names, expected);  // far beyond 16 KiB of names
  // 4999 = 13 × 384 + 7, so the last section has the 7 members m0 to m6.
  EXPECT_EQ(all.sizes[4999], 4999u % 13);
}

// Both reads use the same path, so a result kept from the first one would still give 1 after the
// second write.
TEST(AttributeFile, SeesEditsOnTheNextRead) {
  test::TempDir dir;
  auto file = dir / "a.ini";
  test::WriteBytes(file, "[x]\na=1\n");
  EXPECT_EQ(ReadAttributeMembers(file, "x").size(), 1u);
  test::WriteBytes(file, "[x]\na=1\nb=2\n");
  EXPECT_EQ(ReadAttributeMembers(file, "x").size(), 2u);
}

TEST(AttributeFile, PathIsMdataBesideTheExecutable) {
  EXPECT_EQ(AttributeFilePath(), ExecutableDir() / "mdata" / Utf8Path("属性.ini"));
  EXPECT_TRUE(std::filesystem::exists(ExecutableDir()));
}

TEST(UserDataDir, IsXdgDataHomeWhenAbsoluteElseLocalShareInHome) {
  // On Windows a path needs a drive as well to be absolute, so "/data" would not do there; the
  // root comes from the current folder.
  const std::filesystem::path absolute = std::filesystem::current_path().root_path() / "data";  // C:\data on Windows
  EXPECT_EQ(UserDataDir(PathText(absolute).c_str(), "/home/u"), absolute);
  EXPECT_EQ(UserDataDir("relative", "/home/u"), std::filesystem::path("/home/u/.local/share"));
  EXPECT_EQ(UserDataDir("", "/home/u"), std::filesystem::path("/home/u/.local/share"));
  EXPECT_EQ(UserDataDir(nullptr, "/home/u"), std::filesystem::path("/home/u/.local/share"));
  // With neither variable set the path is empty, which LocateAttributeFile takes as having no
  // place for a copy.
  EXPECT_EQ(UserDataDir(nullptr, nullptr), std::filesystem::path());
}

// An installed layout: prefix/bin for the programs, the sample in
// prefix/share/hengchuan/mdata, and a user data folder.
class LocateAttributeFileTest : public ::testing::Test {
 protected:
  // Makes bin without an mdata folder, so the search goes past it unless a test puts a file there.
  // The data folder is not made either, so a test can tell by its absence that nothing was copied.
  void SetUp() override {
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(sample.parent_path());
    test::WriteBytes(sample, "[红]\r\na=1\r\n");
  }
  // Must stay the first member: the paths below are initialised from it, and members are
  // initialised in the order of their declaration.
  test::TempDir dir;
  std::filesystem::path bin = dir / "prefix" / "bin";
  std::filesystem::path sample = dir / "prefix" / "share" / "hengchuan" / "mdata" / Utf8Path("属性.ini");
  std::filesystem::path data = dir / "data";
  std::filesystem::path userFile = dir / "data" / "hengchuan" / "mdata" / Utf8Path("属性.ini");
};

TEST_F(LocateAttributeFileTest, BesideTheExecutableWinsAndNothingIsCopied) {
  std::filesystem::create_directories(bin / "mdata");
  test::WriteBytes(bin / "mdata" / Utf8Path("属性.ini"), "[蓝]\r\n");
  EXPECT_EQ(LocateAttributeFile(bin, data), bin / "mdata" / Utf8Path("属性.ini"));
  // Not even the user's folder may be made when the file beside the executable is used.
  EXPECT_FALSE(std::filesystem::exists(data));
}

TEST_F(LocateAttributeFileTest, FirstStartCopiesTheSampleThenKeepsTheUsersEdits) {
  EXPECT_EQ(LocateAttributeFile(bin, data), userFile);
  EXPECT_EQ(test::ReadBytes(userFile), "[红]\r\na=1\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(userFile.parent_path()), {}), 1);  // no temporary left

  // The new content differs from the sample, so copying the sample a second time would be noticed.
  test::WriteBytes(userFile, "[edited]\r\n");
  EXPECT_EQ(LocateAttributeFile(bin, data), userFile);
  EXPECT_EQ(test::ReadBytes(userFile), "[edited]\r\n");
}

TEST_F(LocateAttributeFileTest, TheSampleItselfWhenNoCopyCanBeMade) {
  // Paths are compared by their text, not by the file they lead to, so the sample's path is
  // brought into normal form first.
  EXPECT_EQ(LocateAttributeFile(bin, {}), sample.lexically_normal());  // no home folder
  // No folder can be made below a regular file, so the copy fails, and the call must return the
  // sample instead of throwing.
  test::WriteBytes(data, "a file where the folder should be");
  EXPECT_EQ(LocateAttributeFile(bin, data), sample.lexically_normal());
}

// A Traditional edition's first start copies the Traditional sample where it
// is installed, the Simplified one where it is not.
TEST_F(LocateAttributeFileTest, ATraditionalUserGetsTheTraditionalSample) {
  const std::filesystem::path traditional = sample.parent_path() / "zh_Hant" / Utf8Path("属性.ini");
  // The Traditional sample is not installed yet at this point, so the Simplified one is copied.
  EXPECT_EQ(LocateAttributeFile(bin, dir / "taiwan", Edition::Taiwan),
            dir / "taiwan" / "hengchuan" / "mdata" / Utf8Path("属性.ini"));
  EXPECT_EQ(test::ReadBytes(dir / "taiwan" / "hengchuan" / "mdata" / Utf8Path("属性.ini")), "[红]\r\na=1\r\n");
  std::filesystem::create_directories(traditional.parent_path());
  test::WriteBytes(traditional, "[紅]\r\na=1\r\n");
  for (const Edition edition : {Edition::Taiwan, Edition::HongKong}) {
    // A folder for each edition: a copy that is already there is kept, so in a shared folder only
    // the first call would show which sample is taken.
    const std::filesystem::path user = dir / std::string(LanguageCode(edition));
    EXPECT_EQ(LocateAttributeFile(bin, user, edition), user / "hengchuan" / "mdata" / Utf8Path("属性.ini"));
    EXPECT_EQ(test::ReadBytes(user / "hengchuan" / "mdata" / Utf8Path("属性.ini")), "[紅]\r\na=1\r\n");
  }
  EXPECT_EQ(LocateAttributeFile(bin, {}, Edition::Taiwan), traditional.lexically_normal());  // no home folder
  // The Traditional sample is still installed here, and a Simplified user must not get it.
  EXPECT_EQ(LocateAttributeFile(bin, data, Edition::Simplified), userFile);
  EXPECT_EQ(test::ReadBytes(userFile), "[红]\r\na=1\r\n");
}

// A folder that carries both samples (the Windows zip, the build folder):
// a Traditional user reads the Traditional one while the Simplified one is
// as shipped (GBK, garbage read as Big5), the Simplified one once it is
// edited; a Simplified user always the Simplified one.
TEST_F(LocateAttributeFileTest, ATraditionalUserOfTheFolderReadsTheTraditionalSampleUntilTheOtherIsEdited) {
  const std::filesystem::path simplified = bin / "mdata" / Utf8Path("属性.ini");
  const std::filesystem::path traditional = bin / "mdata" / "zh_Hant" / Utf8Path("属性.ini");
  std::filesystem::create_directories(traditional.parent_path());
  // The sample's own bytes are needed, since any other content would count as edited.
  test::WriteBytes(simplified, test::ReadBytes(Utf8Path(HC_SAMPLE_INI)));
  test::WriteBytes(traditional, "[紅]\r\n");
  for (const Edition edition : {Edition::Taiwan, Edition::HongKong})
    EXPECT_EQ(LocateAttributeFile(bin, data, edition), traditional);
  EXPECT_EQ(LocateAttributeFile(bin, data, Edition::Simplified), simplified);
  // One section added at the end is enough to count as an edit, even with the Traditional file
  // still in its place.
  test::WriteBytes(simplified, test::ReadBytes(Utf8Path(HC_SAMPLE_INI)) + "[加]\r\n");
  EXPECT_EQ(LocateAttributeFile(bin, data, Edition::Taiwan), simplified);
  EXPECT_FALSE(std::filesystem::exists(data));
}

TEST_F(LocateAttributeFileTest, NoFileAnywhereIsTheUsersPath) {
  std::filesystem::remove(sample);
  // The path is returned though no file is there and none is made; reading it then gives no names,
  // like any missing file.
  EXPECT_EQ(LocateAttributeFile(bin, data), userFile);
  EXPECT_FALSE(std::filesystem::exists(userFile));
  EXPECT_TRUE(ReadAttributeNames(LocateAttributeFile(bin, data)).empty());
}

}  // namespace
}  // namespace hc
