/*
 * Shows a two-column table of numbered rows without storing their text: the view knows the row
 * count and asks source_ for the cells it needs while painting or answering a query. Mouse and
 * keyboard input ends in SelectRow or ExtendSelectionTo, which move selected_ and anchor_, and
 * painting reads the range between them. The vertical scroll bar counts rows, not pixels, and the
 * other position calculations build on that. UpdateGeometries keeps the header, the column widths
 * and both scroll ranges in step, so it has to run after a change of size, font, column width or
 * row count.
 */
#include "ui/result_view.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <climits>

#include "ui/accessibility.h"
#include "ui/control_names.h"
#include "ui/focus_frame.h"

namespace hc {

namespace {

// Painting and CutOffCellAt both subtract this on the two sides of a cell; they have to agree, or
// tooltips would not match the texts that are cut.
constexpr int kCellPadding = 4;

// `a` with `share` of `b` mixed in.
QColor Mixed(const QColor& a, const QColor& b, double share) {
  // Adding 0.5 before the cast rounds to the nearest value: half way from 0 to 255 gives 128.
  const auto mix = [share](int x, int y) { return static_cast<int>(x + (y - x) * share + 0.5); };
  return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

}  // namespace

// The model has no rows; it holds the two column titles for the header and ColumnTitle.
ResultView::ResultView(QWidget* parent) : QAbstractScrollArea(parent), headerModel_(0, 2) {
  headerModel_.setHorizontalHeaderLabels({tr("序号"), tr("随机生成公式")});
  header_ = new QHeaderView(Qt::Horizontal, this);
  header_->setObjectName(QLatin1String(controls::kFormulaViewHeader));
  header_->setModel(&headerModel_);
  header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header_->setStretchLastSection(false);
  header_->setSectionsClickable(true);
  header_->setFocusPolicy(Qt::NoFocus);
  header_->resizeSection(0, 50);
  // When the user drags the column border, the formula column has to be fitted to the width left
  // over and the rows redrawn at the new positions.
  connect(header_, &QHeaderView::sectionResized, this, [this] {
    UpdateGeometries();
    viewport()->update();
  });
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  UpdateGeometries();
}

int ResultView::RowHeight() const { return fontMetrics().height() + 4; }

int ResultView::ColumnsWidth() const { return header_->length(); }

// A partly visible last row is not counted: 205 pixels with rows of 20 give 10. The minimum of 1
// keeps paging and ScrollTo moving in a very low view.
int ResultView::FullRowsOnScreen() const { return std::max(1, viewport()->height() / RowHeight()); }

int64_t ResultView::TopRow() const { return verticalScrollBar()->value(); }

int64_t ResultView::RowAt(QPoint point) const {
  // Without this test a point just above the rows would count as the top row, because integer
  // division rounds towards zero.
  if (point.y() < 0) return -1;
  const int64_t row = TopRow() + point.y() / RowHeight();
  return row < rows_ ? row : -1;
}

int ResultView::ColumnAt(QPoint point) const {
  return header_->logicalIndexAt(point.x());  // the header scrolls with the rows
}

// A negative count is taken as 0. The selection is dropped when either end lies past the new last
// row and otherwise stays on the same row numbers, even if their text has changed. The serial
// column is fitted first because the formula column gets what it leaves.
void ResultView::SetRowCount(int64_t rows) {
  rows_ = std::max<int64_t>(rows, 0);
  if (selected_ >= rows_ || anchor_ >= rows_) selected_ = anchor_ = -1;
  FitSerialColumn();
  UpdateGeometries();
  RowsChanged();
}

void ResultView::RowsChanged() {
  viewport()->update();
  QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
  QAccessible::updateAccessibility(&reset);
}

// The width is remembered as the least one FitSerialColumn will accept later, and is exceeded at
// once if the row count needs more room.
void ResultView::SetSerialWidth(int serial) {
  serialWidth_ = serial;
  header_->resizeSection(0, serial);
  FitSerialColumn();
}

QString ResultView::CellText(int64_t row, int column) const {
  if (!source_ || row < 0 || row >= rows_ || column < 0 || column >= kColumns) return QString();
  QString cells[kColumns];
  // The source fills both cells of a row in one call, so asking for one column also fetches the
  // other.
  source_(row, cells[0], cells[1]);
  return cells[column];
}

QRect ResultView::CellRect(int64_t row, int column) const {
  if (row < 0 || row >= rows_ || column < 0 || column >= kColumns) return QRect();
  const int64_t top = TopRow();
  // The row just after the full ones is let through, as part of it may show. With 205 pixels, rows
  // of 20 and top row 100, row 110 starts at 200 and is cut to 5 pixels below; an exact fit leaves
  // it empty. The test also keeps the row difference small enough for the int cast.
  if (row < top || row > top + FullRowsOnScreen()) return QRect();
  const QRect cell(header_->sectionPosition(column) - horizontalScrollBar()->value(),
                   static_cast<int>(row - top) * RowHeight(), header_->sectionSize(column), RowHeight());
  return cell.intersected(viewport()->rect());
}

QString ResultView::ColumnTitle(int column) const { return headerModel_.headerData(column, Qt::Horizontal).toString(); }

// Measures the row count as the widest serial number. The column is only ever widened here, so a
// larger width set by the user survives, while a narrower one is undone at the next call.
void ResultView::FitSerialColumn() {
  const int needed = std::max(serialWidth_, fontMetrics().horizontalAdvance(QString::number(rows_)) + 16);
  if (header_->sectionSize(0) < needed) header_->resizeSection(0, needed);
}

// A row out of range clears the selection, as -1 does. The early return spares a repaint and a
// second announcement when nothing changes.
void ResultView::SelectRow(int64_t row) {
  if (row < -1 || row >= rows_) row = -1;
  if (row == selected_ && row == anchor_) return;
  selected_ = anchor_ = row;
  viewport()->update();
  AnnounceCurrentRow();
}

// Moves the current end and leaves the anchor: from anchor 5 to row 2 the range is 2 to 5, and
// going on to row 8 makes it 5 to 8. Without an anchor this is a plain selection; an invalid row
// changes nothing, unlike in SelectRow.
void ResultView::ExtendSelectionTo(int64_t row) {
  if (anchor_ < 0) {
    SelectRow(row);
    return;
  }
  if (row < 0 || row >= rows_ || row == selected_) return;
  selected_ = row;
  viewport()->update();
  AnnounceCurrentRow();
}

void ResultView::AnnounceCurrentRow() {
  if (!QAccessible::isActive() || !hasFocus() || selected_ < 0) return;
  // The formula's cell: a screen reader reads it, with its column and row.
  const int child = ResultCellIndex(selected_, 1);
  QAccessibleEvent focus(this, QAccessible::Focus);
  focus.setChild(child);
  QAccessible::updateAccessibility(&focus);
  QAccessibleEvent selection(this, QAccessible::Selection);
  selection.setChild(child);
  QAccessible::updateAccessibility(&selection);
}

std::pair<int64_t, int64_t> ResultView::SelectedRange() const {
  // With no selection the pair matches no real row, so painting and the mouse handler can compare
  // against it without a special case.
  if (selected_ < 0) return {-1, -1};
  return {std::min(anchor_, selected_), std::max(anchor_, selected_)};
}

// Sets `text` and `cell` only when it returns true, that is, when the whole text is wider than the
// space paintEvent gives it.
bool ResultView::CutOffCellAt(QPoint point, QString& text, QRect& cell) const {
  const int64_t row = RowAt(point);
  if (row < 0 || !source_) return false;
  const int column = ColumnAt(point);
  if (column < 0) return false;
  const QString whole = CellText(row, column);
  const int width = header_->sectionSize(column) - 2 * kCellPadding;
  if (fontMetrics().horizontalAdvance(whole) <= width) return false;
  text = whole;
  const int top = static_cast<int>(row - TopRow()) * RowHeight();
  cell = QRect(header_->sectionPosition(column) - horizontalScrollBar()->value(), top, header_->sectionSize(column),
               RowHeight());
  return true;
}

// Scrolls no further than needed: with top row 100 and 10 full rows, row 105 moves nothing, and
// row 115 makes 106 the top so that it becomes the last full row.
void ResultView::ScrollTo(int64_t row) {
  if (row < 0) return;
  const int64_t top = TopRow();
  const int full = FullRowsOnScreen();
  if (row < top)
    verticalScrollBar()->setValue(static_cast<int>(row));
  else if (row >= top + full)
    verticalScrollBar()->setValue(static_cast<int>(std::min<int64_t>(row - full + 1, INT_MAX)));
}

void ResultView::UpdateGeometries() {
  const int headerHeight = header_->sizeHint().height();
  // The margin makes room for the header above the rows. It comes first because the viewport
  // rectangle read next depends on it.
  setViewportMargins(0, headerHeight, 0, 0);
  const QRect view = viewport()->geometry();
  header_->setGeometry(view.left(), view.top() - headerHeight, view.width(), headerHeight);
  // The formulas take the width the serial numbers leave (QHeaderView's own
  // stretch misses a change of the first column's width).
  const int rest = std::max(header_->minimumSectionSize(), view.width() - header_->sectionSize(0));
  if (header_->sectionSize(1) != rest) header_->resizeSection(1, rest);  // comes back here once

  const int full = FullRowsOnScreen();
  // The last top row is the one that still fills the view: 100 rows with 10 on screen give a range
  // of 0 to 90. If all rows fit, the range is 0 to 0 and the bar is not needed. Scroll bars hold
  // an int, hence the cap.
  const int64_t maxTop = std::max<int64_t>(0, rows_ - full);
  verticalScrollBar()->setRange(0, static_cast<int>(std::min<int64_t>(maxTop, INT_MAX)));
  verticalScrollBar()->setPageStep(full);
  verticalScrollBar()->setSingleStep(1);

  horizontalScrollBar()->setRange(0, std::max(0, ColumnsWidth() - view.width()));
  horizontalScrollBar()->setPageStep(view.width());
  horizontalScrollBar()->setSingleStep(20);
  // The header lies outside the viewport and has to be shifted separately; setting the range above
  // may also have changed the scroll value.
  header_->setOffset(horizontalScrollBar()->value());
}

void ResultView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateGeometries();
}

bool ResultView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    QString text;
    QRect cell;
    if (CutOffCellAt(help->pos(), text, cell))
      QToolTip::showText(help->globalPos(), text, viewport(), cell);
    else
      QToolTip::hideText();
    return true;
  }
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    // A new font changes both the digit widths and the row height, so the serial column and then
    // the scroll ranges are worked out again.
    FitSerialColumn();
    UpdateGeometries();
  }
  // A scroll bar shown or hidden resizes the rows' area: the header (whose
  // last column takes the free width) follows.
  if (event->type() == QEvent::Resize) UpdateGeometries();
  return QAbstractScrollArea::viewportEvent(event);
}

// The distances are ignored because everything is repainted from the scroll bars' values; the
// vertical one would be in rows, not pixels.
void ResultView::scrollContentsBy(int, int) {
  header_->setOffset(horizontalScrollBar()->value());
  viewport()->update();
}

void ResultView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const QPalette& pal = palette();
  const int rowHeight = RowHeight();
  const int height = viewport()->height();
  const int x0 = -horizontalScrollBar()->value();
  const int width = ColumnsWidth();
  const int64_t top = TopRow();
  const QColor grid = pal.color(QPalette::Mid).lighter(130);
  // The selection stays visible when the view loses the focus: the
  // highlight half mixed into the background, the text in its own colour.
  const QColor quietSelection = Mixed(pal.color(QPalette::Active, QPalette::Highlight), pal.color(QPalette::Base), 0.5);

  const auto [selectionFirst, selectionLast] = SelectedRange();
  QString cells[kColumns];
  // Walks the row slots that fit the height, a partly visible one included, so the cost depends on
  // the view's size and not on the row count.
  for (int y = 0; y < height; y += rowHeight) {
    const int64_t row = top + y / rowHeight;
    if (row >= rows_) break;
    // Cleared so that a source that leaves a cell untouched does not show the previous row's text
    // again.
    cells[0].clear();
    cells[1].clear();
    if (source_) source_(row, cells[0], cells[1]);
    const QRect rowRect(x0, y, width, rowHeight);
    QColor textColor = pal.color(QPalette::Text);
    if (row >= selectionFirst && row <= selectionLast) {
      if (hasFocus()) {
        painter.fillRect(rowRect, pal.color(QPalette::Highlight));
        textColor = pal.color(QPalette::HighlightedText);
      } else {
        painter.fillRect(rowRect, quietSelection);
      }
    }
    painter.setPen(textColor);
    for (int column = 0; column < kColumns; ++column) {
      const int left = x0 + header_->sectionPosition(column);
      const int cellWidth = header_->sectionSize(column);
      const QRect textRect(left + kCellPadding, y, cellWidth - 2 * kCellPadding, rowHeight - 1);
      if (textRect.width() <= 0 || textRect.right() < 0) continue;
      const QString shown = fontMetrics().elidedText(cells[column], Qt::ElideRight, textRect.width());
      painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
  }
  // Grid lines: one under every row slot, one after every column.
  painter.setPen(grid);
  for (int y = rowHeight - 1; y < height; y += rowHeight) painter.drawLine(x0, y, x0 + width - 1, y);
  for (int column = 0; column < kColumns; ++column) {
    const int x = x0 + header_->sectionPosition(column) + header_->sectionSize(column) - 1;
    painter.drawLine(x, 0, x, height);
  }
  // The focus: a frame in the highlight colour round the rows, whether or
  // not a row is chosen (the style's own focus mark shows only after Tab,
  // and not at all on an empty view).
  if (hasFocus()) PaintFocusFrame(painter, viewport()->rect(), pal);
}

void ResultView::mousePressEvent(QMouseEvent* event) {
  // Focus is taken before the selection changes, because AnnounceCurrentRow stays silent without
  // it.
  setFocus(Qt::MouseFocusReason);
  const int64_t row = RowAt(event->position().toPoint());
  const auto [first, last] = SelectedRange();
  if (row < 0) {
    // below the last row: the selection stays
  } else if (event->button() == Qt::RightButton && row >= first && row <= last) {
    // a right click inside the selection keeps it for the menu
  } else if (event->modifiers() & Qt::ShiftModifier) {
    ExtendSelectionTo(row);
  } else {
    // A right click outside the selection also lands here, so the menu then opens with the clicked
    // row selected.
    SelectRow(row);
  }
  event->accept();
}

void ResultView::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void ResultView::keyPressEvent(QKeyEvent* event) {
  // Handled before the test for an empty table, so the menu can be opened from the keyboard
  // without any rows.
  if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
    OpenMenuAtCurrentRow();
    event->accept();
    return;
  }
  if (rows_ == 0) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  const int64_t page = FullRowsOnScreen();
  const int64_t current = selected_;
  // With nothing selected `current` is -1: Down then gives row 0, and Page Down the last full row
  // of the first page.
  int64_t next = current;
  switch (event->key()) {
    case Qt::Key_Up:
      next = current < 0 ? 0 : current - 1;
      break;
    case Qt::Key_Down:
      next = current + 1;
      break;
    case Qt::Key_PageUp:
      next = current < 0 ? 0 : current - page;
      break;
    case Qt::Key_PageDown:
      next = current < 0 ? page - 1 : current + page;
      break;
    case Qt::Key_Home:
      next = 0;
      break;
    case Qt::Key_End:
      next = rows_ - 1;
      break;
    default:
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  // Steps past either end stop at the first or last row: Page Down by 10 from row 95 of 100 gives
  // 99. The clamp needs at least one row, which the early return above ensures.
  next = std::clamp<int64_t>(next, 0, rows_ - 1);
  if (event->modifiers() & Qt::ShiftModifier)
    ExtendSelectionTo(next);
  else
    SelectRow(next);
  ScrollTo(next);
  event->accept();
}

void ResultView::contextMenuEvent(QContextMenuEvent* event) {
  // The keyboard's request (the menu key where the system sends one) opens
  // the menu at the current row, the mouse's where it was pressed.
  if (event->reason() == QContextMenuEvent::Mouse)
    PopUpMenu(event->globalPos(), false);
  else
    OpenMenuAtCurrentRow();
  event->accept();
}

void ResultView::OpenMenuAtCurrentRow() {
  if (OpenMenu()) return;  // the system may ask for it twice
  QPoint at(0, 0);
  if (selected_ >= 0) {
    // The row is scrolled into view first, since CellRect is empty for a row off screen. Without a
    // usable cell the menu opens at the top left corner of the rows.
    ScrollTo(selected_);
    const QRect row = CellRect(selected_, 1);
    if (!row.isEmpty()) at = QPoint(row.left() + kCellPadding, row.bottom());
  }
  PopUpMenu(viewport()->mapToGlobal(at), true);
}

// The menu object is kept after closing, so its visibility tells whether it is open.
QMenu* ResultView::OpenMenu() const { return menu_ && menu_->isVisible() ? menu_ : nullptr; }

void ResultView::PopUpMenu(QPoint globalPos, bool firstEntryActive) {
  if (actions().isEmpty()) return;
  if (!menu_) {
    menu_ = new QMenu(this);
    menu_->setObjectName(QLatin1String(controls::kResultsMenu));
  }
  // Refilled at each opening, so actions added to or removed from the view since then are taken
  // into account. popup() returns at once, while the menu is still open.
  menu_->clear();
  menu_->addActions(actions());
  menu_->popup(globalPos);
  if (firstEntryActive) menu_->setActiveAction(actions().front());
}

void ResultView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // The selection colours and the focus frame depend on the focus, so the rows are redrawn here
  // and in focusOutEvent.
  viewport()->update();
  AnnounceCurrentRow();
}

void ResultView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

}  // namespace hc
