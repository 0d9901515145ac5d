// The statistics dialog's own charts: the chi-square figures under the titles, 140
// item names readable one a row in a scroll area, a dialog that fits a
// 1366 × 768 screen, and Tab from chart to chart.
#include <gtest/gtest.h>

#include "ui/control_names.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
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

TEST(StatisticsDialogTest, FiguresGiveTheChiSquareAndItsBoundWithSeparators) {
  struct Case {
    Distribution d;
    QString figures;
  } cases[] = {
      {Even(21, ""), QStringLiteral("卡方 12.3，自由度 20，1% 界限 180.0，在界限内")},
      {[] {
         Distribution d = Even(3, "");
         d.chiSquare = 107330.24;
         return d;
       }(),
       QStringLiteral("卡方 107,330.2，自由度 2，1% 界限 180.0，超出界限")},
      {Distribution{}, QStringLiteral("没有可比较的卡方值")},
  };
  for (const Case& c : cases) EXPECT_EQ(ChiSquareFigures(c.d), c.figures);
  EXPECT_EQ(GroupedDecimal(1234567.96), QStringLiteral("1,234,568.0"));
}

// 200,000 formulas of 140 items (named `item` and a number), lengths 10 to
// 30 and adjustment numbers 0 to 12.
FormulaStatistics ManyItems(const std::string& item) {
  FormulaStatistics s;
  s.formulas = 200000;
  s.lengths = Even(21, "");
  s.items = Even(140, item);
  s.adjustments = Even(13, "");
  return s;
}

TEST(StatisticsDialogTest, ManyItemsScrollOneNameARowAndTheDialogFitsASmallScreen) {
  StatisticsDialog dialog(ManyItems("特码五行金木水火土生肖"), QStringLiteral("当前公式由均匀随机源生成"));

  // A 1366 × 768 screen less its taskbar and the dialog's frame.
  const QSize room(1366, 768 - 40 - 30);
  EXPECT_LE(dialog.minimumSizeHint().width(), room.width());
  EXPECT_LE(dialog.minimumSizeHint().height(), room.height());
  EXPECT_LE(dialog.width(), room.width());
  EXPECT_LE(dialog.height(), room.height());

  dialog.resize(1100, 680);
  dialog.show();
  auto* items = dialog.findChild<QWidget*>(QLatin1String(controls::kItemChart))->findChild<BarChart*>();
  ASSERT_NE(items, nullptr);
  auto* scroll = dialog.findChild<QWidget*>(QLatin1String(controls::kItemChart))->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
  EXPECT_GE(items->RowHeight(), items->fontMetrics().height());
  EXPECT_GE(items->height(), 140 * items->RowHeight());
  // Each row is its own bar (what the tool tip names), down to the last.
  const int rowsEnd = items->height() - 4;
  const int row = items->RowHeight();
  EXPECT_EQ(items->BarAt(QPoint(items->width() / 2, rowsEnd - 140 * row + row / 2)), 0);
  EXPECT_EQ(items->BarAt(QPoint(items->width() / 2, rowsEnd - row / 2)), 139);
}

// Tab stops on each chart, read by its name, its focus seen (a frame), and
// on 关闭: never on a nameless scroll area whose focus nobody sees. The keys
// the items' chart leaves scroll it, and Tab on from it keeps it where it is.
TEST(StatisticsDialogTest, TabStopsOnEachChartByNameWithItsFocusSeen) {
  StatisticsDialog dialog(ManyItems("特码五行"), QString());
  dialog.resize(1100, 680);
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  const QScrollBar* rows =
      dialog.findChild<QWidget*>(QLatin1String(controls::kItemChart))->findChild<QScrollArea*>()->verticalScrollBar();
  QStringList stops;
  for (int i = 0; i < 6; ++i) {
    QWidget* at = QApplication::focusWidget();
    ASSERT_NE(at, nullptr);
    const QString name = QAccessible::queryAccessibleInterface(at)->text(QAccessible::Name);
    if (stops.contains(name)) break;
    stops << name;
    EXPECT_FALSE(name.isEmpty()) << at->metaObject()->className() << " after " << stops.join('|').toStdString();
    if (i == 0) {
      QTest::keyClick(at, Qt::Key_PageDown);
      EXPECT_GT(rows->value(), 0) << "PageDown on the items' chart";
    }
    const int scrolled = rows->value();
    const QImage focused = at->grab().toImage();
    QTest::keyClick(at, Qt::Key_Tab);
    EXPECT_EQ(rows->value(), scrolled) << "Tab from " << name.toStdString();
    if (qobject_cast<BarChart*>(at) && QApplication::focusWidget() != at) {
      EXPECT_NE(focused, at->grab().toImage()) << name.toStdString() << ": its focus is not seen";
    }
  }
  ASSERT_EQ(stops.size(), 4) << stops.join('|').toStdString();
  EXPECT_TRUE(stops[0].startsWith(QStringLiteral("参与项使用次数")));
  EXPECT_TRUE(stops[1].startsWith(QStringLiteral("公式长度")));
  EXPECT_TRUE(stops[2].startsWith(QStringLiteral("调节数")));
  EXPECT_EQ(stops[3], QStringLiteral("关闭"));
}

// In the window's font on a screen too small for the charts at that size
// (text at 175 % on 1366 × 768), the dialog is no taller than the screen and
// the charts scroll; the summary's count has its separators.
TEST(StatisticsDialogTest, ALargeFontOnASmallScreenScrollsTheCharts) {
  FormulaStatistics s;
  s.formulas = 1000000;
  s.lengths = Even(21, "");
  s.items = Even(14, "平一生肖");
  s.adjustments = Even(12, "");
  QWidget window;
  QFont large = window.font();
  large.setPixelSize(40);
  window.setFont(large);
  StatisticsDialog dialog(s, QString(), &window);
  const QSize screen = dialog.screen()->availableGeometry().size();
  EXPECT_LE(dialog.height(), screen.height() - 60);
  EXPECT_LE(dialog.minimumSizeHint().height(), screen.height() - 60);
  EXPECT_EQ(dialog.font().pixelSize(), 40);
  dialog.show();
  auto* charts = dialog.findChild<QScrollArea*>(QLatin1String(controls::kStatisticsCharts));
  ASSERT_NE(charts, nullptr);
  EXPECT_GT(charts->verticalScrollBar()->maximum(), 0);
  EXPECT_TRUE(dialog.findChild<QLabel*>(QLatin1String(controls::kStatisticsSummary))
                  ->text()
                  .startsWith(QStringLiteral("公式 1,000,000 条")));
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
