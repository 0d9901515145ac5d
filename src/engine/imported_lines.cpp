/*
 * Holds lines as one block of bytes plus offsets, and cuts, decodes or re-encodes a line when
 * asked. Raw finds the line, and the per-line append methods work on what it returns.
 */
#include "engine/imported_lines.h"

namespace hc {

ImportedLines::ImportedLines(FileBytes bytes, SourceEncoding encoding, std::vector<uint64_t> lineStarts,
                             std::optional<ZeroByte> zeroByte)
    : bytes_(std::move(bytes.data)), encoding_(encoding), starts_(std::move(lineStarts)), zeroByte_(zeroByte) {}

// Lines "ab" and "c" become "ab\nc\n" with starts 0, 3, 5; an empty list leaves just the 0, so
// size() is 0.
ImportedLines ImportedLines::FromUtf8(const std::vector<std::string>& lines) {
  std::string bytes;
  std::vector<uint64_t> starts{0};
  starts.reserve(lines.size() + 1);
  for (const std::string& line : lines) {
    bytes += line;
    bytes += '\n';
    starts.push_back(bytes.size());
  }
  return ImportedLines(FileBytes(bytes), SourceEncoding::Utf8, std::move(starts));
}

// The view points into the shared block, so it must not outlive the last copy holding it; i must
// be below size().
std::string_view ImportedLines::Raw(size_t i) const {
  std::string_view line(bytes_.get() + starts_[i], starts_[i + 1] - starts_[i]);
  // A line holds no CR or LF of its own, so whatever ends it is its line end.
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  // Tested after LF, so that CR LF loses both bytes.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

void ImportedLines::AppendText(size_t i, std::string& out) const { AppendDecoded(Raw(i), encoding_, out); }

void ImportedLines::AppendFileBytes(size_t i, FileEncoding encoding, std::string& out) const {
  AppendFileBytes(Raw(i), encoding_, encoding, out);
}

void ImportedLines::AppendFileBytes(std::string_view raw, SourceEncoding from, FileEncoding encoding,
                                    std::string& out) {
  // UTF-8 is kept out of the plain copy because its bytes may be invalid.
  if (from == SourceOf(encoding) && from != SourceEncoding::Utf8) {
    out += raw;
  } else if (from == SourceEncoding::Utf8) {
    AppendEncoded(raw, encoding, out);  // checks UTF-8, converts
  } else {
    std::string text;
    AppendDecoded(raw, from, text);
    AppendEncoded(text, encoding, out);
  }
}

}  // namespace hc
