#pragma once
// An imported formula file kept as the file's own bytes plus one offset per
// line, so a table of a million imported formulas takes about the file's size,
// and saving it again can write every line exactly as it was read. A line is
// decoded to UTF-8 only when asked for (the view shows a few rows at a time).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_bytes.h"
#include "base/text_codec.h"

namespace hc {

class ImportedLines {
 public:
  ImportedLines() = default;
  // `bytes` holds the text in `encoding` (GB18030, Big5 or UTF-8); line i is
  // bytes[lineStarts[i] .. lineStarts[i + 1]) without its line end (CR LF, CR
  // or LF); lineStarts has size() + 1 entries, the last one where the text
  // ends. `zeroByte`: where a zero byte ended the file's text, if one did.
  ImportedLines(FileBytes bytes, SourceEncoding encoding, std::vector<uint64_t> lineStarts,
                std::optional<ZeroByte> zeroByte = std::nullopt);
  // UTF-8 lines, as typed in a test or kept from before.
  static ImportedLines FromUtf8(const std::vector<std::string>& lines);

  size_t size() const { return starts_.empty() ? 0 : starts_.size() - 1; }
  SourceEncoding encoding() const { return encoding_; }
  // Where a zero byte ended the file's text (the lines after it are not
  // here); nullopt when the whole file was read.
  const std::optional<ZeroByte>& zeroByte() const { return zeroByte_; }
  // Line i's bytes as read, without its line end.
  std::string_view Raw(size_t i) const;
  // Appends line i as UTF-8; bytes that do not decode show as U+FFFD.
  void AppendText(size_t i, std::string& out) const;
  // Appends line i as file bytes in `encoding`. In the encoding it was read
  // in, a GB18030 or Big5 line is its own bytes, a UTF-8 line its own bytes
  // when they are valid UTF-8 (so the file written reads back as UTF-8);
  // across encodings every character is kept and bytes that do not decode
  // become U+FFFD. Written as Big5, NotInEncoding for a character Big5 lacks
  // (base/text_codec.h; a save looks for one first).
  void AppendFileBytes(size_t i, FileEncoding encoding, std::string& out) const;
  // The same for a line's bytes `raw`, read in `from` (GB18030, Big5 or UTF-8),
  // wherever they come from (a file read a block at a time).
  static void AppendFileBytes(std::string_view raw, SourceEncoding from, FileEncoding encoding, std::string& out);

 private:
  // Shared and never changed: copies of a table share one file image.
  std::shared_ptr<const char[]> bytes_;
  SourceEncoding encoding_ = SourceEncoding::Utf8;
  std::vector<uint64_t> starts_;
  std::optional<ZeroByte> zeroByte_;
};

}  // namespace hc
