#include "files/formula_line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "base/utf8_path.h"
#include "files/read_formula_file.h"
#include "files/read_input_file.h"
#include "support/temp_dir.h"

namespace hc {
namespace {

struct Lines {
  std::vector<std::string> raw;
  std::vector<SourceEncoding> encodings;
  std::optional<ZeroByte> zero;
  bool operator==(const Lines&) const = default;
};

Lines ReadInBlocks(const std::filesystem::path& file, size_t blockBytes, const ReadingRule& rule = {}) {
  Lines lines;
  lines.zero = ReadFormulaLines(file,
                                {{},
                                 [&](std::string_view raw, SourceEncoding encoding) {
                                   lines.raw.emplace_back(raw);
                                   lines.encodings.push_back(encoding);
                                 },
                                 {}},
                                rule, blockBytes)
                   .zeroByte;
  return lines;
}

Lines ReadWhole(std::string_view bytes, const ReadingRule& rule = {}) {
  const ImportedLines whole = ParseFormulaFile(FileBytes(bytes), rule);
  Lines lines;
  for (size_t i = 0; i < whole.size(); ++i) {
    lines.raw.emplace_back(whole.Raw(i));
    lines.encodings.push_back(whole.encoding());
  }
  lines.zero = whole.zeroByte();
  return lines;
}

std::string Utf16(std::u16string_view text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : text) {
    const char hi = static_cast<char>(unit >> 8), lo = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? hi : lo;
    bytes += bigEndian ? lo : hi;
  }
  return bytes;
}

// Read a block at a time, every file gives the lines and the encoding of the
// whole file read at once, wherever the blocks end: inside a line, between
// the CR and the LF of a line end, inside a character, between the halves of
// a UTF-16 surrogate pair, before the byte that rules UTF-8 out; with Big5
// in GB18030's place, and with the encoding named.
TEST(FormulaLineReader, BlocksGiveTheLinesOfTheWholeFile) {
  const std::string gb = "\xC6\xBD\xD2\xBB+\xCC\xD8\xC2\xEB+7";    // 平一+特码+7 in GB18030
  const std::string big5 = "\xA5\xAD\xA4\x40+\xAF\x53\xBD\x58+7";  // 平一+特碼+7 in Big5
  const std::string utf8 = "平一+特码+7";
  const std::string cases[] = {
      gb + "\r\n" + gb + "\r\n\r\n" + gb,                           // CR LF, an empty line, no final line end
      "a+1\rb+2\nc+3\r\n\r\r\n",                                    // lone CR, lone LF, CR before CR LF
      "a+1\r\n\r\n\r\n\r\n\r\nb+2\n\n\n\n\nc+3\r\n\r\n\r\r\n\n\r",  // runs of empty lines, counted as runs
      utf8 + "\r\n" + utf8 + "\n",                                  // UTF-8 without a mark
      "\xEF\xBB\xBF" + utf8 + "\r\n1+2",                            // UTF-8 with its mark
      utf8 + "\r\n" + utf8 + "\r\n" + utf8 + "\r\n\xD2\xBB+1",      // UTF-8 until a later line: GB18030
      "a+1\r\nb+2\r\n",                                             // ASCII alone: GB18030
      big5 + "\r\n" + big5 + "\n\xFF+1\r\n",                        // Big5 (where it is the last step)
      utf8 + "\r\n" + big5,                                         // UTF-8 until the Big5
      std::string("a+1\r\nb+2\0c+3\r\n", 14),                       // a zero byte ends the text
      std::string("\xEF\xBB\0a+1", 6),                              // a zero byte before a whole mark
      std::string("a+1\r\nb+2\r\n\0c+3\r\n", 15),                   // a zero byte at the start of a line
      std::string("a+1\r\0\nb+2", 9),                               // between CR and LF: the CR ends its line
      std::string(2500, 'x') + '\0' + "y",                          // in a line longer than many blocks
      Utf16(u"平一+特码+7\r\n\U00020000+1\r\n", false),             // UTF-16, a surrogate pair
      Utf16(u"\U00020000+\U00020001+2\n\xD800+3\r", true),          // big-endian, a lone high surrogate
      Utf16(u"a+1\r\nb+2", false) + std::string("\0\0c+3", 5),      // a zero code unit ends the text
      Utf16(u"a+1\r\n", false) + "x",                               // an odd last byte
      "",
      "\r\n",
  };
  test::TempDir dir;
  int n = 0;
  for (const std::string& bytes : cases) {
    const std::filesystem::path file = dir / ("f" + std::to_string(n++) + ".txt");
    test::WriteBytes(file, bytes);
    for (const ReadingRule& rule : {ReadingRule{}, ReadingRuleFor(950), NamedEncoding(FileEncoding::Utf8),
                                    NamedEncoding(FileEncoding::Big5), NamedEncoding(FileEncoding::Gb18030)}) {
      const Lines whole = ReadWhole(bytes, rule);
      for (size_t block : {1, 2, 3, 4, 5, 7, 11, 1 << 20})
        EXPECT_EQ(ReadInBlocks(file, block, rule), whole)
            << "case " << n - 1 << ", blocks of " << block << ", last step " << static_cast<int>(rule.legacy)
            << (rule.named ? " named" : "");
    }
  }
}

// Where a zero byte ends the text: the line it stands on, and the bytes
// after it that are not read.
TEST(FormulaLineReader, AZeroByteIsReportedWithItsLine) {
  struct Case {
    std::string bytes;
    std::optional<ZeroByte> zero;
  } cases[] = {
      {"a+1\r\nb+2\r\n", std::nullopt},
      {std::string("\0", 1), ZeroByte{1, 0}},
      {std::string("a+1\r\nb+2\0c+3\r\n", 14), ZeroByte{2, 5}},
      {std::string("a+1\r\nb+2\r\n\0", 11), ZeroByte{3, 0}},
      {std::string("a+1\rb+2\n\0xy", 11), ZeroByte{3, 2}},
      {std::string("\xEF\xBB\xBF\xE5\xB9\xB3+1\n\0x", 11), ZeroByte{2, 1}},
      {Utf16(u"a+1\r\nb", false) + std::string("\0\0c\0", 4), ZeroByte{2, 2}},
      {Utf16(u"a+1\n", true) + std::string("\0\0", 2), ZeroByte{2, 0}},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    test::WriteBytes(dir / "f.txt", c.bytes);
    EXPECT_EQ(ReadFormulaFile(dir / "f.txt").zeroByte(), c.zero) << c.bytes;
    EXPECT_EQ(ReadInBlocks(dir / "f.txt", 3).zero, c.zero) << c.bytes;
  }
}

// A file that another program writes to while it is read is read as large
// as it was when opened.
TEST(FormulaLineReader, AFileIsReadAsLargeAsItWasWhenOpened) {
  test::TempDir dir;
  test::WriteBytes(dir / "f.txt", "a+1\r\nb+2\r\n");
  InputFileStream in(dir / "f.txt");
  test::WriteBytes(dir / "f.txt", "a+1\r\nb+2\r\nc+3\r\nd+4\r\n");
  char buf[64];
  size_t total = 0;
  for (size_t n; (n = in.Read(buf, 3)) > 0;) total += n;
  EXPECT_EQ(total, 10u);
}

// A file cut short, grown or written to while it is read is said to have
// changed, with what was read; one left alone is not.
TEST(FormulaLineReader, AFileThatChangesWhileReadIsSaidToHaveChanged) {
  test::TempDir dir;
  const std::filesystem::path file = dir / "f.txt";
  const std::string bytes = "a+1\r\nb+2\r\nc+3\r\nd+4\r\n";
  struct Case {
    const char* what;
    std::string now;  // what another program makes of the file after the first line is read
  };
  for (const Case& c : {Case{"left alone", bytes}, Case{"cut short", "a+1\r\n"}, Case{"grown", bytes + "e+5\r\n"}}) {
    test::WriteBytes(file, bytes);
    size_t lines = 0;
    const FormulaLinesRead read = ReadFormulaLines(file,
                                                   {{},
                                                    [&](std::string_view, SourceEncoding) {
                                                      if (++lines == 1 && c.now != bytes) test::WriteBytes(file, c.now);
                                                    },
                                                    {}},
                                                   {}, 5);
    SCOPED_TRACE(c.what);
    ASSERT_EQ(read.changed.has_value(), c.now != bytes);
    EXPECT_EQ(read.lines, lines);
    if (!read.changed) continue;
    EXPECT_EQ(read.changed->before.size, bytes.size());
    EXPECT_EQ(read.changed->after.size, c.now.size());
    EXPECT_EQ(ChangedWhileReadMessage(file, read), "文件 \"" + PathText(file) +
                                                       "\" 在读入时被改动了（开始读时 20 字节，读完时 " +
                                                       std::to_string(c.now.size()) + " 字节）：读入了 " +
                                                       std::to_string(lines) + " 行，不一定是它现在的内容。");
  }
}

// The whole-file reader (the window's 导入) says the same of a file that
// another program writes to while it is read, and reports the bytes read.
TEST(FormulaLineReader, TheWholeFileReaderSaysAFileChangedWhileRead) {
  test::TempDir dir;
  const std::filesystem::path file = dir / "f.txt";
  test::WriteBytes(file, "a+1\r\nb+2\r\n");
  struct Appending final : Progress {
    std::filesystem::path file;
    uint64_t total = 0, done = 0;
    void SetTotal(uint64_t t) override { total = t; }
    void SetDone(uint64_t d) override {
      done = d;
      test::WriteBytes(file, "a+1\r\nb+2\r\nc+3\r\n");  // another program, meanwhile
    }
    bool Cancelled() const override { return false; }
  } progress;
  progress.file = file;
  const std::optional<InputRead> read = ReadInputFile(file, progress);
  ASSERT_TRUE(read);
  EXPECT_EQ(std::string(read->bytes.view()), "a+1\r\nb+2\r\n");
  EXPECT_EQ(progress.total, 10u);
  EXPECT_EQ(progress.done, 10u);
  ASSERT_TRUE(read->changed);
  EXPECT_EQ(read->changed->after.size, 15u);
  EXPECT_FALSE(ReadInputFile(file, NoProgress())->changed);
}

// Empty lines handed over as counts give the same lines as one by one.
TEST(FormulaLineReader, EmptyLinesComeAsCounts) {
  test::TempDir dir;
  test::WriteBytes(dir / "f.txt", "\r\n\r\na+1\n\n\r\rb+2\r\n\r\n");
  std::vector<std::string> lines;
  for (size_t block : {1, 3, 1 << 20}) {
    lines.clear();
    ReadFormulaLines(dir / "f.txt",
                     {{},
                      [&](std::string_view raw, SourceEncoding) { lines.emplace_back(raw); },
                      [&](uint64_t n) { lines.push_back(std::to_string(n) + " empty"); }},
                     {}, block);
    std::vector<std::string> merged;  // counts split across blocks added up
    for (const std::string& l : lines)
      if (!merged.empty() && l.ends_with(" empty") && merged.back().ends_with(" empty"))
        merged.back() = std::to_string(std::stoi(merged.back()) + std::stoi(l)) + " empty";
      else
        merged.push_back(l);
    EXPECT_EQ(merged, (std::vector<std::string>{"2 empty", "a+1", "3 empty", "b+2", "1 empty"})) << block;
  }
}

TEST(FormulaLineReader, EstimatesTheLinesOnceFromTheFirstBlock) {
  test::TempDir dir;
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes += "a+b+" + std::to_string(i % 10) + "\r\n";
  test::WriteBytes(dir / "f.txt", bytes);
  std::vector<uint64_t> estimates;
  uint64_t lines = 0;
  ReadFormulaLines(dir / "f.txt", {[&](uint64_t e) { estimates.push_back(e); }, [&](auto, auto) { ++lines; }, {}}, {},
                   700);
  EXPECT_EQ(lines, 1000u);
  ASSERT_EQ(estimates.size(), 1u);
  EXPECT_GE(estimates[0], 1000u);
  EXPECT_LE(estimates[0], 1100u);
}

TEST(FormulaLineReader, RefusesWhatReadFormulaFileRefuses) {
  test::TempDir dir;
  const FormulaLineHandler ignore{{}, [](auto, auto) {}, {}};
  EXPECT_THROW(ReadFormulaLines(dir / "missing.txt", ignore), FileError);
  EXPECT_THROW(ReadFormulaLines(dir.path(), ignore), FileError);
  EXPECT_THROW(ReadFormulaLines("/dev/zero", ignore), FileError);
}

}  // namespace
}  // namespace hc
