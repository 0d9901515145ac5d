/*
 * Checks lines found by offsets into the bytes of a file: raw access leaves out the line ends,
 * while text and file output convert from the source encoding where needed.
 */
#include "engine/imported_lines.h"

#include <gtest/gtest.h>

namespace hc {
namespace {

// "平" in the three encodings, and a byte that decodes in none.
const std::string kGb = "\xC6\xBD", kBig5 = "\xA5\xAD", kUtf8 = "平", kBad = "\xFF";
const std::string R = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

TEST(ImportedLines, LinesAreTheirOwnBytesWithoutLineEnds) {
  // Lines end in CR LF, CR and LF; the second is empty.
  const std::string bytes = "a" + kGb + "\r\n\r" + kBad + "+1\n";
  // Each line runs from its offset to the next, line end included, and the last offset is the
  // total size: "a", the two bytes of kGb, CR and LF reach 5, the lone CR 6, and the last four
  // bytes 10.
  const ImportedLines lines(FileBytes(bytes), SourceEncoding::Gb18030, {0, 5, 6, 10});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines.Raw(0), "a" + kGb);
  EXPECT_EQ(lines.Raw(1), "");
  EXPECT_EQ(lines.Raw(2), kBad + "+1");
  std::string text;
  lines.AppendText(2, text);
  EXPECT_EQ(text, R + "+1");
  EXPECT_EQ(ImportedLines().size(), 0u);
}

TEST(ImportedLines, FileBytesKeepWhatWasReadOrEveryCharacter) {
  // With the same encoding on both sides, GB18030 and Big5 bytes pass through even when they do
  // not decode, but a bad UTF-8 byte becomes U+FFFD. Otherwise characters are converted: the euro
  // sign is A3 E1 in Big5 and A2 E3 in GB18030, where U+FFFD is 84 31 A4 37.
  struct Case {
    SourceEncoding read;
    std::string line;
    FileEncoding written;
    std::string bytes;
  } cases[] = {
      {SourceEncoding::Gb18030, kGb + kBad + "\x80", FileEncoding::Gb18030, kGb + kBad + "\x80"},  // byte for byte
      {SourceEncoding::Big5, kBig5 + kBad + "\xA3", FileEncoding::Big5, kBig5 + kBad + "\xA3"},
      {SourceEncoding::Big5, kBig5 + "\xA3\xE1" + kBad, FileEncoding::Gb18030, kGb + "\xA2\xE3\x84\x31\xA4\x37"},
      {SourceEncoding::Big5, kBig5 + kBad, FileEncoding::Utf8, kUtf8 + R},
      {SourceEncoding::Gb18030, kGb + "\xA2\xE3", FileEncoding::Big5, kBig5 + "\xA3\xE1"},  // €
      {SourceEncoding::Utf8, kUtf8 + "€", FileEncoding::Big5, kBig5 + "\xA3\xE1"},
      {SourceEncoding::Gb18030, kGb + kBad, FileEncoding::Utf8, kUtf8 + R},
      {SourceEncoding::Utf8, kUtf8 + "+1", FileEncoding::Utf8, kUtf8 + "+1"},
      {SourceEncoding::Utf8, kUtf8 + "€𠀀", FileEncoding::Gb18030, kGb + "\xA2\xE3\x95\x32\x82\x36"},
      {SourceEncoding::Utf8, kUtf8 + kBad, FileEncoding::Utf8, kUtf8 + R},  // what is written reads back as UTF-8
      {SourceEncoding::Utf8, kUtf8 + kBad, FileEncoding::Gb18030, kGb + "\x84\x31\xA4\x37"},
  };
  for (const Case& c : cases) {
    const ImportedLines lines(FileBytes(c.line + "\r\n"), c.read, {0, c.line.size() + 2});
    std::string out = ">";
    lines.AppendFileBytes(0, c.written, out);
    EXPECT_EQ(out, ">" + c.bytes) << c.line;
  }
}

TEST(ImportedLines, CopiesShareTheBytes) {
  const ImportedLines a = ImportedLines::FromUtf8({"x+1", "", "平+2"});
  const ImportedLines b = a;
  ASSERT_EQ(b.size(), 3u);
  // Equal pointers, not just equal text, show that the copy has no buffer of its own.
  EXPECT_EQ(b.Raw(2).data(), a.Raw(2).data());
  EXPECT_EQ(b.Raw(2), "平+2");
  EXPECT_EQ(b.encoding(), SourceEncoding::Utf8);
}

}  // namespace
}  // namespace hc
