// Writes src/base/big5_tables.inc: Big5 as Windows reads and writes it (code
// page 950), from the C library's CP950 converter (iconv), so that the
// program's own converter needs no iconv and gives the same bytes on every
// system. Run on Linux after a C library update:
//   g++ -std=c++20 -O2 tools/gen_big5_tables.cpp -o /tmp/gen && /tmp/gen > src/base/big5_tables.inc
// tests/base/big5_test.cpp compares the converter with iconv on every code
// point and every one- and two-byte sequence; under Wine (code page 950) the
// Windows build's test compares it with the system's own converter.
//
// The C library's CP950 is Windows' table (the euro sign at A3E1, the seven
// characters and the box drawing of F9D6-F9FE, C6A1-C8FE read as private-use
// characters) with two differences, completed here as Windows has them:
// - the user-defined area: Windows reads every code of it as a private-use
//   character, the blocks FA40-FEFE, 8E40-A0FE, 8140-8DFE and C6A1-C8FE in
//   that order from U+E000 on, 157 codes a lead byte (trail bytes 40-7E and
//   A1-FE). The C library reads only the last block (C6A1 is U+F6B1), which
//   the generator checks against this order; the other blocks are given it.
// - four box-drawing characters that two codes read as (A2A4 and F9F9 are
//   both U+2550): Windows writes the F9 code, the C library the A2 one. For
//   the other characters read from two codes both write the same code.
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include "iconv_one.h"

namespace {

constexpr int kTrails = 157;  // 40-7E, A1-FE
int TrailByte(int index) { return index < 63 ? 0x40 + index : 0xA1 + (index - 63); }

// Windows' box-drawing choices among two codes (see above).
constexpr struct {
  uint32_t codePoint;
  uint16_t code;
} kWindowsWrites[] = {{0x2550, 0xF9F9}, {0x255E, 0xF9E9}, {0x2561, 0xF9EB}, {0x256A, 0xF9EA}};

}  // namespace

int main() {
  iconv_t cd = iconv_open("UTF-32LE", "CP950");
  iconv_t encoder = iconv_open("CP950", "UTF-32LE");
  if (cd == reinterpret_cast<iconv_t>(-1) || encoder == reinterpret_cast<iconv_t>(-1)) return 1;

  // Bytes alone: ASCII, and whatever else the C library reads alone.
  std::vector<std::pair<int, long>> oneByte;
  for (int b = 0x80; b <= 0xFF; ++b) {
    const unsigned char byte = static_cast<unsigned char>(b);
    if (const long cp = DecodeOne(cd, &byte, 1); cp >= 0) oneByte.emplace_back(b, cp);
  }

  // Two-byte codes: lead 0x81-0xFE; nothing outside the trail bytes above.
  std::vector<long> twoByte(126 * kTrails, -1);
  for (int lead = 0x81; lead <= 0xFE; ++lead)
    for (int trail = 0x00; trail <= 0xFF; ++trail) {
      const unsigned char b[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
      const long cp = DecodeOne(cd, b, 2);
      const bool inRange = (trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE);
      if (!inRange) {
        if (cp >= 0) {
          std::fprintf(stderr, "%02X%02X reads as U+%04lX outside the trail bytes\n", lead, trail, cp);
          return 1;
        }
        continue;
      }
      if (cp > 0xFFFF) {
        std::fprintf(stderr, "%02X%02X reads as U+%lX above U+FFFF\n", lead, trail, cp);
        return 1;
      }
      twoByte[(lead - 0x81) * kTrails + (trail < 0x80 ? trail - 0x40 : 63 + trail - 0xA1)] = cp;
    }

  // The user-defined area in Windows' order.
  const struct {
    int firstLead, lastLead, firstTrailIndex;
  } blocks[] = {{0xFA, 0xFE, 0}, {0x8E, 0xA0, 0}, {0x81, 0x8D, 0}, {0xC6, 0xC8, 63}};
  long next = 0xE000;
  size_t given = 0, agreed = 0;
  for (const auto& block : blocks)
    for (int lead = block.firstLead; lead <= block.lastLead; ++lead)
      for (int t = lead == block.firstLead ? block.firstTrailIndex : 0; t < kTrails; ++t, ++next) {
        long& cp = twoByte[(lead - 0x81) * kTrails + t];
        if (cp < 0) {
          cp = next;
          ++given;
        } else if (cp == next) {
          ++agreed;
        } else {
          std::fprintf(stderr, "%02X%02X reads as U+%04lX, not U+%04lX\n", lead, TrailByte(t), cp, next);
          return 1;
        }
      }
  if (next != 0xF849 || agreed == 0) {
    std::fprintf(stderr, "the user-defined area ends at U+%04lX, %zu codes as the C library reads them\n", next,
                 agreed);
    return 1;
  }

  // Characters that two codes read as: the code the C library writes, or
  // Windows' choice.
  std::map<long, std::vector<uint16_t>> codesOf;
  for (size_t i = 0; i < twoByte.size(); ++i)
    if (twoByte[i] >= 0)
      codesOf[twoByte[i]].push_back(static_cast<uint16_t>((0x81 + i / kTrails) << 8 | TrailByte(i % kTrails)));
  std::vector<std::pair<long, uint16_t>> written;
  for (const auto& [cp, codes] : codesOf) {
    if (codes.size() == 1) continue;
    const std::vector<unsigned char> bytes = EncodeOne(encoder, static_cast<uint32_t>(cp));
    if (bytes.size() != 2) {
      std::fprintf(stderr, "U+%04lX is read from %zu codes but not written as two bytes\n", cp, codes.size());
      return 1;
    }
    uint16_t code = static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
    for (const auto& w : kWindowsWrites)
      if (w.codePoint == static_cast<uint32_t>(cp)) code = w.code;
    written.emplace_back(cp, code);
  }

  std::printf("// Generated by tools/gen_big5_tables.cpp from the C library's CP950\n");
  std::printf("// converter, with Windows' user-defined area. Do not edit.\n\n");
  std::printf("// Bytes from 0x80 on that are a character alone.\n");
  std::printf("static const Big5Pair kBig5OneByte[] = {");
  for (size_t i = 0; i < oneByte.size(); ++i)
    std::printf("%s{0x%02X, 0x%04lX}", i ? ", " : "", oneByte[i].first, oneByte[i].second);
  std::printf("};\n\n");
  std::printf("// The code point of each two-byte code, (lead - 0x81) * 157 + trail index\n");
  std::printf("// (trail 0x40-0x7E: 0-62, 0xA1-0xFE: 63-156); 0 where there is none.\n");
  std::printf("static const uint16_t kBig5TwoByte[126 * 157] = {");
  for (size_t i = 0; i < twoByte.size(); ++i)
    std::printf("%s0x%04lX,", i % 10 == 0 ? "\n    " : " ", twoByte[i] < 0 ? 0 : twoByte[i]);
  std::printf("\n};\n\n");
  std::printf("// Characters two codes read as: {code point, the code written}.\n");
  std::printf("static const Big5Pair kBig5Written[] = {\n");
  for (const auto& [cp, code] : written) std::printf("    {0x%04lX, 0x%04X},\n", cp, code);
  std::printf("};\n");
  std::fprintf(stderr, "%zu codes of the user-defined area given their characters, %zu characters of two codes\n",
               given, written.size());
  iconv_close(cd);
  iconv_close(encoder);
  return 0;
}
