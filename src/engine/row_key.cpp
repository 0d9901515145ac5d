#include "engine/row_key.h"

#include <cstring>

namespace hc {

int Leb128Bytes(uint64_t value) {
  int bytes = 1;
  while (value >= 0x80) {
    value >>= 7;
    ++bytes;
  }
  return bytes;
}

size_t EncodeRowKey(const int32_t* sorted, uint32_t len, uint8_t* out) {
  uint8_t* p = out;
  uint32_t previous = 0;
  for (uint32_t k = 0; k < len; ++k) {
    p = PutLeb128(static_cast<uint32_t>(sorted[k]) - previous, p);
    previous = static_cast<uint32_t>(sorted[k]);
  }
  std::memset(p, 0, 8);
  return static_cast<size_t>(p - out);
}

size_t EncodeRowKeyByCounting(const int32_t* draws, uint32_t len, uint32_t n, uint32_t* counts, uint8_t* out) {
  for (uint32_t i = 0; i < len; ++i) ++counts[draws[i]];
  std::memset(out, 0, static_cast<size_t>(len) + 8);
  uint8_t* p = out;
  uint32_t previous = 0;
  for (uint32_t v = 0; v < n; ++v) {
    const uint32_t c = counts[v];
    counts[v] = 0;
    // The difference to the previous item, then c - 1 zeros (already there);
    // an item not drawn writes nothing that stays.
    *p = static_cast<uint8_t>(v - previous);
    p += c;
    previous = c != 0 ? v : previous;
  }
  std::memset(p, 0, 8);
  return static_cast<size_t>(p - out);
}

// The length goes in last: mixed in first, it cancels against the first word
// for keys such as 2,1,0,... (23 bytes) and 0,1,0,... (21 bytes).
uint64_t HashRowKey(const uint8_t* key, size_t len) {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  for (size_t i = 0; i < len; i += 8) {
    uint64_t word;
    std::memcpy(&word, key + i, 8);
    h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
  }
  h = (h ^ len) * 0x94D049BB133111EBull;
  h ^= h >> 32;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 29;
  return h;
}

}  // namespace hc
