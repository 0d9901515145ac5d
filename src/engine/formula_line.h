#pragma once
// A formula read back from text: the item names, each followed by "+", then
// the adjustment number. Statistics, the repeat check and the exclusion of
// earlier formulas all read formulas this way; two formulas repeat each other
// when they use the same items the same number of times, whatever their
// order or adjustment number.
#include <cstdint>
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

// The reason a line is not a formula, as a short Chinese phrase
// ("没有“+”" …); empty for None.
std::string_view FormulaLineErrorText(FormulaLineError error);

}  // namespace hc
