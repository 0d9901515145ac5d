#include "engine/repeat_check.h"

#include <gtest/gtest.h>

namespace hc {
namespace {

TEST(RepeatCheck, SameItemsInAnyOrderWithAnyNumberRepeat) {
  RepeatCheck check;
  const std::vector<std::vector<std::string>> files = {
      {"甲+乙+乙+1", "乙+丙+2", "不是公式", "乙+甲+乙+9"},  // line 4 repeats line 1
      {"甲+乙+3", "丙+乙+0", "", "甲+乙+乙+乙+1", "+5", "甲+乙+x"},  // line 2 repeats file 0 line 2
  };
  for (uint32_t f = 0; f < files.size(); ++f) check.AddFile(f, ImportedLines::FromUtf8(files[f]));
  check.Finish();

  EXPECT_EQ(check.Formulas(), 6u);
  ASSERT_EQ(check.Repeats().size(), 2u);
  EXPECT_EQ(check.Repeats()[0].first, (LinePlace{0, 1}));
  EXPECT_EQ(check.Repeats()[0].again, (LinePlace{0, 4}));
  EXPECT_EQ(check.Repeats()[1].first, (LinePlace{0, 2}));
  EXPECT_EQ(check.Repeats()[1].again, (LinePlace{1, 2}));
  ASSERT_EQ(check.NotFormulas().size(), 4u);
  EXPECT_EQ(check.NotFormulas()[0].place, (LinePlace{0, 3}));
  EXPECT_EQ(check.NotFormulas()[0].error, FormulaLineError::NoPlus);
  EXPECT_EQ(check.NotFormulas()[1].place, (LinePlace{1, 3}));
  EXPECT_EQ(check.NotFormulas()[2].error, FormulaLineError::EmptyItem);
  EXPECT_EQ(check.NotFormulas()[3].error, FormulaLineError::BadAdjustment);
}

TEST(RepeatCheck, ManyNamesAndNoFalseRepeats) {
  // 300 names need two key bytes an id; every pair {a, b} once.
  std::vector<std::string> lines;
  for (int a = 0; a < 300; a += 7)
    for (int b = a; b < 300; b += 11)
      lines.push_back("项" + std::to_string(a) + "+项" + std::to_string(b) + "+" + std::to_string(lines.size() % 12));
  RepeatCheck check;
  check.AddFile(0, ImportedLines::FromUtf8(lines));
  check.Finish();
  EXPECT_TRUE(check.Repeats().empty());
  check.AddFile(1, ImportedLines::FromUtf8({"项11+项0+5"}));  // items 0 and 11 came as line 2
  check.Finish();
  ASSERT_EQ(check.Repeats().size(), 1u);
  EXPECT_EQ(check.Repeats()[0].first.line, 2u);
}

}  // namespace
}  // namespace hc
