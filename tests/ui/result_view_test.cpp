#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <set>

#include "ui/result_view.h"

namespace hc {
namespace {

// A view over ten million rows that records which rows it was asked for.
class ResultViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.resize(400, 300);
    view.SetRowSource([this](int64_t row, QString& first, QString& second) {
      asked.insert(row);
      first = QString::number(row + 1);
      second = QStringLiteral("formula %1").arg(row);
    });
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  }
  // Paints now and returns the rows asked for.
  std::set<int64_t> Paint() {
    asked.clear();
    view.viewport()->repaint();
    return asked;
  }
  int RowsOnScreen() const { return view.viewport()->height() / view.RowHeight() + 1; }

  ResultView view;
  std::set<int64_t> asked;
};

// The formulas take the width the serial numbers leave, however wide the view.
TEST_F(ResultViewTest, HasTheTwoColumnsTheFormulasTakingTheFreeWidth) {
  QHeaderView* header = view.Header();
  ASSERT_EQ(header->count(), 2);
  EXPECT_EQ(header->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("序号"));
  EXPECT_EQ(header->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("随机生成公式"));
  for (int width : {400, 1200, 250}) {
    view.resize(width, 300);
    QApplication::processEvents();
    EXPECT_EQ(header->sectionSize(0) + header->sectionSize(1), view.viewport()->width()) << width;
  }
}

TEST_F(ResultViewTest, TenMillionRowsAskOnlyForTheRowsOnScreen) {
  view.SetRowCount(10'000'000);
  std::set<int64_t> rows = Paint();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(*rows.begin(), 0);
  EXPECT_LE(static_cast<int>(rows.size()), RowsOnScreen());

  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
  rows = Paint();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(*rows.rbegin(), 9'999'999);
  EXPECT_LE(static_cast<int>(rows.size()), RowsOnScreen());

  view.SetRowCount(0);
  EXPECT_TRUE(Paint().empty());
}

TEST_F(ResultViewTest, ClickAndKeysSelectOneWholeRow) {
  view.SetRowCount(10'000'000);
  const int rowHeight = view.RowHeight();
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(300, rowHeight * 2 + 1));
  EXPECT_EQ(view.SelectedRow(), 2);
  QTest::keyClick(&view, Qt::Key_Down);
  EXPECT_EQ(view.SelectedRow(), 3);
  QTest::keyClick(&view, Qt::Key_End);
  EXPECT_EQ(view.SelectedRow(), 9'999'999);
  EXPECT_TRUE(Paint().count(9'999'999));  // scrolled into view
  QTest::keyClick(&view, Qt::Key_Home);
  EXPECT_EQ(view.SelectedRow(), 0);
  EXPECT_EQ(view.TopRow(), 0);

  // A click below the last row selects nothing new; a shorter table drops
  // a selection past its end.
  view.SetRowCount(1);
  view.SelectRow(0);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(10, rowHeight * 5));
  EXPECT_EQ(view.SelectedRow(), 0);
  view.SetRowCount(0);
  EXPECT_EQ(view.SelectedRow(), -1);
}

TEST_F(ResultViewTest, ShiftExtendsTheSelection) {
  view.SetRowCount(100);
  const int rowHeight = view.RowHeight();
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(300, rowHeight * 2 + 1));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(300, rowHeight * 4 + 1));
  EXPECT_EQ(view.SelectedRange(), std::make_pair(int64_t{2}, int64_t{4}));
  QTest::keyClick(&view, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(view.SelectedRange(), std::make_pair(int64_t{2}, int64_t{3}));
  // A right click inside the selection keeps it; outside, it chooses its row.
  QTest::mouseClick(view.viewport(), Qt::RightButton, {}, QPoint(300, rowHeight * 3 + 1));
  EXPECT_EQ(view.SelectedRange(), std::make_pair(int64_t{2}, int64_t{3}));
  QTest::mouseClick(view.viewport(), Qt::RightButton, {}, QPoint(300, rowHeight * 6 + 1));
  EXPECT_EQ(view.SelectedRange(), std::make_pair(int64_t{6}, int64_t{6}));
  QTest::keyClick(&view, Qt::Key_Down);
  EXPECT_EQ(view.SelectedRange(), std::make_pair(int64_t{7}, int64_t{7}));
  view.SetRowCount(0);
  EXPECT_EQ(view.SelectedRange(), std::make_pair(int64_t{-1}, int64_t{-1}));
}

TEST_F(ResultViewTest, ACutOffFormulaShowsWholeInATooltip) {
  QString longFormula;
  for (int i = 0; i < 40; ++i) longFormula += QStringLiteral("平一生肖+");
  longFormula += QStringLiteral("7");
  view.SetRowSource([&](int64_t row, QString& first, QString& second) {
    first = QString::number(row + 1);
    second = row == 1 ? longFormula : QStringLiteral("平一生肖+特码波色+3");
  });
  view.SetRowCount(3);
  const int rowHeight = view.RowHeight();
  const int formulaX = view.Header()->sectionPosition(1) + 20;
  auto hover = [&](int row) {
    const QPoint point(formulaX, rowHeight * row + 1);
    QHelpEvent help(QEvent::ToolTip, point, view.viewport()->mapToGlobal(point));
    QApplication::sendEvent(view.viewport(), &help);
  };
  hover(0);  // shows whole: no tooltip
  EXPECT_FALSE(QToolTip::isVisible());
  hover(1);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), longFormula);
  QToolTip::hideText();
}

}  // namespace
}  // namespace hc
