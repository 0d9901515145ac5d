#include "engine/formula_line.h"

#include "base/convert.h"

namespace hc {

FormulaLine ParseFormulaLine(std::string_view line) {
  FormulaLine result;
  ParseFormulaLine(line, result);
  return result;
}

void ParseFormulaLine(std::string_view line, FormulaLine& result) {
  result.items.clear();
  result.adjustment = 0;
  result.error = FormulaLineError::None;
  const size_t last = line.rfind('+');
  if (last == std::string_view::npos) {
    result.error = FormulaLineError::NoPlus;
    return;
  }
  // Decimal digits alone, as a run writes them.
  constexpr IntegerRule kAdjustment{.maxPositive = INT32_MAX};
  uint64_t value = 0;
  bool negative = false;
  if (!ReadInteger(line.substr(last + 1), kAdjustment, value, negative)) {
    result.error = FormulaLineError::BadAdjustment;
    return;
  }
  result.adjustment = static_cast<int32_t>(value);
  // Items are a few bytes each: a plain loop finds their ends sooner than a
  // library search called once an item.
  const char* const p = line.data();
  size_t start = 0;
  for (;;) {
    size_t plus = start;
    while (p[plus] != '+') ++plus;  // stops at `last` at the latest
    if (plus == start) {
      result.items.clear();
      result.error = FormulaLineError::EmptyItem;
      return;
    }
    result.items.emplace_back(p + start, plus - start);
    if (plus == last) break;
    start = plus + 1;
  }
}

std::string_view FormulaLineErrorText(FormulaLineError error) {
  switch (error) {
    case FormulaLineError::None:
      return "";
    case FormulaLineError::NoPlus:
      return "没有“+”";
    case FormulaLineError::BadAdjustment:
      return "最后一项不是调节数";
    case FormulaLineError::EmptyItem:
      return "有空的参与项";
  }
  return "";
}

}  // namespace hc
