#pragma once
// Text enters and leaves the program through files here. Inside, all text is
// UTF-8; files are written as GB18030 (byte-identical to GBK for every GBK
// character) or, where asked, UTF-8.
//
// The reading rule, for attribute files and formula files alike:
//   - a UTF-16 byte-order mark (FF FE or FE FF): UTF-16, little or big endian;
//   - a UTF-8 byte-order mark (EF BB BF): UTF-8;
//   - no mark, every byte valid UTF-8, and at least as many characters of
//     three or four bytes as of two: UTF-8 (what editors on Linux write:
//     Chinese in UTF-8 is three bytes a character);
//   - anything else: GB18030. GBK text that happens to be valid UTF-8 reads
//     as UTF-8 characters of two bytes (U+0080 … U+07FF: Latin, Greek,
//     Cyrillic letters), never as Chinese, so such a text stays GBK.
// A zero byte (in UTF-16 a zero code unit) ends the text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hc {

// The UTF-8 byte-order mark. The program writes it only in front of a UTF-8
// file whose text starts with U+FEFF, which would otherwise be read as one.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// What the program writes.
enum class FileEncoding { Gb18030, Utf8 };

// How a file's bytes are read.
enum class SourceEncoding { Gb18030, Utf8, Utf16Le, Utf16Be };

// "gb18030" or "utf-8" (also "utf8", "gbk"); InputError otherwise.
FileEncoding ParseEncodingName(std::string_view name);

// Where a zero byte (in UTF-16 a zero code unit) ended a file's text: the
// line it stands on, from 1, and how many of the file's bytes follow it
// unread.
struct ZeroByte {
  uint64_t line = 0;
  uint64_t bytesAfter = 0;
  bool operator==(const ZeroByte&) const = default;
};

struct DetectedText {
  SourceEncoding encoding;
  // The text's bytes: after any byte-order mark, before the first zero byte
  // (zero code unit in UTF-16).
  std::string_view body;
  // Set when a zero byte ended the text before the end of the bytes.
  std::optional<ZeroByte> zeroByte;
};

// Applies the reading rule to a whole file's bytes.
DetectedText DetectEncoding(std::string_view bytes);

// What a text without a byte-order mark looks like as UTF-8, gathered a
// piece at a time (a piece ends on a whole character).
struct Utf8Tally {
  bool valid = true;
  uint64_t twoByte = 0;  // characters U+0080 … U+07FF
  uint64_t longer = 0;   // characters from U+0800 on
  void Add(std::string_view piece);
  // The reading rule's choice for a text without a byte-order mark.
  SourceEncoding Encoding() const {
    return valid && longer + twoByte > 0 && longer >= twoByte ? SourceEncoding::Utf8 : SourceEncoding::Gb18030;
  }
};

// Appends `body`, read in `encoding`, to `out` as UTF-8. Each byte (UTF-16:
// each code unit) that does not decode gives U+FFFD and the reading goes on,
// so `out` only ever receives valid UTF-8: surrogates and code points above
// U+10FFFF in a UTF-8 text are bytes that do not decode.
void AppendDecoded(std::string_view body, SourceEncoding encoding, std::string& out);

// A whole file's bytes as UTF-8, by the reading rule.
std::string DecodeFileText(std::string_view bytes);

// UTF-8 text as file bytes in the given encoding (no byte-order mark),
// appended to `out`. GB18030 holds every character; bytes of `utf8` that are
// not valid UTF-8 give U+FFFD.
void AppendEncoded(std::string_view utf8, FileEncoding encoding, std::string& out);
std::string EncodeFileText(std::string_view utf8, FileEncoding encoding);

// True when `bytes` is valid UTF-8: no overlong form, no surrogate, nothing
// above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

}  // namespace hc
