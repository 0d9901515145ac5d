#pragma once
// The row codec: a row's sorted item indices as the difference of each from
// the one before (the first from 0), each difference in LEB128 (7 bits a
// byte, the high bit set on every byte but the last). These bytes are what a
// generated table stores and what the run compares and hashes: equal keys are
// exactly equal index forms.
#include <cstddef>
#include <cstdint>

namespace hc {

// The bytes one LEB128 number takes.
int Leb128Bytes(uint64_t value);

// Writes `value` in LEB128 at p; returns the byte after it.
inline uint8_t* PutLeb128(uint32_t value, uint8_t* p) {
  while (value >= 0x80) {
    *p++ = static_cast<uint8_t>(value | 0x80);
    value >>= 7;
  }
  *p++ = static_cast<uint8_t>(value);
  return p;
}

// Calls f(index) for every index of one row's key bytes [p, end), ascending.
template <class F>
inline void ForEachIndex(const uint8_t* p, const uint8_t* end, F&& f) {
  uint32_t value = 0;
  while (p < end) {
    uint32_t delta = 0;
    int shift = 0;
    uint8_t b;
    do {
      b = *p++;
      delta |= static_cast<uint32_t>(b & 0x7f) << shift;
      shift += 7;
    } while (b & 0x80);
    value += delta;
    f(value);
  }
}

// The room a key of `len` indices needs in the buffers below: 5 bytes an
// index at most, and 8 zero bytes after the key for the hash.
constexpr size_t RowKeyRoom(size_t len) { return 5 * len + 8; }

// Writes the key of sorted[0 .. len) to out, followed by 8 zero bytes (room:
// RowKeyRoom(len)); returns the key's length.
size_t EncodeRowKey(const int32_t* sorted, uint32_t len, uint8_t* out);

// The same key straight from unsorted draws below n when every index fits in
// one byte (n ≤ 128): counting the draws of each item sorts them. counts[0 ..
// n) must be zero, and is left zero.
size_t EncodeRowKeyByCounting(const int32_t* draws, uint32_t len, uint32_t n, uint32_t* counts, uint8_t* out);

// Hashes key[0 .. len) a word at a time; the 8 zero bytes after the key fill
// the last word.
uint64_t HashRowKey(const uint8_t* key, size_t len);

}  // namespace hc
