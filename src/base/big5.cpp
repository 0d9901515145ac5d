/*
 * Converts single characters between Big5 bytes and code points. Decoding indexes the two-byte
 * table by lead and trail byte; encoding looks the code point up in a reverse array built from the
 * same tables on first use and only read afterwards.
 */
#include "base/big5.h"

#include <array>
#include <cstdint>
#include <vector>

namespace hc {

namespace {

// The field order depends on the table: code point then code in kBig5Written, byte then code point
// in kBig5OneByte.
struct Big5Pair {
  uint16_t first, second;
};

#include "base/big5_tables.inc"

constexpr unsigned kBig5Trails = 157;

// The index of each trail byte among the 157, -1 for a byte that is none.
constexpr auto kBig5TrailIndex = [] {
  std::array<int16_t, 256> index{};
  for (int b = 0; b < 256; ++b)
    index[b] = b >= 0x40 && b <= 0x7E ? b - 0x40 : b >= 0xA1 && b <= 0xFE ? 63 + (b - 0xA1) : -1;
  return index;
}();

// Code point to code (a byte alone below 0x100), 0 for none. Built once from
// the tables above.
struct Big5Reverse {
  std::vector<uint16_t> code = std::vector<uint16_t>(0x10000, 0);
  Big5Reverse() {
    // The lowest code wins where several read as one code point. For i = 220, t is 63 and the lead
    // 0x82, giving 0x82A1.
    for (uint32_t i = 0; i < 126 * kBig5Trails; ++i) {
      const uint16_t cp = kBig5TwoByte[i];
      const uint32_t t = i % kBig5Trails;
      if (cp != 0 && code[cp] == 0)
        code[cp] = static_cast<uint16_t>((0x81 + i / kBig5Trails) << 8 | (t < 63 ? 0x40 + t : 0xA1 + (t - 63)));
    }
    // These two overwrite what the loop chose, so they must follow it.
    for (const Big5Pair& w : kBig5Written) code[w.first] = w.second;
    for (const Big5Pair& b : kBig5OneByte) code[b.second] = b.first;
  }
};

const Big5Reverse& Big5ReverseTable() {
  static const Big5Reverse reverse;
  return reverse;
}

}  // namespace

size_t DecodeBig5(const unsigned char* b, size_t n, char32_t& codePoint) {
  if (b[0] < 0x80) {
    codePoint = b[0];
    return 1;
  }
  if (b[0] >= 0x81 && b[0] <= 0xFE) {
    const int t = n >= 2 ? kBig5TrailIndex[b[1]] : -1;
    // A4 40 reads entry 35 * 157 + 0 = 5495.
    const uint16_t cp = t >= 0 ? kBig5TwoByte[(b[0] - 0x81u) * kBig5Trails + static_cast<unsigned>(t)] : 0;
    if (cp == 0) return 0;
    codePoint = cp;
    return 2;
  }
  // Only 0x80 and 0xFF get this far.
  for (const Big5Pair& one : kBig5OneByte)
    if (b[0] == one.first) {
      codePoint = one.second;
      return 1;
    }
  return 0;
}

bool AppendBig5(char32_t codePoint, std::string& out) {
  const uint32_t cp = codePoint;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
    return true;
  }
  if (cp > 0xFFFF) return false;
  const uint16_t code = Big5ReverseTable().code[cp];
  if (code == 0) return false;
  if (code > 0xFF) out.push_back(static_cast<char>(code >> 8));
  out.push_back(static_cast<char>(code & 0xFF));
  return true;
}

}  // namespace hc
