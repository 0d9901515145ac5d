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

// A message box's lines end after a punctuation mark, at a space (which
// stays at the line's end) or after a path's separator; never inside a run
// of characters nor inside a number.
TEST(WrapAtPunctuation, BreaksLinesBetweenPhrasesOnly) {
  const QFont font = ChineseFont(13);
  const QFontMetrics metrics(font);
  const auto width = [&](const char* line) { return metrics.horizontalAdvance(QString::fromUtf8(line)); };
  struct Case {
    const char* text;
    const char* widthOf;  // the widest line the box allows
    const char* wrapped;
  } cases[] = {
      // Where "它们" would be cut: the line ends at the comma before.
      {"列表中的 1,000 条公式还没有保存，关闭窗口会丢掉它们。\n要先保存吗？",
       "列表中的 1,000 条公式还没有保存，关闭窗口会丢掉它",
       "列表中的 1,000 条公式还没有保存，\n关闭窗口会丢掉它们。\n要先保存吗？"},
      // A number's separators and a file's name stay whole; a space breaks.
      {"已保存 1,000,000 条到 x.txt 文件", "已保存 1,000,0", "已保存 \n1,000,000 \n条到 x.txt 文件"},
      // An opening bracket starts the next line.
      {"无法读取（文件夹）", "无法读取（文", "无法读取\n（文件夹）"},
      // A path breaks after a separator.
      {"无法打开文件 C:\\用户\\张三\\文档\\公式.txt", "无法打开文件 C:\\用户\\张三\\文",
       "无法打开文件 C:\\用户\\张三\\\n文档\\公式.txt"},
      // A quoted name's space is part of it: the line ends after a separator
      // instead, not at "新 建" where the line's last space would not show.
      {"无法写入文件 \"C:\\users\\陳 大文\\Documents\\新 建\\x\\组2.txt\"：这是一个文件夹。",
       "无法写入文件 \"C:\\users\\陳 大文\\Documents\\新 建",
       "无法写入文件 \"C:\\users\\陳 大文\\Documents\\\n新 建\\x\\组2.txt\"：这是一个文件夹。"},
      {"无法打开文件 \"分 组.txt\"", "无法打开文件 \"分 ", "无法打开文件 \n\"分 组.txt\""},
      // No place to break: where it must, a mark kept with the character before it.
      {"一二三四五六", "一二三", "一二三\n四五六"},
      {"要改用均匀随机源吗？”", "要改用均匀随机源吗", "要改用均匀随机源吗？”"},
      {"短。", "短。", "短。"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WrapAtPunctuation(QString::fromUtf8(c.text), metrics, width(c.widthOf)).toStdString(), c.wrapped);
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
