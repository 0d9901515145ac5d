/*
 * Checks how a line is split at its plus signs into item names and a closing adjustment number,
 * and which error a malformed line gets. One table drives it all, from valid lines to the limits
 * of the number.
 */
#include "engine/formula_line.h"

#include <gtest/gtest.h>

namespace hc {
namespace {

TEST(ParseFormulaLine, ItemsThenTheAdjustmentNumber) {
  struct Case {
    std::string line;
    std::vector<std::string_view> items;
    // Accepted from 0 to 2147483647; one more, a minus sign or a leading space gives
    // BadAdjustment.
    int32_t adjustment;
    FormulaLineError error;
  } cases[] = {
      {"平一生肖+平三五行+特码生肖+7", {"平一生肖", "平三五行", "特码生肖"}, 7, FormulaLineError::None},
      {"甲+0", {"甲"}, 0, FormulaLineError::None},
      {"甲+甲+2147483647", {"甲", "甲"}, 2147483647, FormulaLineError::None},
      {"a b+c+11", {"a b", "c"}, 11, FormulaLineError::None},  // names are taken as they stand
      {"", {}, 0, FormulaLineError::NoPlus},
      {"平一生肖", {}, 0, FormulaLineError::NoPlus},
      {"甲+", {}, 0, FormulaLineError::BadAdjustment},
      {"甲+乙", {}, 0, FormulaLineError::BadAdjustment},
      {"甲+-1", {}, 0, FormulaLineError::BadAdjustment},
      {"甲+2147483648", {}, 0, FormulaLineError::BadAdjustment},
      {"甲+ 7", {}, 0, FormulaLineError::BadAdjustment},
      {"+7", {}, 0, FormulaLineError::EmptyItem},
      {"甲++7", {}, 0, FormulaLineError::EmptyItem},
  };
  for (const Case& c : cases) {
    const FormulaLine f = ParseFormulaLine(c.line);
    EXPECT_EQ(f.error, c.error) << c.line;
    // Compared for failures too: 甲+乙 must return no items, not the 甲 before the bad number.
    EXPECT_EQ(f.items, c.items) << c.line;
    // After an error the number is left unchecked, so callers should not rely on it.
    if (c.error == FormulaLineError::None) {
      EXPECT_EQ(f.adjustment, c.adjustment) << c.line;
    }
    EXPECT_EQ(FormulaLineErrorText(f.error).empty(), c.error == FormulaLineError::None) << c.line;
  }
}

}  // namespace
}  // namespace hc
