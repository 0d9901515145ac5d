#include "files/formula_line_reader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "files/input_file.h"
#include "files/line_split.h"

namespace hc {

namespace {

// Reads n bytes, fewer only at the end of the file.
size_t ReadFull(InputFileStream& in, char* to, size_t n) {
  size_t got = 0;
  while (got < n) {
    const size_t k = in.Read(to + got, n - got);
    if (k == 0) break;
    got += k;
  }
  return got;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The UTF-8 half of the reading rule, fed the text a piece at a time. A
// piece is tallied up to its last character that may be unfinished, which
// waits for the next piece; a character never spans a cut made before a byte
// that starts one.
class Utf8Check {
 public:
  void Feed(std::string_view piece) {
    size_t first = 0;
    if (!tail_.empty()) {
      while (first < piece.size() && first < 4 && IsContinuation(piece[first])) ++first;
      tail_.append(piece.data(), first);
      tally_.Add(tail_);
      tail_.clear();
    }
    size_t cut = piece.size();
    for (size_t i = piece.size(); i > first && i + 4 >= piece.size();) {
      --i;
      if (!IsContinuation(piece[i])) {
        cut = i;
        break;
      }
    }
    tally_.Add(piece.substr(first, cut - first));
    tail_.assign(piece.substr(cut));
  }
  // Whether no byte so far rules UTF-8 out.
  bool StillValid() const { return tally_.valid; }
  // The decision, once the whole text has been fed.
  SourceEncoding Finish() {
    tally_.Add(tail_);
    tail_.clear();
    return tally_.Encoding();
  }

 private:
  std::string tail_;
  Utf8Tally tally_;
};

// The encoding of a file without a byte-order mark whose first block is
// buf[0, have): reads on until a byte rules UTF-8 out, or to the end of the
// text. Returns whether it read past the first block.
bool DecideUnmarked(InputFileStream& in, std::string_view first, size_t blockBytes, SourceEncoding& encoding) {
  Utf8Check check;
  std::string_view text = first;
  bool ended = text.size() < blockBytes;
  if (const size_t zero = text.find('\0'); zero != std::string_view::npos) text = text.substr(0, zero), ended = true;
  check.Feed(text);
  bool readMore = false;
  std::vector<char> block;
  while (check.StillValid() && !ended) {
    block.resize(blockBytes);
    readMore = true;
    const size_t got = ReadFull(in, block.data(), blockBytes);
    text = std::string_view(block.data(), got);
    ended = got < blockBytes;
    if (const size_t zero = text.find('\0'); zero != std::string_view::npos) text = text.substr(0, zero), ended = true;
    check.Feed(text);
  }
  encoding = check.StillValid() ? check.Finish() : SourceEncoding::Gb18030;
  return readMore;
}

// About how many lines a file of `fileBytes` holds when `bytes` of it held
// `lines`; a line takes two bytes at least.
uint64_t EstimateLines(uint64_t fileBytes, uint64_t bytes, uint64_t lines) {
  if (bytes == 0) return lines;
  const double estimate = static_cast<double>(fileBytes) * static_cast<double>(lines) / static_cast<double>(bytes);
  return std::min<uint64_t>(static_cast<uint64_t>(estimate * 1.02) + 1, fileBytes / 2 + 1);
}

// The lines of a GB18030 or UTF-8 text starting at buf[skip], buf[0, have)
// being the file's first block; the line not finished at a block's end moves
// to the front of the buffer.
void ReadRawLines(InputFileStream& in, std::vector<char>& buf, size_t have, size_t skip, size_t blockBytes,
                  SourceEncoding encoding, const FormulaLineHandler& handler) {
  size_t begin = skip, fresh = 0;  // buf[fresh, have) has not been searched for a zero byte
  uint64_t lines = 0;
  bool atEnd = have < blockBytes, expected = !handler.expect;
  const auto line = [&](std::string_view raw, size_t) {
    ++lines;
    handler.line(raw, encoding);
  };
  for (;;) {
    if (const void* zero = std::memchr(buf.data() + fresh, '\0', have - fresh)) {
      have = static_cast<size_t>(static_cast<const char*>(zero) - buf.data());
      atEnd = true;
    }
    const size_t consumed = SplitLines(buf.data() + begin, have - begin, atEnd, line);
    if (!expected) {
      handler.expect(EstimateLines(in.SizeWhenOpened(), begin + consumed, lines));
      expected = true;
    }
    if (atEnd) return;
    const size_t carry = have - begin - consumed;
    std::memmove(buf.data(), buf.data() + begin + consumed, carry);
    begin = 0;
    if (buf.size() < carry + blockBytes) buf.resize(carry + blockBytes);
    const size_t got = ReadFull(in, buf.data() + carry, blockBytes);
    fresh = carry;
    have = carry + got;
    atEnd = got < blockBytes;
  }
}

// The lines of a UTF-16 text after its byte-order mark, buf[2, have) being
// the rest of the first block: decoded to UTF-8 a block at a time, an odd
// byte or the first half of a surrogate pair at a block's end waiting for
// the next; a zero code unit ends the text.
void ReadUtf16Lines(InputFileStream& in, std::vector<char>& buf, size_t have, size_t blockBytes,
                    SourceEncoding encoding, const FormulaLineHandler& handler) {
  const bool bigEndian = encoding == SourceEncoding::Utf16Be;
  std::string raw(buf.data() + 2, have - 2), text;
  uint64_t lines = 0;
  bool atEnd = have < blockBytes, expected = !handler.expect;
  size_t searched = 0;  // raw[0, searched) holds no zero code unit
  const auto line = [&](std::string_view utf8, size_t) {
    ++lines;
    handler.line(utf8, SourceEncoding::Utf8);
  };
  for (;;) {
    for (size_t k = searched; k + 1 < raw.size(); k += 2)
      if (raw[k] == 0 && raw[k + 1] == 0) {
        raw.resize(k);
        atEnd = true;
        break;
      }
    size_t decodable = atEnd ? raw.size() : raw.size() & ~size_t{1};
    if (!atEnd && decodable >= 2) {
      const unsigned char hi = static_cast<unsigned char>(raw[decodable - (bigEndian ? 2 : 1)]);
      if (hi >= 0xD8 && hi <= 0xDB) decodable -= 2;  // a high surrogate: its pair comes next
    }
    AppendDecoded(std::string_view(raw.data(), decodable), encoding, text);
    raw.erase(0, decodable);
    searched = raw.size() & ~size_t{1};
    const size_t consumed = SplitLines(text.data(), text.size(), atEnd, line);
    if (!expected) {
      handler.expect(EstimateLines(in.SizeWhenOpened(), have, lines));
      expected = true;
    }
    if (atEnd) return;
    text.erase(0, consumed);
    const size_t before = raw.size();
    raw.resize(before + blockBytes);
    const size_t got = ReadFull(in, raw.data() + before, blockBytes);
    raw.resize(before + got);
    atEnd = got < blockBytes;
  }
}

}  // namespace

void ReadFormulaLines(const std::filesystem::path& file, const FormulaLineHandler& handler, size_t blockBytes) {
  // The first block holds a byte-order mark whole.
  blockBytes = std::max<size_t>(blockBytes, 3);
  InputFileStream in(file);
  std::vector<char> buf(blockBytes);
  size_t have = ReadFull(in, buf.data(), blockBytes);
  const std::string_view first(buf.data(), have);

  if (first.starts_with("\xFF\xFE") || first.starts_with("\xFE\xFF")) {
    const SourceEncoding encoding = first[0] == '\xFF' ? SourceEncoding::Utf16Le : SourceEncoding::Utf16Be;
    ReadUtf16Lines(in, buf, have, blockBytes, encoding, handler);
    return;
  }
  // A zero byte among the first three ends the text before any mark.
  if (first.starts_with(kUtf8ByteOrderMark)) {
    ReadRawLines(in, buf, have, kUtf8ByteOrderMark.size(), blockBytes, SourceEncoding::Utf8, handler);
    return;
  }
  SourceEncoding encoding;
  if (DecideUnmarked(in, first, blockBytes, encoding)) {
    in.Rewind();
    have = ReadFull(in, buf.data(), blockBytes);
  }
  ReadRawLines(in, buf, have, 0, blockBytes, encoding, handler);
}

void ReadExcludedFile(const std::filesystem::path& file, ExcludedFormulas& excluded) {
  ReadFormulaLines(file, {[&](uint64_t lines) { excluded.ExpectLines(lines); },
                          [&](std::string_view raw, SourceEncoding encoding) { excluded.AddLine(raw, encoding); }});
}

void ReadCheckedFile(const std::filesystem::path& file, uint32_t number, RepeatCheck& check) {
  check.BeginFile(number);
  ReadFormulaLines(file, {[&](uint64_t lines) { check.ExpectLines(lines); },
                          [&](std::string_view raw, SourceEncoding encoding) { check.AddLine(raw, encoding); }});
}

}  // namespace hc
