#pragma once
// Big5 as Windows reads and writes it (code page 950: the euro sign at A3E1,
// the seven characters and the box drawing of F9D6-F9FE, the user-defined
// area read as private-use characters), converted by the program's own
// tables (made from the C library's converter by tools/gen_big5_tables.cpp),
// so that every system reads and writes the same bytes. Big5 holds some
// 13,700 characters: about every Traditional Chinese character in use, far
// from every character.
#include <cstddef>
#include <string>

namespace hc {

// Decodes the character that starts at bytes[0] (n > 0 bytes available).
// Returns its length (1 or 2) and sets `codePoint`; returns 0 when no
// character starts there (a byte that is no character alone, a lead byte
// without a valid trail, one cut off by the end, or a code that maps to
// nothing).
size_t DecodeBig5(const unsigned char* bytes, size_t n, char32_t& codePoint);

// Appends the Big5 bytes of `codePoint`, the code Windows writes where two
// codes read as it. False (nothing appended) for a character Big5 does not
// hold.
bool AppendBig5(char32_t codePoint, std::string& out);

}  // namespace hc
