/*
 * Turns formula lines into item names and an adjustment number, and errors into text. The
 * splitting is done by ReadFormulaItems; the code here collects its names and clears partial
 * results.
 */
#include "engine/formula_line.h"

#include "base/convert.h"
#include "base/translation.h"

namespace hc {

FormulaLine ParseFormulaLine(std::string_view line) {
  FormulaLine result;
  ParseFormulaLine(line, result);
  return result;
}

bool ReadAdjustment(std::string_view text, int32_t& adjustment) {
  // Decimal digits alone, as a run writes them.
  constexpr IntegerRule kAdjustment{.maxPositive = INT32_MAX};
  uint64_t value = 0;
  bool negative = false;
  if (!ReadInteger(text, kAdjustment, value, negative)) return false;
  // The rule's upper limit of INT32_MAX makes this cast lossless; on failure `adjustment` is left
  // untouched.
  adjustment = static_cast<int32_t>(value);
  return true;
}

void ParseFormulaLine(std::string_view line, FormulaLine& result) {
  result.items.clear();
  result.adjustment = 0;
  result.error =
      ReadFormulaItems(line, result.adjustment, [&](std::string_view name) { result.items.push_back(name); });
  // For "a++5" the number 5 and the name "a" are already stored when the empty item is found, so
  // both are cleared.
  if (result.error != FormulaLineError::None) {
    result.items.clear();
    result.adjustment = 0;
  }
}

namespace {

// Indexed by FormulaLineError.
constexpr const char* kErrorTexts[] = {"", HC_TRANSLATE_NOOP("hc::engine", "没有“+”"),
                                       HC_TRANSLATE_NOOP("hc::engine", "最后一项不是调节数"),
                                       HC_TRANSLATE_NOOP("hc::engine", "有空的参与项")};

}  // namespace

std::string FormulaLineErrorText(FormulaLineError error) {
  const char* text = FormulaLineErrorSource(error);
  return *text ? Tr("hc::engine", text) : "";
}

const char* FormulaLineErrorSource(FormulaLineError error) { return kErrorTexts[static_cast<size_t>(error)]; }

}  // namespace hc
