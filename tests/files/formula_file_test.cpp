#include "files/formula_text.h"
#include "files/read_formula_file.h"
#include "files/txt_file_name.h"
#include "files/write_formula_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#endif

#include <csignal>

#include "base/errors.h"
#include "base/utf8_path.h"
#include "support/counting_progress.h"
#include "support/formula_texts.h"
#include "support/generated_rows.h"
#include "support/temp_dir.h"

namespace hc {
namespace {

using List = std::vector<std::string>;

using test::Texts;

ImportedLines Parse(std::string_view bytes) { return ParseFormulaFile(FileBytes(bytes)); }

// The bytes a save of `table` writes.
std::string Saved(const FormulaTable& table, FileEncoding encoding) {
  std::string bytes;
  RenderFormulaText(table, encoding, 0, table.size(), [&](std::string_view piece) { bytes += piece; });
  return bytes;
}

TEST(FormulaFile, TxtFileNameRule) {
  struct Case {
    const char* chosen;
    const char* written;
  } cases[] = {{"out", "out.txt"},   {"out.TXT", "out.TXT"},   {"a.txt.bak", "a.txt.bak"}, {"list.dat", "list.dat.txt"},
               {"公式", "公式.txt"}, {"/d/x.Txt", "/d/x.Txt"}, {"a.tx", "a.tx.txt"}};
  for (const Case& c : cases) EXPECT_EQ(TxtFileName(c.chosen), c.written);
}

TEST(FormulaFile, LineSplittingCases) {
  struct Case {
    std::string text;
    List lines;
  } cases[] = {
      {"a\r\nb\r\nc\r\n", {"a", "b", "c"}},
      {"a\r\nb", {"a", "b"}},              // last line without an end
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},  // empty middle line kept
      {"a\rb\nc", {"a", "b", "c"}},        // lone CR and lone LF
      {"a\n\r\nb", {"a", "", "b"}},
      {"a\r\r\n", {"a", ""}},
      {"", {}},
      {"\r\n", {""}},
      {std::string("a\r\nb\0c\r\n", 8), {"a", "b"}},  // a zero byte ends the text
  };
  for (const Case& c : cases) EXPECT_EQ(Texts(Parse(c.text)), c.lines) << c.text;
}

TEST(FormulaFile, WritesCrLfAfterEveryLineAndReadsItBack) {
  test::TempDir dir;
  const List lines{"平一生肖+特码地支+7", "2+5+5+9", ""};
  WriteFormulaFile(dir / "f.txt", FormulaTable(lines), FileEncoding::Gb18030);
  EXPECT_EQ(test::ReadBytes(dir / "f.txt"),
            EncodeFileText("平一生肖+特码地支+7\r\n2+5+5+9\r\n\r\n", FileEncoding::Gb18030));
  EXPECT_EQ(Texts(ReadFormulaFile(dir / "f.txt")), lines);

  WriteFormulaFile(dir / "empty.txt", FormulaTable(), FileEncoding::Gb18030);
  EXPECT_EQ(test::ReadBytes(dir / "empty.txt"), "");

  WriteFormulaFile(dir / "u.txt", FormulaTable(lines), FileEncoding::Utf8);
  EXPECT_EQ(test::ReadBytes(dir / "u.txt"), "平一生肖+特码地支+7\r\n2+5+5+9\r\n\r\n");
}

TEST(FormulaFile, GeneratedTablesRenderNamesInTheFileEncoding) {
  const FormulaTable table(test::GeneratedRowsOf({"平一红", "特码蓝", "x"}, {{{0, 0, 1}, 7}, {{2}, 0}}));
  EXPECT_EQ(table.Line(0), "平一红+平一红+特码蓝+7");
  test::TempDir dir;
  WriteFormulaFile(dir / "g.txt", table, FileEncoding::Gb18030);
  EXPECT_EQ(test::ReadBytes(dir / "g.txt"), EncodeFileText("平一红+平一红+特码蓝+7\r\nx+0\r\n", FileEncoding::Gb18030));
  WriteFormulaFile(dir / "part.txt", table, FileEncoding::Utf8, 1, 1);
  EXPECT_EQ(test::ReadBytes(dir / "part.txt"), "x+0\r\n");
}

// The size a save checks the room for: where every row is looked at (512 or
// fewer), exactly the file's size, for generated rows (measured, not
// rendered) and imported ones, in either encoding.
TEST(FormulaFile, TheEstimateIsTheSizeWhereEveryRowIsLookedAt) {
  test::TempDir dir;
  for (const FormulaTable& table :
       {FormulaTable(test::GeneratedRowsOf({"平一红", "特码蓝", "x"}, {{{0, 0, 1}, 7}, {{2}, 12}})),
        FormulaTable(std::vector<std::string>{"平一+1", "", "x+22"})})
    for (FileEncoding encoding : {FileEncoding::Gb18030, FileEncoding::Utf8}) {
      WriteFormulaFile(dir / "f.txt", table, encoding);
      EXPECT_EQ(EstimatedFileBytes(table, encoding), test::ReadBytes(dir / "f.txt").size());
    }
}

TEST(FormulaFile, ReadFailureNamesTheFileAndReason) {
  test::TempDir dir;
  try {
    ReadFormulaFile(dir / "list.dat");
    ADD_FAILURE();
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("list.dat\""), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("不存在"), std::string::npos) << e.what();
  }
  EXPECT_THROW(ReadFormulaFile(dir.path()), FileError);  // a folder
}

// Import then save changes no byte: bytes that do not decode (0x80, which
// Windows tools write for €; a stray FF FE) show as U+FFFD but are written back
// as they were; only line ends become CR LF.
TEST(FormulaFile, ImportThenSaveIsByteForByte) {
  const std::string file =
      "A\x80"
      "B+1\r\n\xFF\xFE+2\n\xC6\xBD\xD2\xBB\xC9\xFA\xD0\xA4+3\r\x81";
  const FormulaTable table(Parse(file));
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table.Line(0),
            "A\xEF\xBF\xBD"
            "B+1");
  EXPECT_EQ(table.Line(2), "平一生肖+3");
  EXPECT_EQ(Saved(table, FileEncoding::Gb18030),
            "A\x80"
            "B+1\r\n\xFF\xFE+2\r\n\xC6\xBD\xD2\xBB\xC9\xFA\xD0\xA4+3\r\n\x81\r\n");

  test::TempDir dir;
  test::WriteBytes(dir / "bad.txt", file);
  WriteFormulaFile(dir / "again.txt", FormulaTable(ReadFormulaFile(dir / "bad.txt")), FileEncoding::Gb18030, 1, 2);
  EXPECT_EQ(test::ReadBytes(dir / "again.txt"), "\xFF\xFE+2\r\n\xC6\xBD\xD2\xBB\xC9\xFA\xD0\xA4+3\r\n");
}

// UTF-8 without a mark (what Linux editors write) and UTF-16 with one (what
// Notepad writes for "Unicode") are read as such, and saved as GB18030 with
// every character kept.
TEST(FormulaFile, Utf8AndUtf16FilesAreRecognised) {
  const List lines{"平一生肖+特码地支+7", "𠀀€+1", ""};
  const std::string gb = EncodeFileText("平一生肖+特码地支+7\r\n𠀀€+1\r\n\r\n", FileEncoding::Gb18030);
  const std::string utf8 = "平一生肖+特码地支+7\n𠀀€+1\r\n\n";
  std::string le = "\xFF\xFE", be = "\xFE\xFF";
  for (char16_t unit : std::u16string(u"平一生肖+特码地支+7\r\n𠀀€+1\r\n\r\n")) {
    le += static_cast<char>(unit & 0xFF), le += static_cast<char>(unit >> 8);
    be += static_cast<char>(unit >> 8), be += static_cast<char>(unit & 0xFF);
  }
  for (const std::string& file : {utf8, "\xEF\xBB\xBF" + utf8, le, be}) {
    const FormulaTable table(Parse(file));
    EXPECT_EQ(Texts(table.Imported()), lines);
    EXPECT_EQ(Saved(table, FileEncoding::Gb18030), gb);
  }
  EXPECT_EQ(Saved(FormulaTable(Parse(utf8)), FileEncoding::Utf8), "平一生肖+特码地支+7\r\n𠀀€+1\r\n\r\n");
}

// Every file the program writes, in either encoding, reads back to the same
// formulas: generated ones, and imported ones saved again.
TEST(FormulaFile, WhatIsWrittenReadsBack) {
  const std::vector<test::Row> rows{{{0, 1, 2}, 7}, {{3}, 0}, {{1, 1}, 11}};
  // The second names' UTF-8 alone would pass for GBK.
  for (const FormulaTable& generated :
       {FormulaTable(test::GeneratedRowsOf({"平一生肖", "特码波色", "平二ab", "x"}, rows)),
        FormulaTable(test::GeneratedRowsOf({"α", "βé", "ж", "x"}, rows))}) {
    const List expected{generated.Line(0), generated.Line(1), generated.Line(2)};
    for (FileEncoding encoding : {FileEncoding::Gb18030, FileEncoding::Utf8}) {
      const std::string bytes = Saved(generated, encoding);
      EXPECT_EQ(Texts(Parse(bytes)), expected);
      const FormulaTable imported(Parse(bytes));
      for (FileEncoding again : {FileEncoding::Gb18030, FileEncoding::Utf8})
        EXPECT_EQ(Texts(Parse(Saved(imported, again))), expected);
    }
  }
}

// Text at the edges of the encodings reads back too: a first line that starts
// with U+FEFF (which a UTF-8 file would take for its byte-order mark), and
// private-use characters, which the C library's GB18030 has no bytes for.
TEST(FormulaFile, MarkLikeAndPrivateUseTextReadsBack) {
  const List lines{"\uFEFF平一+1", "\uE818\uE78D+2", "\uFEFF+3"};
  const FormulaTable table(lines);
  for (FileEncoding encoding : {FileEncoding::Gb18030, FileEncoding::Utf8})
    EXPECT_EQ(Texts(Parse(Saved(table, encoding))), lines);
  EXPECT_EQ(Saved(table, FileEncoding::Utf8).substr(0, 6), "\xEF\xBB\xBF\xEF\xBB\xBF");
}

// Big5 as Notepad on Traditional Chinese Windows writes it: read as Big5 where
// the rule says so, saved again byte for byte (a byte that does not decode
// too), converted with every character kept; what the program writes in Big5
// reads back.
TEST(FormulaFile, Big5FilesAreReadAndWritten) {
  const List lines{"測試特碼生肖+平一尾數+7", "€╔碁+1", ""};
  std::string big5;
  for (const std::string& line : lines) big5 += EncodeFileText(line, FileEncoding::Big5) + "\r\n";
  const FormulaTable table(ParseFormulaFile(FileBytes(big5), ReadingRuleFor(950)));
  EXPECT_EQ(table.Imported().encoding(), SourceEncoding::Big5);
  EXPECT_EQ(Texts(table.Imported()), lines);
  EXPECT_EQ(Saved(table, FileEncoding::Big5), big5);
  EXPECT_EQ(Texts(Parse(Saved(table, FileEncoding::Gb18030))), lines);
  EXPECT_EQ(Texts(Parse(Saved(table, FileEncoding::Utf8))), lines);
  const std::string odd = big5 + "\xA5\xAD\xFF+2\r\n";
  EXPECT_EQ(
      Saved(FormulaTable(ParseFormulaFile(FileBytes(odd), NamedEncoding(FileEncoding::Big5))), FileEncoding::Big5),
      odd);

  GeneratedRows rows;
  rows.itemNames = {"平一生肖", "特碼波色", "€"};
  const int32_t a[] = {0, 1, 2}, b[] = {2, 2};
  rows.Append(a, 3, 7);
  rows.Append(b, 2, 0);
  const FormulaTable generated(std::move(rows));
  const std::string written = Saved(generated, FileEncoding::Big5);
  EXPECT_EQ(written, EncodeFileText("平一生肖+特碼波色+€+7\r\n€+€+0\r\n", FileEncoding::Big5));
  EXPECT_EQ(Texts(ParseFormulaFile(FileBytes(written), ReadingRuleFor(950))),
            (List{generated.Line(0), generated.Line(1)}));
}

// A save in Big5 of a character Big5 lacks is refused before anything is
// touched, naming the first such character and the file; GB18030 holds it,
// and a front end can say which characters GBK readers will not show.
TEST(FormulaFile, ABig5SaveOfACharacterBig5LacksChangesNothing) {
  test::TempDir dir;
  const auto file = dir / "old.txt";
  test::WriteBytes(file, "old\r\n");
  GeneratedRows rows;
  rows.itemNames = {"平一生肖", "𠀀生肖"};
  const int32_t a[] = {0, 1};
  rows.Append(a, 2, 3);
  for (const auto& [table, shown] : {std::pair{FormulaTable(List{"平一生肖+1", "特码生肖+€+2"}), "“码”（U+7801）"},
                                     std::pair{FormulaTable(std::move(rows)), "“𠀀”（U+20000）"}}) {
    try {
      WriteFormulaFile(file, table, FileEncoding::Big5);
      ADD_FAILURE() << shown;
    } catch (const FileError& e) {
      EXPECT_TRUE(std::string(e.what()).ends_with("old.txt\"：" + std::string(shown) +
                                                  "无法用 Big5 表示（可改用 UTF-8）。没有改动任何文件。"))
          << e.what();
    }
    EXPECT_EQ(test::ReadBytes(file), "old\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    EXPECT_FALSE(CheckSaveCharacters(table, FileEncoding::Gb18030).missing());
  }
  EXPECT_EQ(CheckSaveCharacters(FormulaTable(List{"平一+1", "€+𠀀+2", "€+3"}), FileEncoding::Gb18030).notGbk(),
            (std::vector<char32_t>{U'€', U'𠀀'}));
  EXPECT_EQ(CheckSaveCharacters(FormulaTable(List{"€+1", "码+2"}), FileEncoding::Big5, 0, 1).missing(), std::nullopt);
}

// A device or a FIFO is refused at once, naming the file, instead of being
// read without end (or waited on for a writer).
TEST(FormulaFile, InputThatIsNotARegularFileIsRefused) {
#ifdef _WIN32
  const std::vector<std::filesystem::path> files{std::filesystem::path(L"NUL")};  // Windows has no FIFOs in folders
#else
  test::TempDir dir;
  const auto fifo = dir / "fifo.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::vector<std::filesystem::path> files{std::filesystem::path("/dev/zero"), fifo};
#endif
  for (const std::filesystem::path& file : files) {
    try {
      ReadFormulaFile(file);
      ADD_FAILURE() << file;
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find(PathText(file) + "\"：不是普通文件"), std::string::npos) << e.what();
    }
  }
}

// A save tells its progress the bytes that have reached the disk, never
// going back, and at the end as many as the file holds; stopped before the
// file is put in place, at any question, it leaves the old file as it was
// and nothing beside it.
TEST(FormulaFile, ASaveReportsItsBytesOnTheDiskAndStopsUntilTheFileIsInPlace) {
  test::TempDir dir;
  const auto file = dir / "f.txt";
  test::WriteBytes(file, "old\r\n");
  const FormulaTable table(List(200000, "平一生肖+平二生肖+平三生肖+7"));
  test::CountingProgress whole;
  ASSERT_TRUE(WriteFormulaFile(file, table, FileEncoding::Gb18030, 0, table.size(), whole));
  EXPECT_FALSE(whole.wentBack);
  EXPECT_EQ(whole.done, std::filesystem::file_size(file));
  EXPECT_EQ(whole.total, whole.done);
  ASSERT_GT(whole.questions, 3);
  for (int64_t stopAt : {int64_t{1}, whole.questions / 2, whole.questions}) {
    test::WriteBytes(file, "old\r\n");
    test::CountingProgress stopping;
    stopping.cancelAfter = stopAt - 1;
    EXPECT_FALSE(WriteFormulaFile(file, table, FileEncoding::Gb18030, 0, table.size(), stopping)) << stopAt;
    EXPECT_EQ(test::ReadBytes(file), "old\r\n") << stopAt;
    EXPECT_EQ(test::Entries(dir.path()), std::vector<std::string>{"f.txt"}) << stopAt;
  }
}

// A write that fails part-way (here: the file-size limit, as a full disk
// would) must leave the old file as it was and no temporary file behind.
TEST(FormulaFile, FailedWriteKeepsTheOldFile) {
#ifdef _WIN32
  GTEST_SKIP() << "the file-size limit (setrlimit) is POSIX's";
#else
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
#endif
}

}  // namespace
}  // namespace hc
