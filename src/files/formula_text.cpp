#include "files/formula_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/make_ahead.h"
#include "engine/row_key.h"

namespace hc {

namespace {

// A piece of a file's bytes: a save holds a few at once (MakeAhead).
constexpr size_t kChunk = 256 << 10;

}  // namespace

void RenderFormulaText(const FormulaTable& table, FileEncoding encoding, size_t first, size_t count,
                       const std::function<void(std::string_view)>& sink) {
  RenderFormulaText(table, encoding, first, count, [&](std::string_view bytes, size_t) { sink(bytes); });
}

namespace {

// Generated rows as file bytes, built from the item names encoded once (each
// with its "+") and the adjustment numbers below 10,000 written once with
// their CR LF: a row is a few fixed-size copies.
class RowText {
 public:
  RowText(const GeneratedRows& rows, FileEncoding encoding) : rows_(rows) {
    for (const std::string& name : rows.itemNames) {
      const std::string bytes = EncodeFileText(name, encoding) + "+";
      names_.push_back({names_.empty() ? 0 : names_.back().offset + names_.back().size, bytes.size()});
      flat_ += bytes;
      longest_ = std::max(longest_, bytes.size());
    }
    flat_.append(kCopy, '\0');  // a fixed-size copy of the last name reads past it
    // Names of up to kCopy bytes are copied kCopy bytes at a time; with at
    // most 128 items, each byte of a row's key is an index's difference from
    // the one before.
    fixedCopies_ = rows.itemNames.size() <= 128 && longest_ <= kCopy;
    for (uint32_t a = 0; a < kNumbers; ++a) {
      Number& n = numbers_[a];
      char* w = std::to_chars(n.bytes, n.bytes + sizeof n.bytes, a).ptr;
      *w++ = '\r';
      *w++ = '\n';
      n.size = static_cast<uint8_t>(w - n.bytes);
    }
  }

  // The most bytes row i takes, with the room a fixed-size copy writes past
  // its end.
  size_t MostBytes(size_t i) const {
    return static_cast<size_t>(rows_.offsets[i + 1] - rows_.offsets[i]) * longest_ + 16 + kCopy;
  }
  // Writes row i and its CR LF at w; returns the byte after them.
  char* Write(size_t i, char* w) const {
    const uint8_t* p = rows_.indexBytes.data() + rows_.offsets[i];
    const uint8_t* const end = rows_.indexBytes.data() + rows_.offsets[i + 1];
    const char* const flat = flat_.data();
    if (fixedCopies_) {
      uint32_t index = 0;
      for (; p < end; ++p) {
        index += *p;
        const Name& name = names_[index];
        std::memcpy(w, flat + name.offset, kCopy);
        w += name.size;
      }
    } else {
      ForEachIndex(p, end, [&](uint32_t index) {
        const Name& name = names_[index];
        std::memcpy(w, flat + name.offset, name.size);
        w += name.size;
      });
    }
    const int32_t adjustment = rows_.adjust[i];
    if (adjustment >= 0 && adjustment < static_cast<int32_t>(kNumbers)) {
      const Number& n = numbers_[static_cast<size_t>(adjustment)];
      std::memcpy(w, n.bytes, sizeof n.bytes);
      return w + n.size;
    }
    w = std::to_chars(w, w + 16, adjustment).ptr;
    *w++ = '\r';
    *w++ = '\n';
    return w;
  }

 private:
  static constexpr size_t kCopy = 32;
  static constexpr uint32_t kNumbers = 10000;
  struct Name {
    size_t offset, size;
  };
  struct Number {
    char bytes[7];
    uint8_t size;
  };

  const GeneratedRows& rows_;
  std::string flat_;
  std::vector<Name> names_;
  size_t longest_ = 0;
  bool fixedCopies_ = false;
  std::vector<Number> numbers_ = std::vector<Number>(kNumbers);
};

// From this many rows on, a save makes its bytes on a thread of their own.
constexpr size_t kRowsWorthAThread = 4096;

// A quarter megabyte of a file's bytes: bytes[0 .. size), the room after
// them kept for the next piece, and the rows they end at, counted from the
// first.
struct Piece {
  std::string bytes;
  size_t size = 0;
  size_t rows = 0;
  std::string_view view() const { return {bytes.data(), size}; }
};

}  // namespace

void RenderFormulaText(const FormulaTable& table, FileEncoding encoding, size_t first, size_t count,
                       const std::function<void(std::string_view, size_t rows)>& sink) {
  first = std::min(first, table.size());
  const size_t end = first + std::min(count, table.size() - first);
  // UTF-8 without a mark is taken for GBK when it holds more two-byte
  // characters (Latin, Greek, Cyrillic letters) than longer ones: names with
  // such letters get the mark, so the file reads back as it was written.
  Utf8Tally tally;
  if (table.IsGenerated())
    for (const std::string& name : table.ItemNames()) tally.Add(name);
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
  // A first line that starts with U+FEFF would read back as a byte-order
  // mark and lose it: a mark in front keeps it.
  const auto markFirstLine = [&](Piece& piece) {
    const std::string_view made = piece.view();
    if (!mark && !(encoding == FileEncoding::Utf8 && made.starts_with(kUtf8ByteOrderMark))) return;
    piece.bytes.insert(0, kUtf8ByteOrderMark);
    piece.size += kUtf8ByteOrderMark.size();
  };

  size_t next = first;
  std::function<bool(Piece&)> make;
  std::optional<RowText> rowText;
  if (table.IsGenerated()) {
    rowText.emplace(table.Rows(), encoding);
    make = [&](Piece& piece) {
      if (next == end) return false;
      piece.size = 0;
      if (piece.bytes.size() < kChunk + 4096) piece.bytes.resize(kChunk + 4096);
      while (next < end && piece.size < kChunk) {
        const size_t most = rowText->MostBytes(next);
        if (piece.bytes.size() - piece.size < most) piece.bytes.resize(piece.size + most);
        char* const w = piece.bytes.data() + piece.size;
        piece.size = static_cast<size_t>(rowText->Write(next, w) - piece.bytes.data());
        if (next++ == first) markFirstLine(piece);
      }
      piece.rows = next - first;
      return true;
    };
  } else {
    make = [&](Piece& piece) {
      if (next == end) return false;
      piece.bytes.clear();
      while (next < end && piece.bytes.size() < kChunk) {
        table.Imported().AppendFileBytes(next, encoding, piece.bytes);
        piece.bytes += "\r\n";
        piece.size = piece.bytes.size();
        if (next++ == first) markFirstLine(piece);
      }
      piece.size = piece.bytes.size();
      piece.rows = next - first;
      return true;
    };
  }
  const std::function<bool(Piece&)> use = [&](Piece& piece) {
    sink(piece.view(), piece.rows);
    return true;
  };
  MakeAhead(make, use, end - first >= kRowsWorthAThread);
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

SaveCharacters CheckSaveCharacters(const FormulaTable& table, FileEncoding encoding, size_t first, size_t count) {
  SaveCharacters characters(encoding);
  if (table.IsGenerated()) {
    for (const std::string& name : table.ItemNames()) characters.Add(name);
    return characters;
  }
  first = std::min(first, table.size());
  const size_t end = first + std::min(count, table.size() - first);
  const ImportedLines& lines = table.Imported();
  for (size_t i = first; i < end && !characters.Done(); ++i) characters.AddRaw(lines.Raw(i), lines.encoding());
  return characters;
}

}  // namespace hc
