/*
 * Stores generated rows and turns rows of either kind of table into text. Appending a row extends
 * three parallel arrays (key bytes, end offsets, adjustment numbers), and reading a row decodes
 * the bytes between two neighbouring offsets. Line and AppendLine choose by generated_ between
 * rendering from these arrays and asking the imported lines, while both AppendRendered overloads
 * share one template.
 */
#include "engine/formula_table.h"

#include <algorithm>

#include <charconv>
#include <cstring>

#include "engine/row_key.h"

namespace hc {

void GeneratedRows::Indices(size_t i, std::vector<int32_t>& out) const {
  out.clear();
  // With offsets {0, 3, 5}, row 1 is bytes 3 and 4; i must be below size(), since nothing checks
  // it here.
  ForEachIndex(indexBytes.data() + offsets[i], indexBytes.data() + offsets[i + 1],
               [&](uint32_t index) { out.push_back(static_cast<int32_t>(index)); });
}

void GeneratedRows::Append(const int32_t* sorted, size_t len, int32_t adjustment) {
  std::vector<uint8_t> key(RowKeyRoom(len));
  AppendKey(key.data(), EncodeRowKey(sorted, static_cast<uint32_t>(len), key.data()), adjustment);
}

void GeneratedRows::AppendKey(const uint8_t* key, size_t keyLength, int32_t adjustment) {
  indexBytes.insert(indexBytes.end(), key, key + keyLength);
  // Pushed after the bytes, so it marks this row's end and the next one's start. adjust comes last
  // because size() counts it: a row counts only once it is whole.
  offsets.push_back(indexBytes.size());
  adjust.push_back(adjustment);
}

void GeneratedRows::ReserveMore(uint64_t more) {
  // The average is rounded up: 10 bytes in 3 rows reserve 4 a row.
  const uint64_t rows = size(), keyBytes = rows == 0 ? 16 : (indexBytes.size() + rows - 1) / rows;
  offsets.reserve(offsets.size() + more);
  adjust.reserve(rows + more);
  indexBytes.reserve(indexBytes.size() + more * keyBytes);
}

FormulaTable::FormulaTable(const std::vector<std::string>& lines) : imported_(ImportedLines::FromUtf8(lines)) {}

FormulaTable::FormulaTable(ImportedLines lines) : imported_(std::move(lines)) {}

FormulaTable::FormulaTable(GeneratedRows rows) : generated_(true), rows_(std::move(rows)) {}

std::string FormulaTable::Line(size_t i) const {
  std::string out;
  AppendLine(i, out);
  return out;
}

void FormulaTable::AppendLine(size_t i, std::string& out) const {
  if (generated_)
    AppendRendered(i, rows_.itemNames, out);
  else
    imported_.AppendText(i, out);
}

namespace {

// Row `i` of `rows` rendered with `names` (in the encoding of `out`) appended
// to `out`: each name followed by "+", then the adjustment number.
template <class String>
void AppendRow(const GeneratedRows& rows, size_t i, const std::vector<String>& names, String& out) {
  const uint8_t* const begin = rows.indexBytes.data() + rows.offsets[i];
  const uint8_t* const end = rows.indexBytes.data() + rows.offsets[i + 1];
  // The longest int32_t, -2147483648, takes 11 characters, so to_chars cannot run out of room.
  char digits[16];
  const auto adjustment = std::to_chars(digits, digits + sizeof digits, rows.adjust[i]);
  const size_t digitCount = static_cast<size_t>(adjustment.ptr - digits);

  // Saving a million formulas renders every one of them: the text is measured
  // first, then copied in place.
  size_t size = digitCount;
  // Items "A" and "BC" with adjustment 7 measure 1 + 2 + 3 = 6, for "A+BC+7". `names` needs an
  // entry for every index in the row.
  ForEachIndex(begin, end, [&](uint32_t index) { size += names[index].size() + 1; });
  const size_t start = out.size();
  out.resize(start + size);
  // Taken after the resize, which may move the buffer.
  auto* w = out.data() + start;
  ForEachIndex(begin, end, [&](uint32_t index) {
    const String& name = names[index];
    std::copy(name.begin(), name.end(), w);
    w += name.size();
    *w++ = '+';
  });
  std::copy(digits, digits + digitCount, w);
}

}  // namespace

void FormulaTable::AppendRendered(size_t i, const std::vector<std::string>& names, std::string& out) const {
  AppendRow(rows_, i, names, out);
}

void FormulaTable::AppendRendered(size_t i, const std::vector<std::u16string>& names, std::u16string& out) const {
  AppendRow(rows_, i, names, out);
}

}  // namespace hc
