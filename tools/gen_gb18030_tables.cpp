// Writes src/base/gb18030_tables.inc from the C library's GB18030 converter
// (iconv), so that the program's own converter needs no iconv and converts
// the same way on every system. Run on Linux after a C library update:
//   g++ -std=c++20 -O2 tools/gen_gb18030_tables.cpp -o /tmp/gen && /tmp/gen > src/base/gb18030_tables.inc
// tests/base/gb18030_test.cpp compares the converter with iconv on every
// code point and every one-, two- and four-byte sequence.
//
// One deliberate difference: the C library follows the 2022 edition of
// GB18030 for 18 two-byte codes (A6D9 is U+FE10, FE59 is U+9FB4, ...) but
// leaves the private-use characters those codes held before without any
// bytes, and reads six more codes (FE51, FE52, FE53, FE6C, FE76, FE91) as
// characters above U+FFFF that have four-byte codes of their own. Text with
// such a character (from a UTF-8 or UTF-16 file) could not be written as
// GB18030 and read back. The tables below complete the 2022 edition: each of
// the 18 private-use characters takes the four-byte code its standard
// character had before (U+E78D is 84 31 82 36), and the six two-byte codes
// read as their private-use characters again (FE51 is U+E816, as Windows reads
// it), the characters above U+FFFF keeping their four-byte codes. Nothing
// here is typed by hand: the pairs come from the C library's own tables.
//
// Beside them, the two-byte codes that GBK readers show otherwise: GB18030
// gave them characters (the euro sign A2E3, vertical forms, radicals) where
// GBK (Windows' code page 936, as the C library's GBK converter reads it; the
// two agree on every such code) has a private-use character or nothing.
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "iconv_one.h"

namespace {

struct Run {
  long index, codePoint, length;
};

// The four-byte index that `cp` would have between the runs around it, when
// both agree on it and nothing reads there; -1 otherwise. (Four-byte codes
// count the characters without two-byte codes in order, so a character that
// moved to a two-byte code leaves a hole where the count says it was.)
long FourByteHole(const std::vector<Run>& runs, long cp) {
  for (size_t r = 0; r + 1 < runs.size(); ++r) {
    const Run& before = runs[r];
    const Run& after = runs[r + 1];
    if (cp < before.codePoint + before.length || cp >= after.codePoint) continue;
    const long index = before.index + (cp - before.codePoint);
    if (index >= before.index + before.length && index < after.index && after.index - index == after.codePoint - cp)
      return index;
  }
  return -1;
}

}  // namespace

int main() {
  iconv_t cd = iconv_open("UTF-32LE", "GB18030");
  iconv_t encoder = iconv_open("GB18030", "UTF-32LE");
  if (cd == reinterpret_cast<iconv_t>(-1) || encoder == reinterpret_cast<iconv_t>(-1)) return 1;

  // Two-byte codes: lead 0x81-0xFE, trail 0x40-0x7E or 0x80-0xFE, 190 a lead.
  std::vector<long> twoByte;
  for (int lead = 0x81; lead <= 0xFE; ++lead)
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      const unsigned char b[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
      twoByte.push_back(DecodeOne(cd, b, 2));
    }

  // Four-byte codes of the first plane: runs of consecutive linear indices
  // that map to consecutive code points.
  std::vector<Run> runs;
  for (long index = 0; index < (0x90 - 0x81) * 12600L; ++index) {
    const unsigned char b[4] = {
        static_cast<unsigned char>(0x81 + index / 12600), static_cast<unsigned char>(0x30 + index / 1260 % 10),
        static_cast<unsigned char>(0x81 + index / 10 % 126), static_cast<unsigned char>(0x30 + index % 10)};
    const long cp = DecodeOne(cd, b, 4);
    if (cp < 0) continue;
    if (!runs.empty() && index == runs.back().index + runs.back().length &&
        cp == runs.back().codePoint + runs.back().length) {
      ++runs.back().length;
      continue;
    }
    runs.push_back({index, cp, 1});
  }

  // The private-use characters without bytes, in order.
  std::vector<long> homeless;
  for (uint32_t cp = 0xE000; cp <= 0xF8FF; ++cp)
    if (EncodeOne(encoder, cp).empty()) homeless.push_back(cp);
  // The two-byte codes that held them, in order: those read as a character
  // above U+FFFF, and those read as a character whose four-byte code (inside
  // a run, where the run's count says it should be) reads as nothing.
  struct Moved {
    size_t code;
    long fourByteIndex;  // -1: the two-byte code takes the character back
  };
  std::vector<Moved> moved;
  for (size_t i = 0; i < twoByte.size(); ++i) {
    const long cp = twoByte[i];
    if (cp > 0xFFFF) {
      moved.push_back({i, -1});
      continue;
    }
    if (cp < 0x80) continue;
    const long hole = FourByteHole(runs, cp);
    if (hole >= 0) moved.push_back({i, hole});
  }
  if (moved.size() != homeless.size()) {
    std::fprintf(stderr, "%zu private-use characters without bytes, %zu codes that held them\n", homeless.size(),
                 moved.size());
    return 1;
  }
  for (size_t k = 0; k < moved.size(); ++k) {
    if (moved[k].fourByteIndex < 0)
      twoByte[moved[k].code] = homeless[k];
    else
      runs.push_back({moved[k].fourByteIndex, homeless[k], 1});
  }
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.index < b.index; });

  // Two-byte codes GBK reads as another character or as none, private-use
  // characters aside (a GBK reader shows those as GB18030 does).
  iconv_t gbk = iconv_open("UTF-32LE", "GBK");
  if (gbk == reinterpret_cast<iconv_t>(-1)) return 1;
  std::vector<unsigned> notGbk;
  for (size_t i = 0; i < twoByte.size(); ++i) {
    const long cp = twoByte[i];
    if (cp < 0x80 || (cp >= 0xE000 && cp <= 0xF8FF)) continue;
    const unsigned trail = static_cast<unsigned>(i % 190);
    const unsigned code = (0x81 + static_cast<unsigned>(i / 190)) << 8 | (trail + (trail < 0x3F ? 0x40 : 0x41));
    const unsigned char b[2] = {static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code)};
    if (DecodeOne(gbk, b, 2) != cp) notGbk.push_back(code);
  }
  iconv_close(gbk);

  std::printf("// Generated by tools/gen_gb18030_tables.cpp from the C library's GB18030\n");
  std::printf("// converter. Do not edit.\n\n");
  std::printf("// The code point of each two-byte code, (lead - 0x81) * 190 + trail index;\n");
  std::printf("// 0 where the C library decodes none.\n");
  std::printf("static const uint32_t kTwoByte[126 * 190] = {");
  for (size_t i = 0; i < twoByte.size(); ++i)
    std::printf("%s0x%04lX,", i % 10 == 0 ? "\n    " : " ", twoByte[i] < 0 ? 0 : twoByte[i]);
  std::printf("\n};\n\n");
  std::printf("// Four-byte codes below 0x90308130: runs of linear indices (b1 - 0x81) * 12600 +\n");
  std::printf("// (b2 - 0x30) * 1260 + (b3 - 0x81) * 10 + (b4 - 0x30) that map to consecutive\n");
  std::printf("// code points: {first index, first code point, length}.\n");
  std::printf("struct FourByteRun {\n  uint32_t index, codePoint, length;\n};\n");
  std::printf("static const FourByteRun kFourByteRuns[] = {\n");
  for (const Run& run : runs) std::printf("    {%ld, 0x%04lX, %ld},\n", run.index, run.codePoint, run.length);
  std::printf("};\n\n");
  std::printf("// Two-byte codes whose character GBK readers (code page 936) do not show:\n");
  std::printf("// they read another character or none there.\n");
  std::printf("static const uint16_t kNotGbk[] = {");
  for (size_t i = 0; i < notGbk.size(); ++i) std::printf("%s0x%04X,", i % 10 == 0 ? "\n    " : " ", notGbk[i]);
  std::printf("\n};\n");
  std::fprintf(stderr, "%zu runs, %zu private-use characters given bytes, %zu two-byte codes outside GBK\n",
               runs.size(), homeless.size(), notGbk.size());
  iconv_close(cd);
  iconv_close(encoder);
  return 0;
}
