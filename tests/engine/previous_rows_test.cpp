/*
 * Checks a set of the index-form formulas found in the first rows of a table. A formula stays in
 * the set until Overwritten has been called for the last row that holds it; the calls here go up
 * from row 0. Holds encodes its query with EncodeRowKey, so the indices it is given must already
 * be sorted.
 */
#include "engine/previous_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/formula_table.h"
#include "engine/row_key.h"
#include "support/generated_rows.h"

namespace hc {
namespace {

bool Holds(PreviousRows& previous, std::vector<int32_t> sorted) {
  std::vector<uint8_t> key(RowKeyRoom(sorted.size()));
  const size_t len = EncodeRowKey(sorted.data(), static_cast<uint32_t>(sorted.size()), key.data());
  return previous.Contains(key.data(), len);
}

TEST(PreviousRows, IndexFormsBlockUntilTheirLastPositionIsOverwritten) {
  // "3" twice (rows 1 and 4), "1+2" once (row 2), the rest never a candidate;
  // row 6 lies beyond Count.
  const FormulaTable table(std::vector<std::string>{"x", "3", "1+2", "03", "3", "", "5"});
  PreviousRows previous(table, 6, 10, 1, 2);
  EXPECT_EQ(previous.Distinct(), 2u);
  EXPECT_TRUE(Holds(previous, {3}));
  EXPECT_TRUE(Holds(previous, {1, 2}));
  EXPECT_FALSE(Holds(previous, {5}));

  previous.Overwritten(0);
  previous.Overwritten(1);
  EXPECT_TRUE(Holds(previous, {3}));  // row 4 still holds it
  previous.Overwritten(2);
  EXPECT_FALSE(Holds(previous, {1, 2}));
  previous.Overwritten(3);
  previous.Overwritten(4);
  EXPECT_FALSE(Holds(previous, {3}));
  EXPECT_TRUE(previous.empty());
}

TEST(PreviousRows, GeneratedRowsCountOnlyWhenNamesAreDigits) {
  for (const bool digits : {true, false}) {
    // "1+2+2" with digit names: the index form of 1, 2, 2.
    const FormulaTable table(test::GeneratedRowsOf(
        digits ? std::vector<std::string>{"1", "2", "3"} : std::vector<std::string>{"甲", "乙", "丙"}, {{{0, 1}, 2}}));
    // Only the text counts, not how it was generated: items 0 and 1 with the number 2 give
    // "1+2+2", three indices, of which 2 is the highest that 3 items allow.
    PreviousRows previous(table, 1, 3, 1, 3);
    EXPECT_EQ(previous.Distinct(), digits ? 1u : 0u);
    if (digits) {
      EXPECT_TRUE(Holds(previous, {1, 2, 2}));
    }
  }
}

}  // namespace
}  // namespace hc
