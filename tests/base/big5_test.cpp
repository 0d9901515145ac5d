// The program's Big5 converter against Windows' code page 950 everywhere:
// every code point, and every one- and two-byte sequence. On Linux against
// the C library's CP950, which is Windows' table but for the user-defined
// area (5,809 codes the C library reads as nothing) and four box-drawing
// characters that two codes read as (Windows writes the second); on Windows
// (under Wine in the tests) against the system's own converter, which
// differs in one character only: U+F8F8, which it writes as a byte FF that
// its own strict reading refuses.
#include "base/big5.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#ifndef _WIN32
#include "support/c_library_converter.h"
#endif

namespace hc {
namespace {

#ifdef _WIN32
// The system's reading of one sequence, nullopt when it refuses it.
std::optional<char32_t> SystemDecodes(const unsigned char* bytes, size_t n) {
  wchar_t out[4];
  const int got =
      MultiByteToWideChar(950, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(bytes), static_cast<int>(n), out, 4);
  if (got != 1) return std::nullopt;
  return static_cast<char32_t>(out[0]);
}

// The bytes the system writes for a character of the first plane, nullopt
// where it has none of its own (it would write "?" or a look-alike).
std::optional<std::string> SystemEncodes(char32_t cp) {
  if (cp > 0xFFFF) return std::nullopt;  // code page 950 holds none
  const wchar_t w = static_cast<wchar_t>(cp);
  char out[8];
  BOOL usedDefault = FALSE;
  const int got = WideCharToMultiByte(950, WC_NO_BEST_FIT_CHARS, &w, 1, out, sizeof out, nullptr, &usedDefault);
  if (got <= 0 || usedDefault) return std::nullopt;
  return std::string(out, static_cast<size_t>(got));
}
constexpr size_t kUserDefinedAreaReadByUsOnly = 0, kWrittenOtherwise = 0, kWindowsByteFF = 1;
#else

std::optional<char32_t> SystemDecodes(const unsigned char* bytes, size_t n) {
  static test::Iconv decode("UTF-32LE", "CP950");
  std::string out;
  if (!decode.Convert(bytes, n, out) || out.size() != 4) return std::nullopt;
  uint32_t cp;
  std::memcpy(&cp, out.data(), 4);
  return cp;
}

std::optional<std::string> SystemEncodes(char32_t cp) {
  static test::Iconv encode("CP950", "UTF-32LE");
  std::string out;
  if (!encode.Convert(&cp, 4, out) || out.empty()) return std::nullopt;  // empty: tag characters it drops
  return out;
}
constexpr size_t kUserDefinedAreaReadByUsOnly = 5809, kWrittenOtherwise = 4, kWindowsByteFF = 0;
#endif

bool InUserDefinedArea(char32_t cp) { return cp >= 0xE000 && cp <= 0xF848; }

TEST(Big5, DecodesEverySequenceAsWindowsDoes) {
  size_t mismatches = 0, decoded = 0, userDefinedOnlyHere = 0;
  auto check = [&](const unsigned char* bytes, size_t n) {
    const std::optional<char32_t> expected = SystemDecodes(bytes, n);
    char32_t cp = 0;
    const bool ours = DecodeBig5(bytes, n, cp) == n;
    decoded += ours;
    if (ours == expected.has_value() && (!ours || cp == *expected)) return;
    if (ours && !expected && InUserDefinedArea(cp))
      ++userDefinedOnlyHere;
    else if (++mismatches <= 5)
      ADD_FAILURE() << std::hex << int{bytes[0]} << " " << (n > 1 ? int{bytes[1]} : -1) << " (" << n << " bytes)";
  };
  unsigned char b[2];
  for (int lead = 0; lead < 256; ++lead) {
    b[0] = static_cast<unsigned char>(lead);
    check(b, 1);
    if (lead < 0x81) continue;
    for (int trail = 0; trail < 256; ++trail) {
      b[1] = static_cast<unsigned char>(trail);
      check(b, 2);
    }
  }
  EXPECT_EQ(mismatches, 0u);
  EXPECT_EQ(userDefinedOnlyHere, kUserDefinedAreaReadByUsOnly);
  EXPECT_EQ(decoded, 128u + 1 + 13503 + 6217);  // ASCII, 0x80, the standard's codes, the user-defined area
}

TEST(Big5, EncodesEveryCodePointAsWindowsDoes) {
  size_t mismatches = 0, userDefinedOnlyHere = 0, writtenOtherwise = 0, byteFF = 0, notBack = 0, held = 0;
  std::string ours;
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::optional<std::string> expected = SystemEncodes(cp);
    ours.clear();
    const bool ok = AppendBig5(cp, ours);
    held += ok;
    if (ok) {
      char32_t back = 0;
      if ((DecodeBig5(reinterpret_cast<const unsigned char*>(ours.data()), ours.size(), back) != ours.size() ||
           back != cp) &&
          ++notBack <= 5)
        ADD_FAILURE() << std::hex << "U+" << static_cast<uint32_t>(cp) << " reads back";
    }
    if (ok == expected.has_value() && (!ok || ours == *expected)) continue;
    if (ok && !expected && InUserDefinedArea(cp))
      ++userDefinedOnlyHere;
    else if (ok && expected && ours[0] == '\xF9')
      ++writtenOtherwise;  // ═ ╞ ╡ ╪: F9F9 F9E9 F9EB F9EA, as Windows writes them
    else if (!ok && expected && cp == 0xF8F8 && *expected == "\xFF")
      ++byteFF;  // Windows writes it as FF, which its own strict reading refuses
    else if (++mismatches <= 5)
      ADD_FAILURE() << std::hex << "U+" << static_cast<uint32_t>(cp);
  }
  EXPECT_EQ(mismatches, 0u);
  EXPECT_EQ(notBack, 0u);
  EXPECT_EQ(userDefinedOnlyHere, kUserDefinedAreaReadByUsOnly);
  EXPECT_EQ(writtenOtherwise, kWrittenOtherwise);
  EXPECT_EQ(byteFF, kWindowsByteFF);
  EXPECT_EQ(held, 128u + 1 + 13503 + 6217 - 10);  // ten characters are read from two codes
}

TEST(Big5, KnownCharacters) {
  struct Case {
    char32_t cp;
    std::string bytes;
  } cases[] = {
      {U'A', "A"},          {U'測', "\xB4\xFA"},  {U'碼', "\xBD\x58"},  // a trail byte that is ASCII "X"
      {U'許', "\xB3\x5C"},                                              // and one that is a backslash
      {U'€', "\xA3\xE1"},   {U'碁', "\xF9\xD6"},                        // the seven characters Windows adds
      {U'嫺', "\xF9\xDC"},  {U'╔', "\xF9\xDD"},                         // and its box drawing
      {U'═', "\xF9\xF9"},                                               // A2A4 reads as it too
      {U'十', "\xA4\x51"},                                              // A2CC reads as it too
      {0x80, "\x80"},       {0xE000, "\xFA\x40"},                       // the user-defined area, as Windows reads it
      {0xE311, "\x8E\x40"}, {0xEEB8, "\x81\x40"}, {0xF6B1, "\xC6\xA1"}, {0xF848, "\xC8\xFE"},
  };
  for (const Case& c : cases) {
    std::string out;
    ASSERT_TRUE(AppendBig5(c.cp, out)) << std::hex << static_cast<uint32_t>(c.cp);
    EXPECT_EQ(out, c.bytes);
    char32_t back = 0;
    EXPECT_EQ(DecodeBig5(reinterpret_cast<const unsigned char*>(out.data()), out.size(), back), out.size());
    EXPECT_EQ(static_cast<uint32_t>(back), static_cast<uint32_t>(c.cp));
  }
  char32_t cp = 0;
  const unsigned char twoForOne[] = {0xA2, 0xA4}, cut[] = {0xB4}, badTrail[] = {0xB4, 0x30}, ff[] = {0xFF};
  EXPECT_EQ(DecodeBig5(twoForOne, 2, cp), 2u);
  EXPECT_EQ(static_cast<uint32_t>(cp), 0x2550u);
  EXPECT_EQ(DecodeBig5(cut, 1, cp), 0u);
  EXPECT_EQ(DecodeBig5(badTrail, 2, cp), 0u);
  EXPECT_EQ(DecodeBig5(ff, 1, cp), 0u);
  std::string out;
  for (char32_t lacking : {U'码', U'𠀀', U'\xFFFD', U'\xE4', char32_t{0xF849}}) EXPECT_FALSE(AppendBig5(lacking, out));
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace hc
