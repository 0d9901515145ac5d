#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <set>

#include "ui/accessibility.h"
#include "ui/result_view.h"

namespace hc {
namespace {

// A view over ten million rows that records which rows it was asked for.
class ResultViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.resize(400, 300);
    // Row 0 yields "1" and "formula 0": the first column shows numbers from 1, while the callback
    // counts from 0.
    view.SetRowSource([this](int64_t row, QString& first, QString& second) {
      asked.insert(row);
      first = QString::number(row + 1);
      second = QStringLiteral("formula %1").arg(row);
    });
    view.show();
    // Waits for the window to be exposed, since painting and scroll positions depend on a window
    // that is really up.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  }
  // Paints now and returns the rows asked for.
  std::set<int64_t> Paint() {
    // Drops rows noted by earlier paints, such as the one on show. repaint() paints before it
    // returns, unlike update(), so the set is complete on the next line.
    asked.clear();
    view.viewport()->repaint();
    return asked;
  }
  // An upper bound: the division drops a partly visible last row and the 1 adds it back. A
  // 290-pixel viewport with 20-pixel rows gives 14 + 1 = 15.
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
  // Serial numbers of eight digits widen their column; the formulas' gives
  // way, and nothing scrolls sideways.
  view.resize(400, 300);
  view.SetRowCount(10'000'000);
  QApplication::processEvents();
  EXPECT_GT(header->sectionSize(0), 50);
  EXPECT_EQ(header->sectionSize(0) + header->sectionSize(1), view.viewport()->width());
  EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
}

TEST_F(ResultViewTest, TenMillionRowsAskOnlyForTheRowsOnScreen) {
  view.SetRowCount(10'000'000);
  std::set<int64_t> rows = Paint();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(*rows.begin(), 0);
  EXPECT_LE(static_cast<int>(rows.size()), RowsOnScreen());

  // At the end of the scroll range the last row, 9'999'999, must be painted, still without asking
  // for more than a screenful.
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
  // One pixel below the top edge of the third row, which is row 2 while the view is scrolled to
  // the top.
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
  // Row 2 from the plain click stays the anchor and row 4 becomes the moving end; Shift+Up then
  // pulls only that end back to 3.
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(300, rowHeight * 4 + 1));
  EXPECT_EQ(view.SelectedRange(), std::make_pair(int64_t{2}, int64_t{4}));
  QTest::keyClick(&view, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(view.SelectedRange(), std::make_pair(int64_t{2}, int64_t{3}));
  // A right click inside the selection keeps it; outside, it chooses its row.
  QTest::mouseClick(view.viewport(), Qt::RightButton, {}, QPoint(300, rowHeight * 3 + 1));
  EXPECT_EQ(view.SelectedRange(), std::make_pair(int64_t{2}, int64_t{3}));
  QTest::mouseClick(view.viewport(), Qt::RightButton, {}, QPoint(300, rowHeight * 6 + 1));
  EXPECT_EQ(view.SelectedRange(), std::make_pair(int64_t{6}, int64_t{6}));
  // Without Shift the range collapses to the single row below the one the right click chose.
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

// A screen reader reads the view as a table: its row count, the header's
// titles and any row's two cells, the view asked for that row alone.
TEST_F(ResultViewTest, AScreenReaderReadsRowsAsATableAskingForThoseAlone) {
  view.SetRowCount(20'000'000);
  asked.clear();
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->role(), QAccessible::Table);
  QAccessibleTableInterface* rows = table->tableInterface();
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->rowCount(), 20'000'000);
  EXPECT_EQ(rows->columnCount(), 2);
  EXPECT_EQ(table->childCount(), 2 * 20'000'001);  // the header's two cells first
  EXPECT_EQ(table->text(QAccessible::Description), QStringLiteral("共 20,000,000 行"));
  EXPECT_TRUE(asked.empty());

  QAccessibleInterface* cell = rows->cellAt(12'345'678, 1);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->role(), QAccessible::Cell);
  EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("formula 12345678"));
  EXPECT_EQ(rows->cellAt(12'345'678, 0)->text(QAccessible::Name), QStringLiteral("12345679"));
  EXPECT_EQ(asked, (std::set<int64_t>{12'345'678}));
  ASSERT_NE(cell->tableCellInterface(), nullptr);
  EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 12'345'678);
  EXPECT_EQ(cell->tableCellInterface()->columnHeaderCells().front()->text(QAccessible::Name),
            QStringLiteral("随机生成公式"));
  EXPECT_TRUE(cell->state().offscreen);  // far below the rows shown
  EXPECT_EQ(table->child(ResultCellIndex(12'345'678, 1)), cell);
  EXPECT_EQ(table->indexOfChild(cell), ResultCellIndex(12'345'678, 1));
  EXPECT_EQ(cell->parent(), table);
  EXPECT_EQ(table->child(0)->role(), QAccessible::ColumnHeader);
  EXPECT_EQ(table->child(0)->text(QAccessible::Name), QStringLiteral("序号"));

  // The selection as the reader hears it; a cell on screen has its place.
  view.SelectRow(3);
  EXPECT_EQ(rows->selectedRowCount(), 1);
  EXPECT_TRUE(rows->isRowSelected(3));
  EXPECT_TRUE(rows->cellAt(3, 1)->state().selected);
  EXPECT_FALSE(rows->cellAt(3, 1)->rect().isEmpty());
  EXPECT_EQ(table->childAt(rows->cellAt(3, 1)->rect().center().x(), rows->cellAt(3, 1)->rect().center().y()),
            rows->cellAt(3, 1));
  view.ExtendSelectionTo(19'999'999);  // all but three: listed up to a thousand
  EXPECT_EQ(rows->selectedRowCount(), 19'999'997);
  EXPECT_EQ(rows->selectedRows().size(), 1000);

  // Fewer rows: the cells past the end are gone.
  view.SetRowCount(5);
  EXPECT_EQ(rows->cellAt(12'345'678, 1), nullptr);
  EXPECT_EQ(rows->rowCount(), 5);
}

// The menu key and Shift+F10 open the view's menu below the current row
// (scrolled into sight), its first entry active; with no row chosen, at the
// top of the view.
TEST_F(ResultViewTest, TheMenuKeyAndShiftF10OpenTheMenuAtTheCurrentRow) {
  QAction copy(QStringLiteral("复制")), statistics(QStringLiteral("统计…"));
  view.addAction(&copy);
  view.addAction(&statistics);
  view.SetRowCount(100);
  view.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  view.setFocus();
  for (int row : {-1, 60}) {
    view.SelectRow(row);
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_F10, Qt::ShiftModifier}, {Qt::Key_Menu, Qt::NoModifier}}) {
      QTest::keyClick(&view, key, modifiers);
      QMenu* menu = view.OpenMenu();
      ASSERT_NE(menu, nullptr) << row;
      EXPECT_EQ(menu->activeAction(), &copy);
      const QPoint expected =
          row < 0
              ? view.viewport()->mapToGlobal(QPoint(0, 0))
              : view.viewport()->mapToGlobal(QPoint(view.CellRect(row, 1).left() + 4, view.CellRect(row, 1).bottom()));
      EXPECT_EQ(menu->pos(), expected) << row;
      QTest::keyClick(menu, Qt::Key_Escape);
      EXPECT_EQ(view.OpenMenu(), nullptr);
    }
  }
}

// The focus shows on an empty view and on rows; a selection stays clearly
// seen when the view loses the focus, under a light palette and a dark one.
TEST_F(ResultViewTest, TheFocusAndASelectionOutOfFocusAreSeen) {
  view.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  for (int64_t rows : {0, 10}) {
    view.SetRowCount(rows);
    view.setFocus();
    const QImage focused = view.grab().toImage();
    view.clearFocus();
    EXPECT_NE(view.grab().toImage(), focused) << rows << " rows";
  }
  QPalette dark;
  for (auto [role, colour] : {std::pair{QPalette::Base, QColor(30, 30, 30)},
                              {QPalette::Text, QColor(230, 230, 230)},
                              {QPalette::Window, QColor(45, 45, 45)},
                              {QPalette::Highlight, QColor(42, 130, 218)},
                              {QPalette::HighlightedText, QColor(255, 255, 255)}})
    dark.setColor(role, colour);
  for (const QPalette& palette : {QApplication::palette(), dark}) {
    view.setPalette(palette);
    view.SelectRow(2);
    const QImage image = view.viewport()->grab().toImage();
    const int x = view.viewport()->width() - 10;
    const QColor selected = image.pixelColor(x, view.RowHeight() * 2 + view.RowHeight() / 2);
    const QColor other = image.pixelColor(x, view.RowHeight() * 5 + view.RowHeight() / 2);
    const int difference = std::abs(selected.red() - other.red()) + std::abs(selected.green() - other.green()) +
                           std::abs(selected.blue() - other.blue());
    EXPECT_GE(difference, 120) << selected.name().toStdString() << " on " << other.name().toStdString();
  }
}

}  // namespace
}  // namespace hc
