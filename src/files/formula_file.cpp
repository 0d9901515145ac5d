#include "files/formula_file.h"

#include <algorithm>
#include <cstring>

#include "files/file_error.h"
#include "files/file_replacement.h"
#include "files/input_file.h"
#include "files/line_split.h"
#include "files/save_folder.h"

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

uint64_t EstimatedRowBytes(const FormulaTable& table, size_t first, size_t count,
                           const std::function<uint64_t(size_t row)>& rowBytes) {
  first = std::min(first, table.size());
  const size_t rows = std::min(count, table.size() - first);
  if (rows == 0) return 0;
  const size_t samples = std::min<size_t>(rows, 512);
  uint64_t bytes = 0;
  for (size_t s = 0; s < samples; ++s) bytes += rowBytes(first + s * rows / samples);
  return static_cast<uint64_t>(static_cast<double>(bytes) / static_cast<double>(samples) * static_cast<double>(rows));
}

uint64_t EstimatedFileBytes(const FormulaTable& table, FileEncoding encoding, size_t first, size_t count) {
  if (!table.IsGenerated()) {
    return EstimatedRowBytes(table, first, count, [&](size_t row) {
      uint64_t bytes = 0;
      RenderFormulaText(table, encoding, row, 1, [&](std::string_view piece) { bytes += piece.size(); });
      return bytes;
    });
  }
  // A generated row is measured from its indices, never rendered: a row of
  // items with names of megabytes costs nothing to measure.
  std::vector<uint64_t> nameBytes;
  for (const std::string& name : table.ItemNames()) nameBytes.push_back(EncodeFileText(name, encoding).size() + 1);
  std::vector<int32_t> indices;
  return EstimatedRowBytes(table, first, count, [&](size_t row) {
    table.Rows().Indices(row, indices);
    uint64_t bytes = std::to_string(table.Rows().adjust[row]).size() + 2;
    for (int32_t index : indices) bytes += nameBytes[static_cast<size_t>(index)];
    return bytes;
  });
}

bool WriteFormulaFile(const std::filesystem::path& file, const FormulaTable& table, FileEncoding encoding,
                      size_t first, size_t count, const StopCheck& stopRequested, const SaveNotices& notices) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  // The rows into `out`; false when a stop came first.
  const auto render = [&](FileReplacement& out) {
    try {
      RenderFormulaText(table, encoding, first, count, [&](std::string_view bytes, size_t) {
        if (stopRequested && stopRequested()) throw SaveStopped{};
        out.Write(bytes);
      });
    } catch (const SaveStopped&) {
      return false;
    }
    return true;
  };
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
      !std::filesystem::is_directory(status)) {
    // A device, a FIFO, /dev/stdout: written directly, as a plain overwrite
    // would; nothing to take or to check in its folder.
    FileReplacement out(file);
    if (!render(out)) return false;
    out.Commit();
    return true;
  }
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  SaveFolder saving(folder, {notices.say, notices.stop ? notices.stop : stopRequested});
  if (!saving.held()) return false;
  if (const std::optional<std::string> reason = saving.NoRoomFor(EstimatedFileBytes(table, encoding, first, count)))
    throw FileError("无法写入文件 \"" + DisplayName(file) + "\"：" + *reason + "。");
  // A file that stands gets a named temporary file, which a journal can
  // name should its placing turn into a write in place.
  const bool stands = std::filesystem::exists(status);
  FileReplacement out(file, stands ? FileReplacement::Temporary::Named : FileReplacement::Temporary::UnnamedWherePossible);
  if (!render(out)) return false;
  out.Prepare();
  try {
    saving.PlaceAll({&out});
  } catch (const PlacementFailed& failure) {
    throw FileError(failure.message + (failure.journalKept ? failure.Note() : ""));
  }
  return true;
}

}  // namespace hc
