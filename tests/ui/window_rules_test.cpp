#include <gtest/gtest.h>

#include "ui/prompt/prompt_value.h"
#include "ui/window_rules.h"

namespace hc {
namespace {

// The progress bar during a run follows the formulas made in hundredths of
// Count from 1 to 100; below 100 formulas it stays empty until the run ends.
TEST(RunProgressPosition, HundredthsOfCount) {
  const struct {
    uint64_t accepted, count;
    int position;
  } cases[] = {{0, 1000, 0},    {9, 1000, 0},      {10, 1000, 1},
               {999, 1000, 99}, {1000, 1000, 100}, {198, 199, 100},  // 199 div 100 is 1: capped at the bar's end
               {50, 99, 0},     {99, 99, 0},       {0, 0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(RunProgressPosition(c.accepted, c.count), c.position) << c.accepted << "/" << c.count;
}

TEST(ErrorBoxText, AppendsAFullStopAfterCharactersBeyondIt) {
  struct Case {
    const char* message;
    const char* shown;
  } cases[] = {
      {"'x' is not a valid integer value", "'x' is not a valid integer value."},
      {"List index out of bounds (1)", "List index out of bounds (1)"},
      {"x.", "x."},
      {"done!", "done!"},
      {"a-", "a-"},   // "-" comes before "."
      {"a/", "a/."},  // "/" comes after it
      {"why?", "why?."},
      {"保存成功！", "保存成功！"},  // full-width "!" counts as "!"
      {"无法打开（文件）", "无法打开（文件）"},
      {"已写入。", "已写入。"},
      {"公式最小长度不能大于最大长度", "公式最小长度不能大于最大长度."},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ErrorBoxText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
}

TEST(MulDiv, RoundsToNearestWithAWideIntermediate) {
  EXPECT_EQ(MulDiv(63, 13, 8), 102);  // 102.375
  EXPECT_EQ(MulDiv(19, 13, 8), 31);   // 30.875
  EXPECT_EQ(MulDiv(1, 3, 2), 2);      // half away from zero
  EXPECT_EQ(MulDiv(-1, 3, 2), -2);
  EXPECT_EQ(MulDiv(1 << 30, 8, 16), 1 << 29);
}

}  // namespace
}  // namespace hc
