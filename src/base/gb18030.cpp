/*
 * Converts one character at a time between GB18030 bytes and code points. Decoding looks a
 * two-byte code up directly in a table; a four-byte code becomes a linear index, resolved by
 * binary search among runs, or by plain arithmetic for code points above U+FFFF. The other
 * direction uses reverse tables built from the same data on first use, and encoding tries the
 * two-byte code before the four-byte one.
 */
#include "base/gb18030.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace hc {

namespace {

#include "base/gb18030_tables.inc"

// Four-byte codes from 0x90308130 on are the planes above the first, in order.
constexpr uint32_t kFirstSupplementaryIndex = (0x90 - 0x81) * 12600;

// Reads the bytes as digits of radix 126, 10, 126 and 10, the caller having checked their ranges:
// 84 31 A4 37 gives 3 * 12600 + 1 * 1260 + 35 * 10 + 7 = 39417.
uint32_t FourByteIndex(const unsigned char* b) {
  return (b[0] - 0x81u) * 12600u + (b[1] - 0x30u) * 1260u + (b[2] - 0x81u) * 10u + (b[3] - 0x30u);
}

void AppendFourByte(uint32_t index, std::string& out) {
  const char bytes[4] = {static_cast<char>(0x81 + index / 12600), static_cast<char>(0x30 + index / 1260 % 10),
                         static_cast<char>(0x81 + index / 10 % 126), static_cast<char>(0x30 + index % 10)};
  out.append(bytes, 4);
}

// The way back: code point to two-byte code, and the four-byte runs by code
// point. Built once from the tables above.
struct Reverse {
  std::vector<uint16_t> bmpTwoByte = std::vector<uint16_t>(0x10000, 0);  // 0: none
  std::vector<std::pair<uint32_t, uint16_t>> higherTwoByte;              // sorted by code point
  std::vector<FourByteRun> runsByCodePoint;

  Reverse() {
    for (uint32_t i = 0; i < 126 * 190; ++i) {
      const uint32_t cp = kTwoByte[i];
      if (cp == 0) continue;
      const uint32_t trail = i % 190;
      // Trail bytes run from 0x40 to 0xFE without 0x7F, so positions from 63 on shift by one: 62
      // gives 0x7E, 63 gives 0x80.
      const uint16_t code = static_cast<uint16_t>((0x81 + i / 190) << 8 | (trail + (trail < 0x3F ? 0x40 : 0x41)));
      if (cp < 0x10000) {
        // Where two codes share a character, the lower one is kept.
        if (bmpTwoByte[cp] == 0) bmpTwoByte[cp] = code;
      } else {
        higherTwoByte.emplace_back(cp, code);
      }
    }
    // TwoByteCode searches for the pair of code point and 0, which needs this order.
    std::sort(higherTwoByte.begin(), higherTwoByte.end());
    runsByCodePoint.assign(std::begin(kFourByteRuns), std::end(kFourByteRuns));
    std::sort(runsByCodePoint.begin(), runsByCodePoint.end(),
              [](const FourByteRun& a, const FourByteRun& b) { return a.codePoint < b.codePoint; });
  }
};

const Reverse& ReverseTables() {
  static const Reverse reverse;
  return reverse;
}

}  // namespace

size_t DecodeGb18030(const unsigned char* b, size_t n, char32_t& codePoint) {
  if (b[0] < 0x80) {
    codePoint = b[0];
    return 1;
  }
  if (b[0] == 0x80 || b[0] == 0xFF || n < 2) return 0;
  if (b[1] >= 0x40 && b[1] <= 0xFE && b[1] != 0x7F) {
    // The last term closes the gap at 0x7F: trail 0x80 gives 64 - 1 = 63.
    const uint32_t cp = kTwoByte[(b[0] - 0x81u) * 190u + (b[1] - 0x40u) - (b[1] > 0x7F)];
    if (cp == 0) return 0;
    codePoint = cp;
    return 2;
  }
  // The length is tested first, so b[2] and b[3] are read only when present.
  if (n < 4 || b[1] < 0x30 || b[1] > 0x39 || b[2] < 0x81 || b[2] > 0xFE || b[3] < 0x30 || b[3] > 0x39) return 0;
  const uint32_t index = FourByteIndex(b);
  if (index >= kFirstSupplementaryIndex) {
    const uint32_t cp = 0x10000 + (index - kFirstSupplementaryIndex);
    if (cp > 0x10FFFF) return 0;
    codePoint = cp;
    return 4;
  }
  // The last run that starts at or before the index.
  const FourByteRun* run = std::upper_bound(std::begin(kFourByteRuns), std::end(kFourByteRuns), index,
                                            [](uint32_t i, const FourByteRun& r) { return i < r.index; });
  if (run == std::begin(kFourByteRuns)) return 0;
  --run;
  // The index falls in a gap after the run, which stands for no character.
  if (index >= run->index + run->length) return 0;
  codePoint = run->codePoint + (index - run->index);
  return 4;
}

namespace {

// The two-byte code of `cp`, 0 for none.
uint16_t TwoByteCode(uint32_t cp) {
  const Reverse& reverse = ReverseTables();
  if (cp < 0x10000) return reverse.bmpTwoByte[cp];
  auto it = std::lower_bound(reverse.higherTwoByte.begin(), reverse.higherTwoByte.end(),
                             std::pair<uint32_t, uint16_t>{cp, 0});
  return it != reverse.higherTwoByte.end() && it->first == cp ? it->second : 0;
}

}  // namespace

bool GbkHolds(char32_t codePoint) {
  if (codePoint < 0x80) return true;
  if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) return false;
  const uint16_t code = TwoByteCode(codePoint);
  // binary_search needs kNotGbk in ascending order.
  return code != 0 && !std::binary_search(std::begin(kNotGbk), std::end(kNotGbk), code);
}

bool AppendGb18030(char32_t codePoint, std::string& out) {
  const uint32_t cp = codePoint;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
    return true;
  }
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
  const uint16_t code = TwoByteCode(cp);
  if (code != 0) {
    out.push_back(static_cast<char>(code >> 8));
    out.push_back(static_cast<char>(code & 0xFF));
    return true;
  }
  if (cp >= 0x10000) {
    AppendFourByte(kFirstSupplementaryIndex + (cp - 0x10000), out);
    return true;
  }
  // Here the character is below U+10000 and has no two-byte code; the runs are searched by code
  // point, mirroring the search by index in DecodeGb18030.
  const auto& runs = ReverseTables().runsByCodePoint;
  auto run =
      std::upper_bound(runs.begin(), runs.end(), cp, [](uint32_t c, const FourByteRun& r) { return c < r.codePoint; });
  if (run == runs.begin()) return false;
  --run;
  if (cp >= run->codePoint + run->length) return false;
  AppendFourByte(run->index + (cp - run->codePoint), out);
  return true;
}

}  // namespace hc
