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
  for (uint32_t f = 0; f < files.size(); ++f)
    for (size_t i = 0; i < files[f].size(); ++i) check.Add({f, i + 1}, files[f][i]);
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
  RepeatCheck check;
  uint64_t line = 0;
  for (int a = 0; a < 300; a += 7)
    for (int b = a; b < 300; b += 11)
      check.Add({0, ++line}, "项" + std::to_string(a) + "+项" + std::to_string(b) + "+" + std::to_string(line % 12));
  check.Finish();
  EXPECT_TRUE(check.Repeats().empty());
  check.Add({0, ++line}, "项11+项0+5");  // items 0 and 11 came as line 2
  check.Finish();
  ASSERT_EQ(check.Repeats().size(), 1u);
  EXPECT_EQ(check.Repeats()[0].first.line, 2u);
}

}  // namespace
}  // namespace hc
