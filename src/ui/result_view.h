#pragma once
// The result view: a numbered two-column list in report style that holds no
// rows of its own, only a row count. It asks its row source for the rows it
// paints, and for the cells a screen reader reads (ui/accessibility.h), and
// for no others, so ten million rows cost nothing until shown or read.
// A cell cut short shows its whole text in a tooltip; the formula column
// takes the width the serial numbers leave.
// (QTableView keeps per-row data in its vertical header: tens of megabytes and
// a noticeable pause at that size.)
#include <QAbstractScrollArea>
#include <QStandardItemModel>
#include <cstdint>
#include <functional>
#include <utility>

class QHeaderView;
class QMenu;

namespace hc {

class ResultView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr int kColumns = 2;
  // Fills the two cells of row `row` (counted from 0).
  using RowSource = std::function<void(int64_t row, QString& first, QString& second)>;

  explicit ResultView(QWidget* parent = nullptr);

  void SetRowSource(RowSource source) { source_ = std::move(source); }
  // The width of the serial numbers' column at the window's scale; it is
  // widened as far as the largest serial number needs.
  void SetSerialWidth(int serial);
  // The number of rows. A selection past the new end is dropped.
  void SetRowCount(int64_t rows);
  int64_t RowCount() const { return rows_; }
  // The rows were replaced (the count may be the same): repaints, and tells
  // a screen reader that what it read before is gone.
  void RowsChanged();

  // The current row, -1 when none. The selection runs from the anchor (the
  // row last chosen without Shift) to the current row: a click or a key
  // chooses one row, Shift with them extends the selection to it.
  int64_t SelectedRow() const { return selected_; }
  void SelectRow(int64_t row);
  void ExtendSelectionTo(int64_t row);
  // The first and last selected rows, {-1, -1} when none.
  std::pair<int64_t, int64_t> SelectedRange() const;
  // Scrolls so that `row` is on screen.
  void ScrollTo(int64_t row);
  // The first row on screen.
  int64_t TopRow() const;
  int RowHeight() const;
  // The row under a point of the viewport, -1 below the last row.
  int64_t RowAt(QPoint viewportPoint) const;
  // The column under a point of the viewport, -1 past the last.
  int ColumnAt(QPoint viewportPoint) const;
  QHeaderView* Header() const { return header_; }

  // One cell's text, as the row source gives it ("" past the last row), and
  // where the cell lies in the viewport (empty when it is not on screen).
  QString CellText(int64_t row, int column) const;
  QRect CellRect(int64_t row, int column) const;
  QString ColumnTitle(int column) const;

  // Opens the menu of the view's actions below the current row (the top of
  // the view when none is on screen), its first entry active: the menu key
  // and Shift+F10 open it so.
  void OpenMenuAtCurrentRow();
  // The menu of the view's actions while it is open, else nullptr.
  QMenu* OpenMenu() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  int FullRowsOnScreen() const;
  int ColumnsWidth() const;
  void UpdateGeometries();
  // Widens the first column so that the largest serial number shows whole.
  void FitSerialColumn();
  // Shows the menu of the view's actions at a point of the screen.
  void PopUpMenu(QPoint globalPos, bool firstEntryActive);
  // Tells a screen reader which cell is current, and that the selection changed.
  void AnnounceCurrentRow();

  QHeaderView* header_;
  QStandardItemModel headerModel_;
  RowSource source_;
  QMenu* menu_ = nullptr;
  // The text of the cell at a viewport point, and its rectangle; empty when
  // it shows whole.
  bool CutOffCellAt(QPoint viewportPoint, QString& text, QRect& cell) const;

  int serialWidth_ = 50;
  int64_t rows_ = 0;
  int64_t selected_ = -1;
  int64_t anchor_ = -1;
};

}  // namespace hc
