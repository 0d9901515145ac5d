// The statistics dialog's own charts: titles with the chi-square figure, 140
// item names readable one a row in a scroll area, and a dialog that fits a
// 1366 × 768 screen.
#include <gtest/gtest.h>

#include "ui/control_names.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <string>

#include "ui/bar_chart.h"
#include "ui/statistics_dialog.h"

namespace hc {
namespace {

// Counts cycle through 100 to 106 around an expected 103. The chi-square and the bound are fixed
// figures, not worked out from the bars, so a test knows the title's numbers beforehand; degrees
// of freedom are one less than the bars, 20 for 21.
Distribution Even(size_t bars, const std::string& prefix) {
  Distribution d;
  for (size_t i = 0; i < bars; ++i) d.bars.push_back({prefix + std::to_string(i), 100 + i % 7, 103.0});
  d.degreesOfFreedom = static_cast<int64_t>(bars) - 1;
  d.chiSquare = 12.34;
  d.bound = 180.0;
  return d;
}

// Covers the three endings of a title: within the bound, beyond it, and no figure to compare for a
// default Distribution. 12.34 must come out rounded to one decimal, 12.3.
TEST(StatisticsDialogTest, TitlesCarryTheChiSquareFigureAndItsBound) {
  struct Case {
    Distribution d;
    QString title;
  } cases[] = {
      {Even(21, ""), QStringLiteral("长度　卡方 12.3，自由度 20，1% 界限 180.0，在界限内")},
      {[] {
         Distribution d = Even(3, "");
         d.chiSquare = 200;
         return d;
       }(),
       QStringLiteral("长度　卡方 200.0，自由度 2，1% 界限 180.0，超出界限")},
      {Distribution{}, QStringLiteral("长度　没有可比较的卡方值")},
  };
  for (const Case& c : cases) EXPECT_EQ(ChartTitle(QStringLiteral("长度"), c.d), c.title);
}

TEST(StatisticsDialogTest, ManyItemsScrollOneNameARowAndTheDialogFitsASmallScreen) {
  FormulaStatistics s;
  s.formulas = 200000;
  s.lengths = Even(21, "");
  s.items = Even(140, "特码五行金木水火土生肖");
  s.adjustments = Even(13, "");
  StatisticsDialog dialog(s, QStringLiteral("当前公式由均匀随机源生成"));

  // A 1366 × 768 screen less its taskbar and the dialog's frame.
  const QSize room(1366, 768 - 40 - 30);
  // The minimum must fit as well as the opening size, or the user could not shrink the dialog onto
  // the screen.
  EXPECT_LE(dialog.minimumSizeHint().width(), room.width());
  EXPECT_LE(dialog.minimumSizeHint().height(), room.height());
  EXPECT_LE(dialog.width(), room.width());
  EXPECT_LE(dialog.height(), room.height());

  // Showing the dialog lays it out at a known size; the scroll range and row positions below
  // depend on that.
  dialog.resize(1100, 680);
  dialog.show();
  auto* items = dialog.findChild<QWidget*>(QLatin1String(controls::kItemChart))->findChild<BarChart*>();
  ASSERT_NE(items, nullptr);
  auto* scroll = dialog.findChild<QWidget*>(QLatin1String(controls::kItemChart))->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  // A maximum above 0 means the chart is taller than its viewport.
  EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
  EXPECT_GE(items->RowHeight(), items->fontMetrics().height());
  EXPECT_GE(items->height(), 140 * items->RowHeight());
  // Each row is its own bar (what the tool tip names), down to the last.
  const int rowsEnd = items->height() - 4;
  // Rows are counted up from the chart's lower end. With rows of 20 and a height of 2810, rowsEnd
  // is 2806, so the middle of bar 0 is at 2806 - 2800 + 10 = 16 and that of bar 139 at 2796.
  const int row = items->RowHeight();
  EXPECT_EQ(items->BarAt(QPoint(items->width() / 2, rowsEnd - 140 * row + row / 2)), 0);
  EXPECT_EQ(items->BarAt(QPoint(items->width() / 2, rowsEnd - row / 2)), 139);
}

TEST(StatisticsDialogTest, TooManyOrNoBarsSayWhy) {
  FormulaStatistics s;
  // One bar over the limit, 301, must give a message in place of a chart. The lengths stay empty,
  // so the same dialog also shows the no-data message.
  s.adjustments = Even(kMostBarsDrawn + 1, "");
  StatisticsDialog dialog(s, QString());
  auto* adjustments = dialog.findChild<QWidget*>(QLatin1String(controls::kAdjustmentChart));
  EXPECT_EQ(adjustments->findChild<BarChart*>(), nullptr);
  // Joining every label's text lets the check pass whichever label holds the message.
  QStringList texts;
  for (auto* label : adjustments->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.join('|').contains(QStringLiteral("301 种，太多，不画图。")));
  auto* lengths = dialog.findChild<QWidget*>(QLatin1String(controls::kLengthChart));
  texts.clear();
  for (auto* label : lengths->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.join('|').contains(QStringLiteral("没有数据")));
}

}  // namespace
}  // namespace hc
