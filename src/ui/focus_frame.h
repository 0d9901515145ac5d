#pragma once
// Where a list shows that it holds the keyboard focus. The style's own mark
// (a dotted or tinted frame round the current row) shows only after Tab, and
// not at all on an empty list, so the window's lists and the result view
// draw a frame of their own.
#include <QListWidget>

class QPainter;
class QPalette;

namespace hc {

// A frame two pixels wide in the palette's highlight colour just inside `rect`.
void PaintFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette);

// A list box that draws that frame round its rows while it has the focus.
class FocusFrameList : public QListWidget {
  Q_OBJECT

 public:
  using QListWidget::QListWidget;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace hc
