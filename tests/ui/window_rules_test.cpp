#include <gtest/gtest.h>

#include "ui/str_search/prompt_value.h"
#include "ui/window_rules.h"

namespace hc {
namespace {

TEST(ScaledWindowSize, FollowsTheScreenUnlessItIs1024Across) {
  const QSize designed(kDesignedWidth, kDesignedHeight);
  struct Case {
    QSize screen, expected;
  } cases[] = {
      {{1280, 1024}, {906, 666}},
      {{1024, 768}, {725, 500}},
      {{800, 600}, {566, 390}},
      {{1024, 600}, {725, 500}},   // 1024 across: nothing scales, whatever the height
      {{1920, 1080}, {1359, 703}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScaledWindowSize(designed, c.screen), c.expected) << c.screen.width() << "x" << c.screen.height();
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
      {"a-", "a-"},         // "-" comes before "."
      {"a/", "a/."},        // "/" comes after it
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

TEST(PromptLayout, PlacesThePartsInDialogUnits) {
  const PromptGeometry g = PromptLayout(6, 13);
  EXPECT_EQ(g.client, QSize(270, 102));
  EXPECT_EQ(g.label, QRect(12, 0, 246, 29));
  EXPECT_EQ(g.edit.topLeft(), QPoint(12, 31));
  EXPECT_EQ(g.edit.width(), 246);
  EXPECT_EQ(g.confirm, QRect(57, 67, 75, 23));
  EXPECT_EQ(g.abandon, QRect(138, 67, 75, 23));
}

TEST(MulDiv, RoundsToNearestWithAWideIntermediate) {
  EXPECT_EQ(MulDiv(63, 13, 8), 102);   // 102.375
  EXPECT_EQ(MulDiv(19, 13, 8), 31);    // 30.875
  EXPECT_EQ(MulDiv(1, 3, 2), 2);       // half away from zero
  EXPECT_EQ(MulDiv(-1, 3, 2), -2);
  EXPECT_EQ(MulDiv(1 << 30, 8, 16), 1 << 29);
}

}  // namespace
}  // namespace hc
