#pragma once
// What the generators of the program's tables ask the C library's converter:
// the code point of one byte sequence.
#include <iconv.h>

#include <cstddef>
#include <cstdint>

// The code point of one sequence `cd` (a converter to UTF-32LE) reads from
// bytes[0, n), or -1 when it refuses them or reads other than one character.
inline long DecodeOne(iconv_t cd, const unsigned char* bytes, size_t n) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = reinterpret_cast<char*>(const_cast<unsigned char*>(bytes));
  size_t inLeft = n;
  uint32_t out[4];
  char* o = reinterpret_cast<char*>(out);
  size_t outLeft = sizeof out;
  if (iconv(cd, &in, &inLeft, &o, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 || outLeft != sizeof out - 4)
    return -1;
  return out[0];
}
