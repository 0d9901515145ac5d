/*
 * Turns a formula file's bytes into one buffer and a table of offsets into it that mark where its
 * lines start.
 */
#include "files/read_formula_file.h"

#include "base/translation.h"
#include "files/file_error.h"
#include "files/line_split.h"
#include "files/read_input_file.h"

namespace hc {

std::vector<uint64_t> FormulaLineStarts(std::string_view text, uint64_t base) {
  // With base 3, "ab", LF, "cd" gives 3, 6, 8; an empty text gives the base alone.
  std::vector<uint64_t> starts{base};
  SplitLines(text.data(), text.size(), true, [&](std::string_view, size_t next) { starts.push_back(base + next); });
  return starts;
}

ImportedLines ParseFormulaFile(FileBytes bytes, const ReadingRule& rule) {
  const DetectedText text = DetectEncoding(bytes.view(), rule);
  if (text.encoding == SourceEncoding::Utf16Le || text.encoding == SourceEncoding::Utf16Be) {
    std::string utf8;
    AppendDecoded(text.body, text.encoding, utf8);
    // These offsets count in the new UTF-8 buffer, so their base is 0.
    std::vector<uint64_t> starts = FormulaLineStarts(utf8);
    return ImportedLines(FileBytes(utf8), SourceEncoding::Utf8, std::move(starts), text.zeroByte);
  }
  // The whole buffer is kept, so offsets count from its first byte: a body that begins 3 bytes in
  // has base 3.
  const uint64_t base = static_cast<uint64_t>(text.body.data() - bytes.data.get());
  std::vector<uint64_t> starts = FormulaLineStarts(text.body, base);
  return ImportedLines(std::move(bytes), text.encoding, std::move(starts), text.zeroByte);
}

ImportedLines ReadFormulaFile(const std::filesystem::path& file, const ReadingRule& rule) {
  return ParseFormulaFile(ReadInputFile(file), rule);
}

std::string ZeroByteMessage(const std::filesystem::path& file, const ZeroByte& zero) {
  return Fill(Tr("hc::files", "%1 第 %2 行有零字节，其后 %3 字节没有读入。"),
              {DisplayName(file), zero.line, zero.bytesAfter});
}

}  // namespace hc
