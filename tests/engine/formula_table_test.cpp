/*
 * Checks a formula table in its two forms: generated rows of item indices plus a number, which are
 * rendered through a list of names, and imported lines, which come back unchanged.
 */
#include "engine/formula_table.h"

#include <gtest/gtest.h>

#include "support/generated_rows.h"

namespace hc {
namespace {

TEST(FormulaTable, GeneratedRowsRenderTheirNamesAndNumber) {
  // Item 200 and 70000 need two and three bytes a difference.
  std::vector<std::string> names(70001);
  for (size_t i = 0; i < names.size(); ++i) names[i] = "项" + std::to_string(i);
  const std::vector<test::Row> rows{{{0, 0, 5}, 0}, {{3, 200, 200, 70000}, 11}, {{70000}, 22}};
  FormulaTable table(test::GeneratedRowsOf(names, rows));

  ASSERT_EQ(table.size(), 3u);
  EXPECT_TRUE(table.IsGenerated());
  EXPECT_EQ(table.Line(0), "项0+项0+项5+0");
  EXPECT_EQ(table.Line(1), "项3+项200+项200+项70000+11");
  EXPECT_EQ(table.Line(2), "项70000+22");
  std::vector<int32_t> out;
  for (size_t r = 0; r < rows.size(); ++r) {
    table.Rows().Indices(r, out);
    EXPECT_EQ(out, rows[r].indices);
  }

  // Row 1 is rendered with names other than the table's own. The empty name of item 3 still leaves
  // its plus sign, hence "前+x+x+x+11". AppendLine then uses the table's own names again, and both
  // calls keep what text already holds.
  std::vector<std::string> other(names.size(), "x");
  other[3] = "";
  std::string text = "前";
  table.AppendRendered(1, other, text);
  table.AppendLine(2, text);
  EXPECT_EQ(text, "前+x+x+x+11项70000+22");
}

TEST(FormulaTable, ImportedLinesStayAsRead) {
  FormulaTable table(std::vector<std::string>{"平一A+7", "", "1+2"});
  EXPECT_FALSE(table.IsGenerated());
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table.Line(0), "平一A+7");
  EXPECT_EQ(table.Line(1), "");
  std::string text = ">";
  table.AppendLine(2, text);
  EXPECT_EQ(text, ">1+2");
}

}  // namespace
}  // namespace hc
