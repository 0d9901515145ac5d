#include "files/formula_line_reader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "files/line_split.h"
#include "files/read_input_file.h"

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
  SourceEncoding Finish(const ReadingRule& rule) {
    tally_.Add(tail_);
    tail_.clear();
    return tally_.Encoding(rule);
  }

 private:
  std::string tail_;
  Utf8Tally tally_;
};

// The encoding of a file without a byte-order mark whose first block is
// buf[0, have): the one the user named, or else reads on until a byte rules
// UTF-8 out, or to the end of the text. Returns whether it read past the
// first block.
bool DecideUnmarked(InputFileStream& in, std::string_view first, size_t blockBytes, const ReadingRule& rule,
                    SourceEncoding& encoding) {
  if (rule.named) {
    encoding = rule.legacy;
    return false;
  }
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
  encoding = check.StillValid() ? check.Finish(rule) : rule.legacy;
  return readMore;
}

// About how many lines a file of `fileBytes` holds when `bytes` of it held
// `lines`; a line takes two bytes at least.
uint64_t EstimateLines(uint64_t fileBytes, uint64_t bytes, uint64_t lines) {
  if (bytes == 0) return lines;
  const double estimate = static_cast<double>(fileBytes) * static_cast<double>(lines) / static_cast<double>(bytes);
  return std::min<uint64_t>(static_cast<uint64_t>(estimate * 1.02) + 1, fileBytes / 2 + 1);
}

// Counts the lines handed over and whether the last one had its line end,
// for the line a zero byte stands on.
struct LineCount {
  uint64_t lines = 0;
  uint64_t filled = 0;  // lines that are not empty, for the estimate
  void Add(std::string_view raw, bool ended) {
    ++lines;
    filled += !raw.empty();
    lastEnded = ended;
  }
  bool lastEnded = true;
  // The line a zero byte right after the text handed over stands on.
  uint64_t Next() const { return lines + (lastEnded ? 1 : 0); }
};

// The reader's buffer: its bytes are never cleared first, and large ones
// come in huge pages (base/file_bytes.h).
class LineBuffer {
 public:
  explicit LineBuffer(size_t n) : bytes_(n), size_(n) {}
  char* data() { return bytes_.data.get(); }
  size_t size() const { return size_; }
  // Holds n bytes, the first ones kept. A line longer than the buffer may run
  // to the end of the file: the room for all of it (`fileBytes`, what the
  // rest of the file can need) is taken at once, so a line as long as the
  // file is copied once, not at every doubling; pages not written to cost
  // nothing.
  void Resize(size_t n, uint64_t fileBytes) {
    if (n > bytes_.size) {
      FileBytes larger(std::max<size_t>(n, static_cast<size_t>(fileBytes)));
      std::memcpy(larger.data.get(), data(), size_);
      bytes_ = std::move(larger);
    }
    size_ = n;
  }

 private:
  FileBytes bytes_;
  size_t size_;
};

// The lines of a GB18030, Big5 or UTF-8 text starting at buf[skip], buf[0, have)
// being the file's first block; the line not finished at a block's end moves
// to the front of the buffer, and is not searched again for its end.
FormulaLinesRead ReadRawLines(InputFileStream& in, LineBuffer& buf, size_t have, size_t skip, size_t blockBytes,
                              SourceEncoding encoding, const FormulaLineHandler& handler) {
  size_t begin = skip, fresh = 0;  // buf[fresh, have) has not been searched for a zero byte
  uint64_t offset = 0;             // where buf[0] stands in the file
  size_t clear = 0;                // buf[begin, begin + clear) holds no line end
  LineCount count;
  bool atEnd = have < blockBytes, expected = !handler.expect;
  std::optional<ZeroByte> zero;
  const char* text = nullptr;
  uint64_t empty = 0;  // empty lines not yet handed over
  const bool batch = static_cast<bool>(handler.emptyLines);
  const auto flush = [&] {
    if (empty) handler.emptyLines(empty);
    empty = 0;
  };
  const auto line = [&](std::string_view raw, size_t next) {
    count.Add(raw, raw.data() + raw.size() != text + next);
    if (batch && raw.empty()) {
      ++empty;
      return;
    }
    flush();
    handler.line(raw, encoding);
  };
  // A run of empty lines after an empty one, all ended.
  const auto emptyRun = [&](size_t n, size_t) {
    count.lines += n;
    count.lastEnded = true;
    if (batch) {
      empty += n;
      return;
    }
    for (size_t i = 0; i < n; ++i) handler.line(std::string_view(), encoding);
  };
  for (;;) {
    if (const void* at = std::memchr(buf.data() + fresh, '\0', have - fresh)) {
      have = static_cast<size_t>(static_cast<const char*>(at) - buf.data());
      zero = ZeroByte{0, in.SizeWhenOpened() - (offset + have) - 1};
      atEnd = true;
    }
    text = buf.data() + begin;
    const size_t consumed = SplitLines(text, have - begin, atEnd, line, clear, emptyRun);
    if (!expected) {
      handler.expect(EstimateLines(in.SizeWhenOpened(), begin + consumed, count.filled));
      expected = true;
    }
    if (atEnd) {
      flush();
      if (zero) zero->line = count.Next();
      return {zero, std::nullopt, count.lines, {}};
    }
    const size_t carry = have - begin - consumed;
    // A waiting line holds no line end but perhaps a last CR.
    clear = carry > 0 ? carry - 1 : 0;
    // A long line waiting for its end stays where it is (moving it every
    // block would cost the square of its length).
    if (begin + consumed > 0) std::memmove(buf.data(), buf.data() + begin + consumed, carry);
    offset += begin + consumed;
    begin = 0;
    buf.Resize(carry + blockBytes, in.SizeWhenOpened() - offset + blockBytes);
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
FormulaLinesRead ReadUtf16Lines(InputFileStream& in, LineBuffer& buf, size_t have, size_t blockBytes,
                                SourceEncoding encoding, const FormulaLineHandler& handler) {
  const bool bigEndian = encoding == SourceEncoding::Utf16Be;
  std::string raw(buf.data() + 2, have - 2), text;
  uint64_t offset = 2;  // where raw[0] stands in the file
  LineCount count;
  bool atEnd = have < blockBytes, expected = !handler.expect;
  std::optional<ZeroByte> zero;
  size_t searched = 0;  // raw[0, searched) holds no zero code unit
  size_t clear = 0;     // text[0, clear) holds no line end
  const auto line = [&](std::string_view utf8, size_t next) {
    count.Add(utf8, utf8.data() + utf8.size() != text.data() + next);
    handler.line(utf8, SourceEncoding::Utf8);
  };
  for (;;) {
    for (size_t k = searched; k + 1 < raw.size(); k += 2)
      if (raw[k] == 0 && raw[k + 1] == 0) {
        zero = ZeroByte{0, in.SizeWhenOpened() - (offset + k) - 2};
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
    offset += decodable;
    searched = raw.size() & ~size_t{1};
    const size_t consumed = SplitLines(text.data(), text.size(), atEnd, line, clear);
    if (!expected) {
      handler.expect(EstimateLines(in.SizeWhenOpened(), have, count.filled));
      expected = true;
    }
    if (atEnd) {
      if (zero) zero->line = count.Next();
      return {zero, std::nullopt, count.lines, {}};
    }
    text.erase(0, consumed);
    clear = text.empty() ? 0 : text.size() - 1;
    const size_t before = raw.size();
    raw.resize(before + blockBytes);
    const size_t got = ReadFull(in, raw.data() + before, blockBytes);
    raw.resize(before + got);
    atEnd = got < blockBytes;
  }
}

}  // namespace

namespace {

FormulaLinesRead ReadLines(InputFileStream& in, const FormulaLineHandler& handler, const ReadingRule& rule,
                           size_t blockBytes) {
  LineBuffer buf(blockBytes);
  size_t have = ReadFull(in, buf.data(), blockBytes);
  const std::string_view first(buf.data(), have);

  if (first.starts_with("\xFF\xFE") || first.starts_with("\xFE\xFF")) {
    const SourceEncoding encoding = first[0] == '\xFF' ? SourceEncoding::Utf16Le : SourceEncoding::Utf16Be;
    return ReadUtf16Lines(in, buf, have, blockBytes, encoding, handler);
  }
  // A zero byte among the first three ends the text before any mark.
  if (first.starts_with(kUtf8ByteOrderMark)) {
    return ReadRawLines(in, buf, have, kUtf8ByteOrderMark.size(), blockBytes, SourceEncoding::Utf8, handler);
  }
  SourceEncoding encoding;
  if (DecideUnmarked(in, first, blockBytes, rule, encoding)) {
    in.Rewind();
    have = ReadFull(in, buf.data(), blockBytes);
  }
  return ReadRawLines(in, buf, have, 0, blockBytes, encoding, handler);
}

}  // namespace

FormulaLinesRead ReadFormulaLines(const std::filesystem::path& file, const FormulaLineHandler& handler,
                                  const ReadingRule& rule, size_t blockBytes) {
  // The first block holds a byte-order mark whole.
  blockBytes = std::max<size_t>(blockBytes, 3);
  InputFileStream in(file);
  FormulaLinesRead read = ReadLines(in, handler, rule, blockBytes);
  read.changed = in.ChangeSinceOpened();
  read.stamp = in.StampWhenOpened();
  return read;
}

std::string ChangedWhileReadMessage(const std::filesystem::path& file, const FormulaLinesRead& read) {
  return ChangedWhileReadMessage(file, *read.changed, read.lines);
}

FormulaLinesRead ReadExcludedFile(const std::filesystem::path& file, ExcludedFormulas& excluded, Progress* progress,
                                  const ReadingRule& rule) {
  uint64_t read = 0;
  // Asked every 4096 lines: a question costs about what a line does.
  const auto count = [&](uint64_t lines) {
    const uint64_t before = read;
    read += lines;
    if (progress && before >> 12 != read >> 12) {
      progress->SetDone(read);
      if (progress->Cancelled()) throw WorkCancelled{};
    }
  };
  return ReadFormulaLines(file,
                          {[&](uint64_t lines) {
                             if (progress) progress->SetTotal(lines);
                             excluded.ExpectLines(lines);
                           },
                           [&](std::string_view raw, SourceEncoding encoding) {
                             excluded.AddLine(raw, encoding);
                             count(1);
                           },
                           [&](uint64_t n) {
                             excluded.AddEmptyLines(n);
                             count(n);
                           }},
                          rule);
}

FormulaLinesRead ReadCheckedFile(const std::filesystem::path& file, uint32_t number, RepeatCheck& check,
                                 const ReadingRule& rule) {
  check.BeginFile(number);
  return ReadFormulaLines(file,
                          {[&](uint64_t lines) { check.ExpectLines(lines); },
                           [&](std::string_view raw, SourceEncoding encoding) { check.AddLine(raw, encoding); },
                           [&](uint64_t n) { check.AddEmptyLines(n); }},
                          rule);
}

}  // namespace hc
