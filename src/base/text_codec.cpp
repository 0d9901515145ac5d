#include "base/text_codec.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/big5.h"
#include "base/errors.h"
#include "base/gb18030.h"
#include "base/translation.h"
#include "platform/code_page.h"

namespace hc {

namespace {

constexpr std::string_view kUtf8Bom = kUtf8ByteOrderMark;
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
// U+FFFD, the replacement character, in UTF-8 and in GB18030.
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";
constexpr std::string_view kReplacementGb18030 = "\x84\x31\xA4\x37";

// The length of the valid UTF-8 sequence at p (at most `left` bytes), 0 when
// none starts there.
size_t Utf8SequenceLength(const unsigned char* p, size_t left) {
  const unsigned char b = p[0];
  if (b < 0x80) return 1;
  auto cont = [&](size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
    return i < left && p[i] >= lo && p[i] <= hi;
  };
  if (b >= 0xC2 && b <= 0xDF) return cont(1) ? 2 : 0;
  if (b == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
  if (b == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;  // no surrogates
  if (b >= 0xE1 && b <= 0xEF) return cont(1) && cont(2) ? 3 : 0;
  if (b == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
  if (b >= 0xF1 && b <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
  if (b == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;  // up to U+10FFFF
  return 0;
}

// Skips ASCII eight bytes at a time; returns the index of the first byte at
// or after `i` that is not ASCII (or the size).
size_t SkipAscii(std::string_view s, size_t i) {
  const char* p = s.data();
  while (i + 8 <= s.size()) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    if (word & 0x8080808080808080ULL) break;
    i += 8;
  }
  while (i < s.size() && static_cast<unsigned char>(p[i]) < 0x80) ++i;
  return i;
}

}  // namespace

void Utf8Tally::Add(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  size_t i = 0;
  while (valid) {
    i = SkipAscii(s, i);
    if (i >= s.size()) return;
    const size_t n = Utf8SequenceLength(p + i, s.size() - i);
    if (n == 0) {
      valid = false;
      return;
    }
    (n == 2 ? twoByte : longer) += 1;
    i += n;
  }
}

namespace {

void AppendCodePoint(uint32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The one loop of every conversion here: runs of ASCII are copied as they
// are; at each other byte `step(p, left)` appends one character and returns
// its length, or returns 0, and then `replacement` stands for that byte and
// the conversion goes on with the next.
template <typename Step>
void AppendConverted(std::string_view s, std::string& out, std::string_view replacement, Step step) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  size_t i = 0;
  while (i < s.size()) {
    const size_t ascii = SkipAscii(s, i);
    out.append(s.data() + i, ascii - i);
    i = ascii;
    if (i >= s.size()) break;
    const size_t n = step(p + i, s.size() - i);
    if (n == 0) {
      out += replacement;
      ++i;
    } else {
      i += n;
    }
  }
}

// Valid sequences are copied, every other byte gives U+FFFD.
void AppendUtf8Checked(std::string_view s, std::string& out) {
  AppendConverted(s, out, kReplacementUtf8, [&](const unsigned char* p, size_t left) {
    const size_t n = Utf8SequenceLength(p, left);
    out.append(reinterpret_cast<const char*>(p), n);
    return n;
  });
}

void AppendUtf16(std::string_view s, bool bigEndian, std::string& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t units = s.size() / 2;
  auto unit = [&](size_t k) -> uint32_t {
    return bigEndian ? (p[2 * k] << 8 | p[2 * k + 1]) : (p[2 * k + 1] << 8 | p[2 * k]);
  };
  for (size_t k = 0; k < units; ++k) {
    const uint32_t u = unit(k);
    if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units && unit(k + 1) >= 0xDC00 && unit(k + 1) <= 0xDFFF) {
      AppendCodePoint(0x10000 + ((u - 0xD800) << 10) + (unit(k + 1) - 0xDC00), out);
      ++k;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      out += kReplacementUtf8;  // a surrogate without its partner
    } else {
      AppendCodePoint(u, out);
    }
  }
  if (s.size() % 2) out += kReplacementUtf8;  // half a code unit at the end
}

bool IsAscii(std::string_view s) { return SkipAscii(s, 0) == s.size(); }

// GB18030 or Big5 by its decoder (DecodeGb18030, DecodeBig5): each byte that
// starts no character gives U+FFFD.
template <size_t (*Decode)(const unsigned char*, size_t, char32_t&)>
void AppendLegacyDecoded(std::string_view s, std::string& out) {
  AppendConverted(s, out, kReplacementUtf8, [&](const unsigned char* p, size_t left) {
    char32_t cp = 0;
    const size_t n = Decode(p, left, cp);
    if (n != 0) AppendCodePoint(cp, out);
    return n;
  });
}

// The code point of the valid UTF-8 sequence of n bytes at p.
char32_t CodePointAt(const unsigned char* p, size_t n) {
  char32_t cp = p[0] & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) cp = cp << 6 | (p[k] & 0x3F);
  return cp;
}

// Each byte that is not valid UTF-8 gives U+FFFD.
void AppendGb18030Encoded(std::string_view s, std::string& out) {
  AppendConverted(s, out, kReplacementGb18030, [&](const unsigned char* p, size_t left) {
    const size_t n = Utf8SequenceLength(p, left);
    if (n != 0) AppendGb18030(CodePointAt(p, n), out);  // valid UTF-8 is never a surrogate
    return n;
  });
}

// Calls `each(c)` for every character of `s` that is not ASCII, U+FFFD for
// each byte that is not valid UTF-8.
template <typename Each>
void ForEachNonAscii(std::string_view s, Each&& each) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  for (size_t i = SkipAscii(s, 0); i < s.size(); i = SkipAscii(s, i)) {
    const size_t n = Utf8SequenceLength(p + i, s.size() - i);
    each(n == 0 ? char32_t{0xFFFD} : CodePointAt(p + i, n));
    i += n == 0 ? 1 : n;
  }
}

// Big5 bytes, or NotInEncoding at the first character Big5 lacks; `unheld`
// in its place instead, when given.
void AppendBig5Encoded(std::string_view s, std::string& out, std::optional<char> unheld = std::nullopt) {
  AppendConverted(s, out, std::string(1, unheld.value_or('?')), [&](const unsigned char* p, size_t left) {
    const size_t n = Utf8SequenceLength(p, left);
    const char32_t cp = n == 0 ? char32_t{0xFFFD} : CodePointAt(p, n);
    if (AppendBig5(cp, out)) return n;
    if (!unheld) throw NotInEncoding(cp, FileEncoding::Big5);
    if (n != 0) out += *unheld;
    return n;  // 0: the byte that is not UTF-8 gives `unheld` as the replacement
  });
}

}  // namespace

SourceEncoding SourceOf(FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::Gb18030:
      return SourceEncoding::Gb18030;
    case FileEncoding::Big5:
      return SourceEncoding::Big5;
    case FileEncoding::Utf8:
      break;
  }
  return SourceEncoding::Utf8;
}

FileEncoding ParseEncodingName(std::string_view name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "gb18030" || lower == "gbk") return FileEncoding::Gb18030;
  if (lower == "big5" || lower == "cp950") return FileEncoding::Big5;
  if (lower == "utf-8" || lower == "utf8") return FileEncoding::Utf8;
  throw InputError(Fill(Tr("hc::base", "不支持的编码：%1（可用 gb18030、big5 或 utf-8）。"), {name}));
}

std::string_view EncodingName(FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::Gb18030:
      return "GB18030";
    case FileEncoding::Big5:
      return "Big5";
    case FileEncoding::Utf8:
      break;
  }
  return "UTF-8";
}

ReadingRule NamedEncoding(FileEncoding encoding) { return {SourceOf(encoding), true}; }

ReadingRule ReadingRuleFor(unsigned codePage) { return {SourceOf(SaveEncodingFor(codePage)), false}; }

FileEncoding SaveEncodingFor(unsigned codePage) {
  return codePage == platform::kBig5CodePage ? FileEncoding::Big5 : FileEncoding::Gb18030;
}

namespace {

// The line a zero byte stands on when `before` (units of `unit` bytes, the
// low byte first at `low`) is the text in front of it: one more than its line
// ends (CR LF, CR, LF).
uint64_t LineOfZero(std::string_view before, size_t unit, size_t low) {
  uint64_t line = 1;
  for (size_t k = 0; k + unit <= before.size(); k += unit) {
    const auto at = [&](size_t i) { return unit == 1 || before[i + 1 - low] == 0 ? before[i + low] : '\0'; };
    const char c = at(k);
    if (c == '\n' || (c == '\r' && !(k + 2 * unit <= before.size() && at(k + unit) == '\n'))) ++line;
  }
  return line;
}

}  // namespace

DetectedText DetectEncoding(std::string_view bytes, const ReadingRule& rule) {
  const bool le = bytes.substr(0, 2) == kUtf16LeBom, be = bytes.substr(0, 2) == kUtf16BeBom;
  if (le || be) {
    std::string_view body = bytes.substr(2);
    std::optional<ZeroByte> zero;
    for (size_t k = 0; k + 1 < body.size(); k += 2)
      if (body[k] == 0 && body[k + 1] == 0) {
        zero = ZeroByte{LineOfZero(body.substr(0, k), 2, be ? 1 : 0), body.size() - k - 2};
        body = body.substr(0, k);
        break;
      }
    return {le ? SourceEncoding::Utf16Le : SourceEncoding::Utf16Be, body, zero};
  }
  std::optional<ZeroByte> zero;
  if (auto at = bytes.find('\0'); at != std::string_view::npos) {
    zero = ZeroByte{0, bytes.size() - at - 1};
    bytes = bytes.substr(0, at);
  }
  const bool marked = bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom;
  const std::string_view body = marked ? bytes.substr(kUtf8Bom.size()) : bytes;
  if (zero) zero->line = LineOfZero(body, 1, 0);
  if (marked) return {SourceEncoding::Utf8, body, zero};
  Utf8Tally tally;
  if (!rule.named) tally.Add(body);
  return {tally.Encoding(rule), body, zero};
}

void AppendDecoded(std::string_view body, SourceEncoding encoding, std::string& out) {
  switch (encoding) {
    case SourceEncoding::Utf16Le:
    case SourceEncoding::Utf16Be:
      AppendUtf16(body, encoding == SourceEncoding::Utf16Be, out);
      return;
    case SourceEncoding::Utf8:
      AppendUtf8Checked(body, out);
      return;
    case SourceEncoding::Gb18030:
      AppendLegacyDecoded<DecodeGb18030>(body, out);
      return;
    case SourceEncoding::Big5:
      AppendLegacyDecoded<DecodeBig5>(body, out);
      return;
  }
}

std::string DecodeFileText(std::string_view bytes, const ReadingRule& rule) {
  const DetectedText text = DetectEncoding(bytes, rule);
  std::string out;
  out.reserve(text.body.size() * 3 / 2);
  AppendDecoded(text.body, text.encoding, out);
  return out;
}

NotInEncoding::NotInEncoding(char32_t character, FileEncoding encoding)
    : std::runtime_error(NotInEncodingText(character, encoding)), character_(character) {}

std::string NotInEncodingText(char32_t character, FileEncoding encoding) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  //: A character (%1, quoted), its code (%2, U+7801) and the encoding that lacks it (%3, Big5).
  return Fill(Tr("hc::base", "%1（%2）无法用 %3 表示（可改用 UTF-8）"),
              {QuotedCharacters({character}), std::string_view(code), EncodingName(encoding)});
}

std::string QuotedCharacters(const std::vector<char32_t>& characters) {
  std::vector<std::string> quoted;
  for (char32_t c : characters) {
    std::string character;
    AppendCodePoint(c, character);
    quoted.push_back(Quoted(character));
  }
  return ShortList(quoted, quoted.size());
}

void AppendEncoded(std::string_view utf8, FileEncoding encoding, std::string& out) {
  if (IsAscii(utf8)) {
    out += utf8;
  } else if (encoding == FileEncoding::Utf8) {
    AppendUtf8Checked(utf8, out);
  } else if (encoding == FileEncoding::Big5) {
    AppendBig5Encoded(utf8, out);
  } else {
    AppendGb18030Encoded(utf8, out);
  }
}

std::string EncodeFileText(std::string_view utf8, FileEncoding encoding) {
  std::string out;
  out.reserve(utf8.size());
  AppendEncoded(utf8, encoding, out);
  return out;
}

std::string EncodeShownText(std::string_view utf8, FileEncoding encoding) {
  if (encoding != FileEncoding::Big5) return EncodeFileText(utf8, encoding);
  std::string out;
  out.reserve(utf8.size());
  AppendBig5Encoded(utf8, out, '?');
  return out;
}

void SaveCharacters::Check(char32_t c) {
  if (encoding_ == FileEncoding::Big5) {
    scratch_.clear();
    if (!missing_ && !AppendBig5(c, scratch_)) missing_ = c;
  } else if (encoding_ == FileEncoding::Gb18030 && notGbk_.size() < kShown && !GbkHolds(c) &&
             std::find(notGbk_.begin(), notGbk_.end(), c) == notGbk_.end()) {
    notGbk_.push_back(c);
  }
}

bool SaveCharacters::Done() const {
  return encoding_ == FileEncoding::Utf8 || (encoding_ == FileEncoding::Big5 && missing_) ||
         (encoding_ == FileEncoding::Gb18030 && notGbk_.size() >= kShown);
}

void SaveCharacters::Add(std::string_view utf8) {
  if (!Done()) ForEachNonAscii(utf8, [&](char32_t c) { Check(c); });
}

void SaveCharacters::AddRaw(std::string_view raw, SourceEncoding from) {
  if (from == SourceEncoding::Utf8) return Add(raw);
  if (Done() || (encoding_ == FileEncoding::Big5 && from == SourceEncoding::Big5)) return;
  // Written in the encoding it was read in, a line is its own bytes: one that
  // does not decode is written as it is, no U+FFFD.
  const bool ownBytes = SourceOf(encoding_) == from;
  const auto* p = reinterpret_cast<const unsigned char*>(raw.data());
  for (size_t i = SkipAscii(raw, 0); i < raw.size(); i = SkipAscii(raw, i)) {
    char32_t cp = 0;
    const size_t n =
        from == SourceEncoding::Big5 ? DecodeBig5(p + i, raw.size() - i, cp) : DecodeGb18030(p + i, raw.size() - i, cp);
    if (n != 0)
      Check(cp);
    else if (!ownBytes)
      Check(0xFFFD);
    i += n != 0 ? n : 1;
  }
}

bool IsValidUtf8(std::string_view bytes) {
  Utf8Tally tally;
  tally.Add(bytes);
  return tally.valid;
}

}  // namespace hc
