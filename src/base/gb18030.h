#pragma once
// GB18030, the encoding of formula and attribute files, converted by the
// program's own tables (made from the C library's converter by
// tools/gen_gb18030_tables.cpp), so that every system reads and writes the
// same bytes. GB18030 holds every Unicode character; for GBK characters its
// bytes are GBK's. The mapping is the 2022 edition's, also for the 24
// private-use characters the C library leaves without bytes (see the
// generator), so every character written reads back as itself.
#include <cstddef>
#include <string>

namespace hc {

// Decodes the character that starts at bytes[0] (n > 0 bytes available).
// Returns its length (1, 2 or 4) and sets `codePoint`; returns 0 when no
// character starts there (a lone 0x80 or 0xFF, a lead byte without a valid
// trail, a sequence cut off by the end, or a code that maps to nothing).
size_t DecodeGb18030(const unsigned char* bytes, size_t n, char32_t& codePoint);

// Appends the GB18030 bytes of `codePoint`. False (nothing appended) for a
// surrogate or a value above U+10FFFF, which are no characters.
bool AppendGb18030(char32_t codePoint, std::string& out);

// True when GBK readers (Windows' code page 936, Notepad on Simplified
// Chinese Windows) show the GB18030 bytes of `codePoint` as it: ASCII and the
// characters of two-byte codes, less 100 codes that GB18030 gave characters
// GBK lacks (the euro sign A2E3, vertical forms, radicals). A character of
// four bytes (𠀀, ä) is not GBK.
bool GbkHolds(char32_t codePoint);

}  // namespace hc
