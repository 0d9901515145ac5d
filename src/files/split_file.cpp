#include "files/split_file.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/big5.h"
#include "base/gb18030.h"
#include "base/translation.h"
#include "engine/imported_lines.h"
#include "files/file_error.h"
#include "files/formula_line_reader.h"
#include "files/group_save.h"
#include "files/read_input_file.h"

namespace hc {

namespace {

// Lines are converted and written in pieces of about this size: a line of
// gigabytes never has a converted copy of itself in memory.
constexpr size_t kPiece = size_t{1} << 20;

// The length of the first piece of `raw` of about `want` bytes, cut before a
// byte where a character starts as the decoder of `from` reads the whole
// line, so that every piece converts to exactly what the whole line would.
size_t PieceLength(std::string_view raw, SourceEncoding from, size_t want) {
  if (raw.size() <= want) return raw.size();
  if (from == SourceEncoding::Utf8) {
    // Before any byte that is not a continuation byte; in a run of
    // continuation bytes each is a character of its own (U+FFFD) anyway.
    size_t cut = want;
    while (cut > 0 && (static_cast<unsigned char>(raw[cut]) & 0xC0) == 0x80) --cut;
    return cut > 0 ? cut : want;
  }
  const auto* p = reinterpret_cast<const unsigned char*>(raw.data());
  size_t at = 0;
  while (at < want) {
    char32_t codePoint;
    const size_t n = from == SourceEncoding::Big5 ? DecodeBig5(p + at, raw.size() - at, codePoint)
                                                  : DecodeGb18030(p + at, raw.size() - at, codePoint);
    at += n ? n : 1;  // a byte that starts no character is one of its own
  }
  return at;
}

// Line `raw` (read in `from`) as file bytes in `to`, handed to `sink` a
// piece at a time; a line read and written in GB18030 (Big5) is its own bytes.
template <typename Sink>
void ConvertLine(std::string_view raw, SourceEncoding from, FileEncoding to, std::string& scratch, Sink&& sink) {
  const bool same = from == SourceOf(to) && from != SourceEncoding::Utf8;
  while (!raw.empty()) {
    const size_t n = same ? std::min(raw.size(), kPiece) : PieceLength(raw, from, kPiece);
    if (same) {
      sink(raw.substr(0, n));
    } else {
      scratch.clear();
      ImportedLines::AppendFileBytes(raw.substr(0, n), from, to, scratch);
      sink(std::string_view(scratch));
    }
    raw.remove_prefix(n);
  }
}

// Which group the line numbered `line` (from 0) falls in, for groups of
// `sizes`, walked in order.
class GroupCursor {
 public:
  explicit GroupCursor(const std::vector<size_t>& sizes) : sizes_(sizes) {}
  // The group of the next line (from 0), and whether it starts one; kBeyond
  // for a line after the last group (the file grew since it was counted).
  static constexpr size_t kBeyond = static_cast<size_t>(-1);
  size_t Next(bool& starts) {
    while (left_ == 0 && group_ + 1 < static_cast<ptrdiff_t>(sizes_.size()))
      left_ = sizes_[static_cast<size_t>(++group_)];
    if (left_ == 0) return kBeyond;
    starts = left_ == sizes_[static_cast<size_t>(group_)];
    --left_;
    return static_cast<size_t>(group_);
  }
  // Lines left in the current group.
  size_t Left() const { return left_; }
  // Passes over `n` more lines of the current group (n <= Left()).
  void Skip(size_t n) { left_ -= n; }
  // Every line of every group has come.
  bool Done() const { return left_ == 0 && group_ + 1 == static_cast<ptrdiff_t>(sizes_.size()); }

 private:
  const std::vector<size_t>& sizes_;
  ptrdiff_t group_ = -1;
  size_t left_ = 0;
};

// Which groups written as UTF-8 need a byte-order mark to read back as
// UTF-8: those whose text holds more characters of two bytes (Latin, Greek,
// Cyrillic letters) than longer ones, as the group save decides. Read once
// more only where the file holds such characters at all.
std::vector<bool> Utf8Marks(const std::filesystem::path& file, const std::vector<size_t>& sizes, bool anyTwoByte,
                            const ReadingRule& rule, size_t blockBytes) {
  std::vector<bool> marks(sizes.size(), false);
  if (!anyTwoByte) return marks;
  std::vector<Utf8Tally> tallies(sizes.size());
  GroupCursor cursor(sizes);
  std::string scratch;
  bool starts;
  ReadFormulaLines(file,
                   {{},
                    [&](std::string_view raw, SourceEncoding from) {
                      const size_t group = cursor.Next(starts);
                      if (group == GroupCursor::kBeyond) return;
                      Utf8Tally& tally = tallies[group];
                      ConvertLine(raw, from, FileEncoding::Utf8, scratch,
                                  [&](std::string_view piece) { tally.Add(piece); });
                    },
                    [&](uint64_t n) {
                      for (; n > 0; --n) {
                        if (cursor.Next(starts) == GroupCursor::kBeyond) return;
                        const size_t more = static_cast<size_t>(std::min<uint64_t>(n - 1, cursor.Left()));
                        cursor.Skip(more);
                        n -= more;
                      }
                    }},
                   rule, blockBytes);
  for (size_t g = 0; g < sizes.size(); ++g)
    marks[g] = tallies[g].twoByte + tallies[g].longer > 0 && tallies[g].Encoding() != SourceEncoding::Utf8;
  return marks;
}

// Thrown through the reader to abandon the save: a file that is not what
// the first pass counted.
struct Changed : ControlFlow {};

// The refusal of a file that changed while its lines were counted.
FileError ChangedWhileCounted(const std::filesystem::path& file, const FileChange& change) {
  return FileError(ChangedWhileReadMessage(file, change, std::nullopt) + NothingChanged());
}

}  // namespace

namespace {

// The line ends in `text`: every LF, every CR, less the CRs of CR LF pairs
// (a CR at its end counts as one). Counted in runs of 255 bytes into bytes,
// which the compiler turns into vector instructions.
uint64_t LineEndsIn(std::string_view text) {
  if (text.empty()) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t last = text.size() - 1;
  uint64_t ends = p[last] == '\n' || p[last] == '\r';
  for (size_t i = 0; i < last;) {
    const size_t stop = std::min(last, i + 255);
    uint8_t run = 0;
    for (; i < stop; ++i) run = static_cast<uint8_t>(run + ((p[i] == '\n') | ((p[i] == '\r') & (p[i + 1] != '\n'))));
    ends += run;
  }
  return ends;
}

// The line count of a file read as GB18030 or UTF-8, from its line ends
// alone: every LF, every CR not followed by an LF, and a last line without
// an end; a zero byte ends the text. No line is handed over and no encoding
// decided, so it runs at the speed of reading (std::count, memchr). nullopt
// for a UTF-16 file, whose line ends are two bytes.
std::optional<FileLineCount> CountLineEnds(const std::filesystem::path& file, size_t blockBytes) {
  InputFileStream in(file);
  std::vector<char> block(std::max<size_t>(blockBytes, 3));  // the first block holds a byte-order mark whole
  FileLineCount count;
  uint64_t offset = 0, text = 0;  // where block[0] stands in the file; the text's bytes so far
  uint64_t ends = 0;
  char last = '\n';  // the text's last byte ('\n' before any)
  bool first = true;
  for (;;) {
    size_t got = 0;
    for (size_t n; got < block.size() && (n = in.Read(block.data() + got, block.size() - got)) > 0;) got += n;
    std::string_view piece(block.data(), got);
    size_t skip = 0;  // the byte-order mark
    if (first) {
      if (piece.starts_with("\xFF\xFE") || piece.starts_with("\xFE\xFF")) return std::nullopt;
      if (piece.starts_with(kUtf8ByteOrderMark)) skip = kUtf8ByteOrderMark.size();
      piece.remove_prefix(skip);
      first = false;
    }
    bool ended = got < block.size();
    if (const size_t zero = piece.find('\0'); zero != std::string_view::npos) {
      count.zeroByte = ZeroByte{0, in.SizeWhenOpened() - (offset + skip + zero) - 1};
      piece = piece.substr(0, zero);
      ended = true;
    }
    // A CR that ended the block before was a line end of its own unless this
    // piece starts with its LF; one that ends this piece waits, unless the text ends here.
    if (last == '\r' && !piece.empty() && piece.front() == '\n') --ends;
    ends += LineEndsIn(piece);
    if (!piece.empty()) last = piece.back();
    text += piece.size();
    offset += got;
    if (ended) break;
  }
  count.lines = ends + (text > 0 && last != '\n' && last != '\r' ? 1 : 0);
  if (count.zeroByte) count.zeroByte->line = ends + 1;
  // As many bytes as the text, each line end becoming CR LF.
  count.estimatedBytes = text + 2 * count.lines;
  if (const std::optional<FileChange> changed = in.ChangeSinceOpened()) throw ChangedWhileCounted(file, *changed);
  count.stamp = in.StampWhenOpened();
  return count;
}

}  // namespace

FileLineCount CountFormulaLines(const std::filesystem::path& file, FileEncoding encoding, const ReadingRule& rule,
                                size_t blockBytes) {
  // Written as GB18030, nothing but the count matters (the bytes only
  // shrink from UTF-8, and Big5's characters are about all two bytes in
  // GB18030 too): the line ends alone are counted.
  if (encoding == FileEncoding::Gb18030)
    if (std::optional<FileLineCount> count = CountLineEnds(file, blockBytes)) {
      count->rule = rule;
      return *count;
    }
  FileLineCount count;
  count.rule = rule;
  Utf8Tally tally;
  SaveCharacters characters(encoding);
  std::string scratch;
  uint64_t bytes = 0;
  const FormulaLinesRead read = ReadFormulaLines(file,
                                                 {{},
                                                  [&](std::string_view raw, SourceEncoding from) {
                                                    ++count.lines;
                                                    bytes += raw.size() + 2;
                                                    // GB18030 Chinese grows by half as UTF-8.
                                                    if (encoding == FileEncoding::Utf8 && from != SourceEncoding::Utf8)
                                                      bytes += raw.size() / 2;
                                                    if (encoding == FileEncoding::Utf8 && tally.twoByte == 0)
                                                      ConvertLine(raw, from, encoding, scratch,
                                                                  [&](std::string_view piece) { tally.Add(piece); });
                                                    if (encoding == FileEncoding::Big5 && !characters.Done())
                                                      characters.AddRaw(raw, from);
                                                  },
                                                  [&](uint64_t n) {
                                                    count.lines += n;
                                                    bytes += 2 * n;
                                                  }},
                                                 rule, blockBytes);
  if (read.changed) throw ChangedWhileCounted(file, *read.changed);
  count.zeroByte = read.zeroByte;
  count.stamp = read.stamp;
  count.estimatedBytes = bytes;
  count.missing = characters.missing();
  // Kept for SplitFormulaFile: whether any group may need a byte-order mark.
  count.anyTwoByte = tally.twoByte > 0;
  return count;
}

bool SplitFormulaFile(const std::filesystem::path& file, const FileLineCount& count,
                      const std::filesystem::path& folder, int32_t groups, FileEncoding encoding, Progress& progress,
                      size_t blockBytes) {
  if (count.missing) throw GroupFiles::NotInEncoding(folder, *count.missing, encoding);
  const std::vector<size_t> sizes = GroupSizes(static_cast<size_t>(count.lines), groups);
  GroupFiles out(folder, groups, progress);
  if (!out.held()) return false;
  out.CheckRoom(count.estimatedBytes);
  const std::vector<bool> marks = encoding == FileEncoding::Utf8
                                      ? Utf8Marks(file, sizes, count.anyTwoByte, count.rule, blockBytes)
                                      : std::vector<bool>(sizes.size());

  GroupCursor cursor(sizes);
  std::string buffer, scratch;
  buffer.reserve(kPiece + 4096);
  const auto flush = [&] {
    if (!buffer.empty()) out.Write(buffer);
    buffer.clear();
  };
  const auto put = [&](std::string_view bytes) {
    if (buffer.size() + bytes.size() > kPiece) flush();
    if (bytes.size() >= kPiece)
      out.Write(bytes);
    else
      buffer += bytes;
  };
  bool starts = false;
  // Ends the line just written: CR LF, and the group when it is full.
  const auto endGroupIfFull = [&] {
    if (cursor.Left() == 0) {
      flush();
      out.End();
    }
  };
  const auto endLine = [&] {
    buffer += "\r\n";
    if (buffer.size() >= kPiece) flush();
    endGroupIfFull();
  };
  // n empty lines at once: a billion blank lines cost a billion line ends, not a billion calls.
  const std::string blank = [] {
    std::string lineEnds;
    for (size_t i = 0; i < kPiece / 2; ++i) lineEnds += "\r\n";
    return lineEnds;
  }();
  const auto emptyLines = [&](uint64_t n) {
    for (; n > 0; n -= std::min<uint64_t>(n, kPiece / 2))
      put(std::string_view(blank).substr(0, 2 * static_cast<size_t>(std::min<uint64_t>(n, kPiece / 2))));
  };
  const auto begin = [&](size_t group) { out.Begin(static_cast<int32_t>(group) + 1); };
  try {
    const FormulaLinesRead read = ReadFormulaLines(
        file,
        {{},
         [&](std::string_view raw, SourceEncoding from) {
           const size_t group = cursor.Next(starts);
           if (group == GroupCursor::kBeyond) throw Changed{};
           if (starts) begin(group);
           bool first = starts;
           ConvertLine(raw, from, encoding, scratch, [&](std::string_view piece) {
             // A group's first line that starts with U+FEFF would read back as
             // a byte-order mark and lose it: a mark in front keeps it.
             if (first && encoding == FileEncoding::Utf8 && (marks[group] || piece.starts_with(kUtf8ByteOrderMark)))
               put(kUtf8ByteOrderMark);
             first = false;
             put(piece);
           });
           if (first && marks[group]) put(kUtf8ByteOrderMark);  // an empty first line
           endLine();
         },
         [&](uint64_t n) {
           while (n > 0) {
             const size_t group = cursor.Next(starts);
             if (group == GroupCursor::kBeyond) throw Changed{};
             if (starts) {
               begin(group);
               if (marks[group]) put(kUtf8ByteOrderMark);
             }
             const uint64_t here = 1 + std::min<uint64_t>(n - 1, cursor.Left());  // of this batch, in this group
             cursor.Skip(static_cast<size_t>(here - 1));
             emptyLines(here);
             n -= here;
             endGroupIfFull();
           }
         }},
        count.rule, blockBytes);
    if (!cursor.Done() || read.changed || read.stamp != count.stamp) throw Changed{};
  } catch (const WorkCancelled&) {
    return false;
  } catch (const Changed&) {
    throw FileError(Fill(Tr("hc::files", "文件 \"%1\" 在分组时被改动了（和刚才数行时的不同）。"), {DisplayName(file)}) +
                    NothingChanged());
  }
  return out.Place();
}

}  // namespace hc
