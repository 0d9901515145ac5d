#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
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

TEST_F(ResultViewTest, HasTheTwoColumns) {
  QHeaderView* header = view.Header();
  ASSERT_EQ(header->count(), 2);
  EXPECT_EQ(header->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("序号"));
  EXPECT_EQ(header->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("随机生成公式"));
  EXPECT_EQ(header->sectionSize(1), 500);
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

}  // namespace
}  // namespace hc
