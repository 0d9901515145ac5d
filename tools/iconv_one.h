#pragma once
// What the generators of the program's tables ask the C library's converter:
// the code point of one byte sequence, and the bytes of one code point.
#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <vector>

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

// The bytes `cd` (a converter from UTF-32LE) writes for `cp`, empty when it
// refuses it.
inline std::vector<unsigned char> EncodeOne(iconv_t cd, uint32_t cp) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = reinterpret_cast<char*>(&cp);
  size_t inLeft = 4;
  unsigned char out[8];
  char* o = reinterpret_cast<char*>(out);
  size_t outLeft = sizeof out;
  if (iconv(cd, &in, &inLeft, &o, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) return {};
  return std::vector<unsigned char>(out, out + (sizeof out - outLeft));
}
