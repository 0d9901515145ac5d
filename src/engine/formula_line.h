#pragma once
// A formula read back from text: the item names, each followed by "+", then
// the adjustment number. Statistics, the repeat check and the exclusion of
// earlier formulas all read formulas this way; two formulas repeat each other
// when they use the same items the same number of times, whatever their
// order or adjustment number.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hc {

enum class FormulaLineError {
  None,
  NoPlus,         // no "+": no adjustment number, or no item
  BadAdjustment,  // the part after the last "+" is not a decimal number 0 … 2^31 - 1
  EmptyItem,      // an item name is empty (the line starts with "+", or has "++")
};

struct FormulaLine {
  std::vector<std::string_view> items;  // in the line's order; views into the line
  int32_t adjustment = 0;
  FormulaLineError error = FormulaLineError::None;
};

// Splits `line` at "+": the last part is the adjustment number, the others
// are the item names. On an error, `items` is empty.
FormulaLine ParseFormulaLine(std::string_view line);
// The same into `out`, reusing its room (for reading millions of lines).
void ParseFormulaLine(std::string_view line, FormulaLine& out);

// The adjustment number after a formula's last "+": decimal digits alone,
// 0 … 2^31 - 1.
bool ReadAdjustment(std::string_view text, int32_t& adjustment);

// Reads `line` as ParseFormulaLine does without keeping the names: hands
// each item name to `item` in order and returns the error (None for a
// formula), `adjustment` set for a formula. A line with an empty item has
// handed over the names before it: the caller drops them on the error.
template <class Item>
FormulaLineError ReadFormulaItems(std::string_view line, int32_t& adjustment, Item&& item) {
  const size_t last = line.rfind('+');
  if (last == std::string_view::npos) return FormulaLineError::NoPlus;
  if (!ReadAdjustment(line.substr(last + 1), adjustment)) return FormulaLineError::BadAdjustment;
  // Items are a few bytes each: a plain loop finds their ends sooner than a
  // library search called once an item.
  const char* const p = line.data();
  size_t start = 0;
  for (;;) {
    size_t plus = start;
    while (p[plus] != '+') ++plus;  // stops at `last` at the latest
    if (plus == start) return FormulaLineError::EmptyItem;
    item(std::string_view(p + start, plus - start));
    if (plus == last) return FormulaLineError::None;
    start = plus + 1;
  }
}

// The reason a line is not a formula, as a short phrase in the user's
// language ("没有“+”" …); empty for None.
std::string FormulaLineErrorText(FormulaLineError error);
// The same in Simplified Chinese whatever the user's language, for reports
// that scripts read (check --json).
const char* FormulaLineErrorSource(FormulaLineError error);

}  // namespace hc
