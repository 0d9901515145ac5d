#include "files/formula_file.h"

#include <algorithm>
#include <cstring>

#include "files/file_replacement.h"
#include "files/input_file.h"
#include "files/line_split.h"

namespace hc {

namespace {

constexpr size_t kChunk = 1 << 20;

}  // namespace

std::string TxtFileName(std::string name) {
  std::string lower = name;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (lower.find(".txt") == std::string::npos) name += ".txt";
  return name;
}

std::vector<uint64_t> FormulaLineStarts(std::string_view text, uint64_t base) {
  std::vector<uint64_t> starts{base};
  SplitLines(text.data(), text.size(), true, [&](std::string_view, size_t next) { starts.push_back(base + next); });
  return starts;
}

ImportedLines ParseFormulaFile(FileBytes bytes) {
  const DetectedText text = DetectEncoding(bytes.view());
  if (text.encoding == SourceEncoding::Utf16Le || text.encoding == SourceEncoding::Utf16Be) {
    std::string utf8;
    AppendDecoded(text.body, text.encoding, utf8);
    std::vector<uint64_t> starts = FormulaLineStarts(utf8);
    return ImportedLines(FileBytes(utf8), SourceEncoding::Utf8, std::move(starts), text.zeroByte);
  }
  const uint64_t base = static_cast<uint64_t>(text.body.data() - bytes.data.get());
  std::vector<uint64_t> starts = FormulaLineStarts(text.body, base);
  return ImportedLines(std::move(bytes), text.encoding, std::move(starts), text.zeroByte);
}

ImportedLines ReadFormulaFile(const std::filesystem::path& file) { return ParseFormulaFile(ReadInputFile(file)); }

std::string ZeroByteMessage(const std::filesystem::path& file, const ZeroByte& zero) {
  return DisplayName(file) + " 第 " + std::to_string(zero.line) + " 行有零字节，其后 " + std::to_string(zero.bytesAfter) +
         " 字节没有读入。";
}

void RenderFormulaText(const FormulaTable& table, FileEncoding encoding, size_t first, size_t count,
                       const std::function<void(std::string_view)>& sink) {
  RenderFormulaText(table, encoding, first, count, [&](std::string_view bytes, size_t) { sink(bytes); });
}

void RenderFormulaText(const FormulaTable& table, FileEncoding encoding, size_t first, size_t count,
                       const std::function<void(std::string_view, size_t rows)>& sink) {
  first = std::min(first, table.size());
  const size_t end = first + std::min(count, table.size() - first);
  std::string buffer;
  buffer.reserve(kChunk + 4096);
  // Item names are encoded once; "+" and digits are the same bytes in every
  // encoding written here.
  std::vector<std::string> names;
  // UTF-8 without a mark is taken for GBK when it holds more two-byte
  // characters (Latin, Greek, Cyrillic letters) than longer ones: names with
  // such letters get the mark, so the file reads back as it was written.
  Utf8Tally tally;
  if (table.IsGenerated()) {
    names.reserve(table.ItemNames().size());
    for (const std::string& name : table.ItemNames()) {
      names.push_back(EncodeFileText(name, encoding));
      tally.Add(name);
    }
  }
  bool mark = encoding == FileEncoding::Utf8 && tally.twoByte > 0;
  if (encoding == FileEncoding::Utf8 && !table.IsGenerated()) {
    // Imported lines: what they become, looked at once before they are written.
    std::string line;
    for (size_t i = first; i < end; ++i) {
      line.clear();
      table.Imported().AppendFileBytes(i, encoding, line);
      tally.Add(line);
    }
    mark = tally.twoByte + tally.longer > 0 && tally.Encoding() != SourceEncoding::Utf8;
  }
  for (size_t i = first; i < end; ++i) {
    if (table.IsGenerated())
      table.AppendRendered(i, names, buffer);
    else
      table.Imported().AppendFileBytes(i, encoding, buffer);
    // A first line that starts with U+FEFF would read back as a byte-order
    // mark and lose it: a mark in front keeps it.
    if (i == first && (mark || (encoding == FileEncoding::Utf8 && buffer.starts_with(kUtf8ByteOrderMark))))
      buffer.insert(0, kUtf8ByteOrderMark);
    buffer += "\r\n";
    if (buffer.size() >= kChunk) {
      sink(buffer, i + 1 - first);
      buffer.clear();
    }
  }
  if (!buffer.empty()) sink(buffer, end - first);
}

namespace {

// Thrown through RenderFormulaText to abandon a save.
struct Stopped {};

}  // namespace

bool WriteFormulaFile(const std::filesystem::path& file, const FormulaTable& table, FileEncoding encoding,
                      size_t first, size_t count, const StopCheck& stopRequested) {
  FileReplacement out(file);
  try {
    RenderFormulaText(table, encoding, first, count, [&](std::string_view bytes, size_t) {
      if (stopRequested && stopRequested()) throw Stopped{};
      out.Write(bytes);
    });
  } catch (const Stopped&) {
    return false;
  }
  out.Commit();
  return true;
}

}  // namespace hc
