/*
 * Presents the result view to assistive tools as a table whose cells are built on demand. Qt calls
 * Factory with a widget's class name; the table made there hands out cells through Cell(), which
 * registers each with Qt and remembers its id by child index until DropCells() deletes them
 * together. A cell holds just a guarded view pointer, a row and a column, and reads text, position
 * and selection from the view when asked. Row -1 stands for the header throughout, so data row r
 * starts at child index (r + 1) * kColumns.
 */
#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHeaderView>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <unordered_map>

#include "ui/background_work.h"
#include "ui/bar_chart.h"
#include "ui/main_window.h"
#include "ui/result_view.h"

namespace hc {

namespace {

// The rows a reader is told of: every row, up to where the children's
// indices would no longer fit an int.
constexpr int64_t kMostRowsTold = INT_MAX / ResultView::kColumns - 1;
// Cells kept made at one time before all are let go.
constexpr size_t kMostCellsKept = 20'000;
// Selected rows listed one by one (a reader asks for the list of the
// selected rows or cells; all twenty million would take a second to build).
constexpr int kMostSelectedListed = 1'000;

// With two columns the cap is 2147483647 / 2 - 1 = 1073741822 rows; the child count, (rows + 1) *
// 2 = 2147483646, then still fits an int.
int RowsTold(const ResultView& view) { return static_cast<int>(std::min(view.RowCount(), kMostRowsTold)); }

// One cell of the result view, or of its header (row -1).
class ResultCell final : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  ResultCell(ResultView* view, int64_t row, int column) : view_(view), row_(row), column_(column) {}

  int64_t Row() const { return row_; }
  int Column() const { return column_; }

  // A cell can outlive its row: once the view holds fewer rows, or is gone, the cell reports
  // itself invalid. A header cell (row -1) stays valid as long as the view exists.
  bool isValid() const override { return view_ && row_ < view_->RowCount(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  // Asks Qt for the view's registered interface instead of keeping a pointer to the table.
  // ResultTable::indexOfChild() compares this result with its own address.
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  void setText(QAccessible::Text, const QString&) override {}
  QAccessible::Role role() const override { return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell; }

  QString text(QAccessible::Text t) const override {
    if (!view_ || t != QAccessible::Name) return QString();
    return row_ < 0 ? view_->ColumnTitle(column_) : view_->CellText(row_, column_);
  }

  // In screen coordinates. An empty rectangle means there is nothing to point at, and state()
  // turns that into invisible and offscreen.
  QRect rect() const override {
    if (!view_) return QRect();
    if (row_ < 0) {
      const QHeaderView* header = view_->Header();
      const QRect section(header->sectionViewportPosition(column_), 0, header->sectionSize(column_), header->height());
      return QRect(header->mapToGlobal(section.topLeft()), section.size());
    }
    const QRect cell = view_->CellRect(row_, column_);
    if (cell.isEmpty()) return QRect();
    return QRect(view_->viewport()->mapToGlobal(cell.topLeft()), cell.size());
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!view_) return state;
    if (rect().isEmpty()) state.invisible = state.offscreen = true;
    if (row_ < 0) return state;
    state.selectable = true;
    state.focusable = true;
    state.selected = isSelected();
    // The view selects whole rows, so focus is pinned to column 1 of the selected row. This must
    // agree with ResultTable::focusChild(), which returns that same cell.
    state.focused = view_->hasFocus() && row_ == view_->SelectedRow() && column_ == 1;
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // Header cells get null here, so they are not offered as table cells with a row index.
    if (type == QAccessible::TableCellInterface && row_ >= 0) return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
  }

  bool isSelected() const override {
    if (!view_) return false;
    const auto [first, last] = view_->SelectedRange();
    // The test for row_ >= 0 keeps the header out even when the range itself starts at -1.
    return row_ >= 0 && row_ >= first && row_ <= last;
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return static_cast<int>(std::min(row_, kMostRowsTold)); }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  QPointer<ResultView> view_;
  int64_t row_;
  int column_;
};

// The result view as a table of its rows.
class ResultTable final : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit ResultTable(ResultView* view) : QAccessibleWidget(view, QAccessible::Table) {}
  ~ResultTable() override { DropCells(); }

  // The cast relies on Factory, which creates this class only for an hc::ResultView.
  ResultView* View() const { return static_cast<ResultView*>(widget()); }

  // The cell at (row, column), made now or before.
  QAccessibleInterface* Cell(int64_t row, int column) const {
    const int index = ResultCellIndex(row, column);
    if (auto found = cells_.find(index); found != cells_.end()) {
      // The map keeps ids, not pointers, so an interface Qt no longer knows comes back as null;
      // its entry is then erased and the cell made anew.
      if (QAccessibleInterface* cell = QAccessible::accessibleInterface(found->second)) return cell;
      cells_.erase(found);
    }
    // Dropping deletes the cells handed out earlier, so a caller gathering several pointers must
    // make room beforehand, as selectedCells() does.
    if (cells_.size() >= kMostCellsKept) DropCells();
    auto* cell = new ResultCell(View(), row, column);
    // Registration passes ownership to Qt; the cell is later freed through its id, not with
    // delete.
    cells_.emplace(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    // A description set on the widget wins; the row count is told only when there is none.
    if (t == QAccessible::Description && View()->accessibleDescription().isEmpty())
      return QCoreApplication::translate("hc::ResultView", "共 %1 行")
          .arg(Grouped(static_cast<uint64_t>(View()->RowCount())));
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.multiSelectable = state.extSelectable = true;
    return state;
  }

  // The children are the cells only (the scroll bars are the view's own).
  int childCount() const override { return ResultCellIndex(RowsTold(*View()), 0); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // The inverse of ResultCellIndex(). With two columns, index 1 gives 1 / 2 - 1 = -1 and 1 % 2 =
    // 1, the second header cell; index 5 gives row 1, column 1.
    return Cell(index / ResultView::kColumns - 1, index % ResultView::kColumns);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* cell = dynamic_cast<const ResultCell*>(child);
    // Comparing parents rejects a cell that belongs to another view's table, whose row and column
    // would otherwise yield a plausible index here.
    if (!cell || cell->parent() != static_cast<const QAccessibleInterface*>(this)) return -1;
    return ResultCellIndex(cell->Row(), cell->Column());
  }
  // Takes screen coordinates. The header and the viewport are separate widgets, so the point is
  // mapped into each in turn; a spot past the last column or row gives null.
  QAccessibleInterface* childAt(int x, int y) const override {
    ResultView* view = View();
    const QPoint inHeader = view->Header()->mapFromGlobal(QPoint(x, y));
    if (view->Header()->rect().contains(inHeader)) {
      const int column = view->Header()->logicalIndexAt(inHeader.x());
      return column < 0 ? nullptr : Cell(-1, column);
    }
    const QPoint point = view->viewport()->mapFromGlobal(QPoint(x, y));
    if (!view->viewport()->rect().contains(point)) return nullptr;
    const int64_t row = view->RowAt(point);
    const int column = view->ColumnAt(point);
    return row < 0 || column < 0 ? nullptr : Cell(row, column);
  }
  QAccessibleInterface* focusChild() const override {
    ResultView* view = View();
    return view->hasFocus() && view->SelectedRow() >= 0 ? Cell(view->SelectedRow(), 1) : nullptr;
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= RowsTold(*View()) || column < 0 || column >= ResultView::kColumns) return nullptr;
    return Cell(row, column);
  }
  int selectedCellCount() const override {
    return static_cast<int>(std::min<int64_t>(int64_t{selectedRowCount()} * ResultView::kColumns, INT_MAX));
  }
  // At most 1,000 rows are listed, which is 2,000 cells with two columns. After the check below
  // they fit under the limit of 20,000, so Cell() cannot drop any while the list is being filled.
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells;
    const QList<int> rows = selectedRows();
    // Room for all of them first: dropping cells midway would drop some listed.
    if (cells_.size() + static_cast<size_t>(rows.size()) * ResultView::kColumns > kMostCellsKept) DropCells();
    for (int row : rows)
      for (int column = 0; column < ResultView::kColumns; ++column) cells << Cell(row, column);
    return cells;
  }
  QString columnDescription(int column) const override { return View()->ColumnTitle(column); }
  QString rowDescription(int) const override { return QString(); }
  int selectedColumnCount() const override { return 0; }
  // Counts the whole range, so with a large selection this exceeds the length of selectedRows(),
  // which stops at kMostSelectedListed.
  int selectedRowCount() const override {
    const auto [first, last] = View()->SelectedRange();
    return first < 0 ? 0 : static_cast<int>(std::min<int64_t>(last - first + 1, kMostRowsTold));
  }
  int columnCount() const override { return ResultView::kColumns; }
  int rowCount() const override { return RowsTold(*View()); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override {
    QList<int> rows;
    const auto [first, last] = View()->SelectedRange();
    // A negative first means no selection; testing it in the loop condition leaves the list empty.
    for (int64_t row = first; first >= 0 && row <= last && row < kMostRowsTold && rows.size() < kMostSelectedListed;
         ++row)
      rows << static_cast<int>(row);
    return rows;
  }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int row) const override {
    const auto [first, last] = View()->SelectedRange();
    return first >= 0 && row >= first && row <= last;
  }
  bool selectRow(int row) override {
    if (row < 0 || row >= View()->RowCount()) return false;
    View()->SelectRow(row);
    return true;
  }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int row) override {
    // The selection is one unbroken range, so a row is unselected only when it is the sole one
    // selected. For a row inside a longer range this returns false and changes nothing.
    if (View()->SelectedRange() != std::pair<int64_t, int64_t>{row, row}) return false;
    View()->SelectRow(-1);
    return true;
  }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override { DropCells(); }

 private:
  // Const because the lookups that fill the cache are const too. Every cell pointer obtained from
  // Cell() before this call is dangling afterwards.
  void DropCells() const {
    for (const auto& [index, id] : cells_) QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
  }

  mutable std::unordered_map<int, QAccessible::Id> cells_;  // by child index
};

// Defined down here because it needs the complete ResultTable.
QList<QAccessibleInterface*> ResultCell::columnHeaderCells() const {
  if (!view_) return {};
  auto* table = dynamic_cast<ResultTable*>(QAccessible::queryAccessibleInterface(view_.data()));
  if (!table) return {};
  return {table->Cell(-1, column_)};
}

// The names carry the namespace, as Qt's meta-objects report them, and each static_cast depends on
// the name matching. Null leaves the object to Qt's other factories.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className == QLatin1String("hc::ResultView")) return new ResultTable(static_cast<ResultView*>(object));
  if (className == QLatin1String("hc::BarChart"))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Chart);
  if (className == QLatin1String("hc::MainWindow"))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  return nullptr;
}

}  // namespace

// Also gives the child count when passed the number of rows and column 0: 3 rows make (3 + 1) * 2
// = 8, two header cells and six others. The sum is done in 64 bits before it is capped.
int ResultCellIndex(int64_t row, int column) {
  return static_cast<int>(std::min<int64_t>((row + 1) * ResultView::kColumns + column, INT_MAX));
}

void InstallAccessibleInterfaces() { QAccessible::installFactory(&Factory); }

}  // namespace hc
