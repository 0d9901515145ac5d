/*
 * Draws a list's focus frame over its rows; both focus handlers schedule the repaint in which
 * paintEvent adds or omits it.
 */
#include "ui/focus_frame.h"

#include <QPainter>
#include <QPalette>

namespace hc {

void PaintFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette) {
  painter.save();
  painter.setPen(QPen(palette.color(QPalette::Active, QPalette::Highlight), 2));
  painter.setBrush(Qt::NoBrush);
  // The pen straddles its path: at width 100 the sides run at 1 and 99, inking 0 to 2 and 98 to
  // 100.
  painter.drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
  painter.restore();
}

void FocusFrameList::paintEvent(QPaintEvent* event) {
  QListWidget::paintEvent(event);
  if (!hasFocus()) return;
  // A scroll area's paint event belongs to its viewport, so the painter must open there.
  QPainter painter(viewport());
  PaintFocusFrame(painter, viewport()->rect(), palette());
}

void FocusFrameList::focusInEvent(QFocusEvent* event) {
  QListWidget::focusInEvent(event);
  viewport()->update();
}

void FocusFrameList::focusOutEvent(QFocusEvent* event) {
  QListWidget::focusOutEvent(event);
  viewport()->update();
}

}  // namespace hc
