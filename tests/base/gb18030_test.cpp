// The program's GB18030 converter against the C library's, everywhere: every
// code point, and every one-, two- and four-byte sequence. They differ only
// where the C library leaves a private-use character without bytes (24
// characters, given their 2022-edition codes here) and reads six two-byte
// codes as characters that have four-byte codes of their own.
#include "base/gb18030.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "support/c_library_converter.h"

namespace hc {
namespace {

using test::Iconv;

TEST(Gb18030, EncodesEveryCodePointAsTheCLibraryDoes) {
  Iconv encode("GB18030", "UTF-32LE");
  ASSERT_TRUE(encode.ok());
  std::string expected, actual;
  size_t mismatches = 0, privateUse = 0, aboveFfff = 0, notBack = 0;
  for (uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    const bool libraryOk = encode.Convert(&cp, 4, expected);
    actual.clear();
    const bool ours = AppendGb18030(cp, actual);
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    EXPECT_EQ(ours, !surrogate) << std::hex << "U+" << cp;
    if (ours) {
      char32_t back = 0;
      const size_t n = DecodeGb18030(reinterpret_cast<const unsigned char*>(actual.data()), actual.size(), back);
      if ((n != actual.size() || back != cp) && ++notBack <= 5)
        ADD_FAILURE() << std::hex << "U+" << cp << " reads back";
    }
    if (ours == libraryOk && (!ours || actual == expected)) continue;
    if (!libraryOk && cp >= 0xE000 && cp <= 0xF8FF)
      ++privateUse;
    else if (libraryOk && cp > 0xFFFF && expected.size() == 2 && actual.size() == 4)
      ++aboveFfff;
    else if (++mismatches <= 5)
      ADD_FAILURE() << std::hex << "U+" << cp;
  }
  EXPECT_EQ(mismatches, 0u);
  EXPECT_EQ(notBack, 0u);
  EXPECT_EQ(privateUse, 24u);
  EXPECT_EQ(aboveFfff, 6u);
  EXPECT_FALSE(AppendGb18030(0x110000, actual));
}

TEST(Gb18030, DecodesEverySequenceAsTheCLibraryDoes) {
  Iconv decode("UTF-32LE", "GB18030");
  ASSERT_TRUE(decode.ok());
  size_t mismatches = 0, decoded = 0, privateUse = 0;
  // Decodes exactly these bytes both ways; both must agree on whether they
  // are one character, and on which.
  auto check = [&](const unsigned char* bytes, size_t n) {
    std::string library;
    uint32_t expected = 0;
    const bool libraryOk = decode.Convert(bytes, n, library) && library.size() == 4;
    if (libraryOk) std::memcpy(&expected, library.data(), 4);
    char32_t cp = 0;
    const bool ours = DecodeGb18030(bytes, n, cp) == n;
    decoded += ours;
    if (ours == libraryOk && (!ours || cp == expected)) return;
    // Four-byte codes the C library reads as nothing, two-byte codes it reads
    // as characters above U+FFFF: private-use characters here.
    if (ours && cp >= 0xE000 && cp <= 0xF8FF && ((n == 4 && !libraryOk) || (n == 2 && expected > 0xFFFF)))
      ++privateUse;
    else if (++mismatches <= 5)
      ADD_FAILURE() << std::hex << int{bytes[0]} << " " << int{bytes[1]} << " (" << n << " bytes)";
  };
  unsigned char b[4];
  for (int b0 = 0; b0 < 256; ++b0) {
    b[0] = static_cast<unsigned char>(b0);
    check(b, 1);
    if (b0 < 0x80) continue;
    for (int b1 = 0; b1 < 256; ++b1) {
      b[1] = static_cast<unsigned char>(b1);
      if (b1 < 0x30 || b1 > 0x39) {
        check(b, 2);
        continue;
      }
      for (int b2 = 0x81; b2 <= 0xFE; ++b2)
        for (int b3 = 0x30; b3 <= 0x39; ++b3) {
          b[2] = static_cast<unsigned char>(b2);
          b[3] = static_cast<unsigned char>(b3);
          check(b, 4);
        }
    }
  }
  EXPECT_EQ(mismatches, 0u);
  EXPECT_EQ(privateUse, 24u);
  EXPECT_GT(decoded, 1000000u);
}

// GBK readers show what GBK (the C library's, which is Windows' code page 936
// for every character outside the private-use area) reads from the GB18030
// bytes: one or two bytes that read back as the character.
TEST(Gb18030, GbkHoldsWhatGbkReadersShow) {
  Iconv gbk("UTF-32LE", "GBK");
  ASSERT_TRUE(gbk.ok());
  size_t mismatches = 0, held = 0;
  std::string bytes, read;
  for (uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    bytes.clear();
    AppendGb18030(cp, bytes);
    const bool privateUse = cp >= 0xE000 && cp <= 0xF8FF;
    const bool expected =
        bytes.size() <= 2 && (privateUse || (gbk.Convert(bytes.data(), bytes.size(), read) && read.size() == 4 &&
                                             std::memcmp(read.data(), &cp, 4) == 0));
    held += GbkHolds(cp);
    if (GbkHolds(cp) != expected && ++mismatches <= 5) ADD_FAILURE() << std::hex << "U+" << cp;
  }
  EXPECT_EQ(mismatches, 0u);
  EXPECT_GT(held, 21000u);
  EXPECT_TRUE(GbkHolds(U'平'));
  EXPECT_TRUE(GbkHolds(U'A'));
  for (char32_t no : {U'€', U'𠀀', U'\xE4', char32_t{0xFE10}}) EXPECT_FALSE(GbkHolds(no)) << std::hex << uint32_t{no};
}

TEST(Gb18030, KnownCharacters) {
  struct Case {
    char32_t cp;
    std::string bytes;
  } cases[] = {
      {U'A', "A"},
      {U'平', "\xC6\xBD"},
      {U'€', "\xA2\xE3"},
      {0x80, "\x81\x30\x81\x30"},
      {0xFFFD, "\x84\x31\xA4\x37"},
      {0x10000, "\x90\x30\x81\x30"},
      {0x10FFFF, "\xE3\x32\x9A\x35"},
      // GB18030-2022 where the C library has no bytes or reads others.
      {0xFE10, "\xA6\xD9"},
      {0xE78D, "\x84\x31\x82\x36"},
      {0xE78E, "\x84\x31\x82\x38"},
      {0x9FB4, "\xFE\x59"},
      {0xE81E, "\x82\x35\x90\x37"},
      {0xE816, "\xFE\x51"},
      {0x20087, "\x95\x32\x90\x31"},
  };
  for (const Case& c : cases) {
    std::string out;
    ASSERT_TRUE(AppendGb18030(c.cp, out));
    EXPECT_EQ(out, c.bytes);
    char32_t back = 0;
    EXPECT_EQ(DecodeGb18030(reinterpret_cast<const unsigned char*>(out.data()), out.size(), back), out.size());
    EXPECT_EQ(back, c.cp);
  }
  const unsigned char lone80 = 0x80, cut[] = {0xC6};
  char32_t cp;
  EXPECT_EQ(DecodeGb18030(&lone80, 1, cp), 0u);
  EXPECT_EQ(DecodeGb18030(cut, 1, cp), 0u);
}

}  // namespace
}  // namespace hc
