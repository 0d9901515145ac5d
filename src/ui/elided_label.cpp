#include "ui/elided_label.h"

#include <QResizeEvent>

namespace hc {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  // Its whole text's width where the row has room for it (a layout gives a
  // widget its size hint before sharing what is left by stretch), down to
  // nothing where it has not.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ElidedLabel::SetText(const QString& text) {
  text_ = text;
  setToolTip(note_.isEmpty() ? text_ : text_ + QLatin1Char('\n') + note_);
  setAccessibleName(text_);  // a screen reader reads it whole
  updateGeometry();
  Elide();
}

void ElidedLabel::SetNote(const QString& note) {
  note_ = note;
  SetText(text_);
}

QSize ElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

QSize ElidedLabel::sizeHint() const {
  return {fontMetrics().horizontalAdvance(text_) + 2 * margin() + 4, QLabel::sizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

void ElidedLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) Elide();
}

void ElidedLabel::Elide() {
  setText(fontMetrics().elidedText(text_, Qt::ElideRight, std::max(0, contentsRect().width() - 2 * margin())));
}

}  // namespace hc
