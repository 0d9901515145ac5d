#include "engine/formula_table.h"

#include <charconv>
#include <cstring>

namespace hc {

namespace {

// Calls f(index) for every index of one row's bytes, in ascending order.
template <class F>
inline void ForEachIndex(const uint8_t* p, const uint8_t* end, F&& f) {
  uint32_t value = 0;
  while (p < end) {
    uint32_t delta = 0;
    int shift = 0;
    uint8_t b;
    do {
      b = *p++;
      delta |= static_cast<uint32_t>(b & 0x7f) << shift;
      shift += 7;
    } while (b & 0x80);
    value += delta;
    f(value);
  }
}

}  // namespace

void GeneratedRows::Indices(size_t i, std::vector<int32_t>& out) const {
  out.clear();
  ForEachIndex(indexBytes.data() + offsets[i], indexBytes.data() + offsets[i + 1],
               [&](uint32_t index) { out.push_back(static_cast<int32_t>(index)); });
}

void GeneratedRows::Append(const int32_t* sorted, size_t len, int32_t adjustment) {
  uint32_t prev = 0;
  for (size_t k = 0; k < len; ++k) {
    uint32_t delta = static_cast<uint32_t>(sorted[k]) - prev;
    prev = static_cast<uint32_t>(sorted[k]);
    while (delta >= 0x80) {
      indexBytes.push_back(static_cast<uint8_t>(delta | 0x80));
      delta >>= 7;
    }
    indexBytes.push_back(static_cast<uint8_t>(delta));
  }
  offsets.push_back(indexBytes.size());
  adjust.push_back(adjustment);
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

void FormulaTable::AppendRendered(size_t i, const std::vector<std::string>& names,
                                  std::string& out) const {
  const uint8_t* const begin = rows_.indexBytes.data() + rows_.offsets[i];
  const uint8_t* const end = rows_.indexBytes.data() + rows_.offsets[i + 1];
  char digits[16];
  const auto adjustment = std::to_chars(digits, digits + sizeof digits, rows_.adjust[i]);
  const size_t digitCount = static_cast<size_t>(adjustment.ptr - digits);

  // Saving a million formulas renders every one of them: the text is measured
  // first, then copied in place.
  size_t size = digitCount;
  ForEachIndex(begin, end, [&](uint32_t index) { size += names[index].size() + 1; });
  const size_t start = out.size();
  out.resize(start + size);
  char* w = out.data() + start;
  ForEachIndex(begin, end, [&](uint32_t index) {
    const std::string& name = names[index];
    std::memcpy(w, name.data(), name.size());
    w += name.size();
    *w++ = '+';
  });
  std::memcpy(w, digits, digitCount);
}

}  // namespace hc
