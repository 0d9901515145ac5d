#pragma once
// Text enters and leaves the program through files here. Inside, all text is
// UTF-8; files are written as GB18030 (byte-identical to GBK for every GBK
// character), Big5 (Windows' code page 950) or UTF-8.
//
// The reading rule, for attribute files and formula files alike:
//   - a UTF-16 byte-order mark (FF FE or FE FF): UTF-16, little or big endian;
//   - a UTF-8 byte-order mark (EF BB BF): UTF-8;
//   - where the user named the file's encoding: that encoding;
//   - no mark, every byte valid UTF-8, and at least as many characters of
//     three or four bytes as of two: UTF-8 (what editors on Linux write:
//     Chinese in UTF-8 is three bytes a character);
//   - anything else: GB18030, or Big5 where the system's ANSI code page is
//     950 (Traditional Chinese). GBK text that happens to be valid UTF-8 reads
//     as UTF-8 characters of two bytes (U+0080 … U+07FF: Latin, Greek,
//     Cyrillic letters), never as Chinese, so such a text stays GBK; Big5 the
//     same. Nothing tells GB18030 from Big5 (almost every Big5 text is valid
//     GB18030: 測試 reads as 代刚): the system's code page, or the user, says.
// A zero byte (in UTF-16 a zero code unit) ends the text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hc {

// The UTF-8 byte-order mark. The program writes it only in front of a UTF-8
// file whose text starts with U+FEFF, which would otherwise be read as one.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// What the program writes.
enum class FileEncoding { Gb18030, Big5, Utf8 };

// How a file's bytes are read.
enum class SourceEncoding { Gb18030, Big5, Utf8, Utf16Le, Utf16Be };

// The encoding a file written in `encoding` is read in.
SourceEncoding SourceOf(FileEncoding encoding);

// "gb18030", "big5" or "utf-8" (also "gbk", "cp950", "utf8"), in any case;
// InputError otherwise.
FileEncoding ParseEncodingName(std::string_view name);
// The encoding's name in messages: "GB18030", "Big5", "UTF-8".
std::string_view EncodingName(FileEncoding encoding);

// How the reading rule reads a file without a byte-order mark: its last
// step, and whether the user named the encoding.
struct ReadingRule {
  // GB18030, or Big5 (ReadingRuleFor). Where `named`, the encoding the user
  // said the file is in (GB18030, Big5 or UTF-8), read without a guess: only
  // a byte-order mark still decides otherwise.
  SourceEncoding legacy = SourceEncoding::Gb18030;
  bool named = false;
  bool operator==(const ReadingRule&) const = default;
};

// The rule for a file the user says is in `encoding`.
ReadingRule NamedEncoding(FileEncoding encoding);

// For the system's ANSI code page (platform::AnsiCodePage()): 950 (Big5,
// Traditional Chinese) reads Big5 in the last step and saves Big5; every
// other code page (936 and 54936 included) GB18030.
ReadingRule ReadingRuleFor(unsigned codePage);
FileEncoding SaveEncodingFor(unsigned codePage);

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
DetectedText DetectEncoding(std::string_view bytes, const ReadingRule& rule = {});

// What a text without a byte-order mark looks like as UTF-8, gathered a
// piece at a time (a piece ends on a whole character).
struct Utf8Tally {
  bool valid = true;
  uint64_t twoByte = 0;  // characters U+0080 … U+07FF
  uint64_t longer = 0;   // characters from U+0800 on
  void Add(std::string_view piece);
  // The reading rule's choice for a text without a byte-order mark.
  SourceEncoding Encoding(const ReadingRule& rule = {}) const {
    if (rule.named) return rule.legacy;
    return valid && longer + twoByte > 0 && longer >= twoByte ? SourceEncoding::Utf8 : rule.legacy;
  }
};

// Appends `body`, read in `encoding`, to `out` as UTF-8. Each byte (UTF-16:
// each code unit) that does not decode gives U+FFFD and the reading goes on,
// so `out` only ever receives valid UTF-8: surrogates and code points above
// U+10FFFF in a UTF-8 text are bytes that do not decode.
void AppendDecoded(std::string_view body, SourceEncoding encoding, std::string& out);

// A whole file's bytes as UTF-8, by the reading rule.
std::string DecodeFileText(std::string_view bytes, const ReadingRule& rule = {});

// A character that the encoding text is written in cannot hold (Big5 holds
// some 13,700 characters). Saves look for one before they write a byte
// (SaveCharacters), so this only stops a caller that did not.
class NotInEncoding : public std::runtime_error {
 public:
  NotInEncoding(char32_t character, FileEncoding encoding);
  char32_t character() const { return character_; }

 private:
  char32_t character_;
};

// Why a text cannot be written in `encoding`: "“𠀀”（U+20000）无法用 Big5
// 表示（可改用 UTF-8）", for the messages that name the file.
std::string NotInEncodingText(char32_t character, FileEncoding encoding);

// Characters for a message: "“€”、“𠀀”".
std::string QuotedCharacters(const std::vector<char32_t>& characters);

// UTF-8 text as file bytes in the given encoding (no byte-order mark),
// appended to `out`; bytes of `utf8` that are not valid UTF-8 give U+FFFD.
// GB18030 and UTF-8 hold every character. Big5 does not: NotInEncoding for
// the first character it lacks (U+FFFD among them), `out` then holding the
// bytes before it. Never a "?" in place of a character.
void AppendEncoded(std::string_view utf8, FileEncoding encoding, std::string& out);
std::string EncodeFileText(std::string_view utf8, FileEncoding encoding);
// The same for text shown rather than saved (what the command-line tool
// prints to a file or a pipe): a character the encoding lacks becomes "?",
// as Windows' own conversion writes it.
std::string EncodeShownText(std::string_view utf8, FileEncoding encoding);

// What a save's text holds that its encoding or that encoding's other
// readers lack, gathered before a byte of it is written.
class SaveCharacters {
 public:
  explicit SaveCharacters(FileEncoding encoding) : encoding_(encoding) {}
  // Text (UTF-8; bytes that are not valid UTF-8 stand for U+FFFD).
  void Add(std::string_view utf8);
  // A line's bytes as read in `from` (GB18030, Big5 or UTF-8), which the
  // save converts, or keeps as they are where it writes the encoding they
  // were read in (ImportedLines::AppendFileBytes): such bytes are never
  // missing, whatever they hold.
  void AddRaw(std::string_view raw, SourceEncoding from);
  // Written as Big5: the first character Big5 cannot hold; the save is then
  // refused. Written as GB18030 or UTF-8: never.
  const std::optional<char32_t>& missing() const { return missing_; }
  // Written as GB18030: the characters that GBK readers (Notepad on
  // Simplified Chinese Windows, code page 936) show as boxes or "?" (the
  // euro sign, 𠀀, ä: gb18030.h GbkHolds), each once, the first kShown of
  // them in the order they come; UTF-8 shows them everywhere.
  static constexpr size_t kShown = 10;
  const std::vector<char32_t>& notGbk() const { return notGbk_; }
  // Nothing more to learn: the rest need not be added.
  bool Done() const;

 private:
  void Check(char32_t c);
  FileEncoding encoding_;
  std::optional<char32_t> missing_;
  std::vector<char32_t> notGbk_;
  std::string scratch_;
};

// True when `bytes` is valid UTF-8: no overlong form, no surrogate, nothing
// above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

}  // namespace hc
