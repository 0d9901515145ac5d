/*
 * Edits a 32-bit integer whose only store is the text of the line edit: Value parses that text on
 * each call and SetValue rewrites it. Stepping reads and writes through both, and a change of the
 * text, typed or set, reports the new value to accessibility through the handler the constructor
 * connects.
 */
#include "ui/spin_edit.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <limits>

#include "base/convert.h"

namespace hc {

SpinEdit::SpinEdit(int32_t value, QWidget* parent) : QAbstractSpinBox(parent) {
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
  setKeyboardTracking(true);
  // Set before the handler below is connected, so the starting value is not announced as a change.
  SetValue(value);
  connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
    QAccessibleValueChangeEvent changed(this, Value());
    QAccessible::updateAccessibility(&changed);
  });
}

int SpinEdit::Minimum() { return std::numeric_limits<int32_t>::min(); }
int SpinEdit::Maximum() { return std::numeric_limits<int32_t>::max(); }

int32_t SpinEdit::Value() const {
  int32_t value = 0;
  if (!TryStrToInt(text().toStdString(), value)) return 0;
  return value;
}

void SpinEdit::SetValue(int32_t value) { lineEdit()->setText(QString::number(value)); }

void SpinEdit::stepBy(int steps) {
  // Added in 64 bits so that a step past either end stops there: 2147483647 plus 1 is clamped back
  // to 2147483647 instead of overflowing. Text that does not convert counts as 0, so one step up
  // from it gives 1.
  const int64_t next = static_cast<int64_t>(Value()) + steps;
  SetValue(static_cast<int32_t>(
      std::clamp<int64_t>(next, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
  lineEdit()->selectAll();
}

// Any text may stand: it reads as 0 when it does not convert.
QValidator::State SpinEdit::validate(QString&, int&) const { return QValidator::Acceptable; }
void SpinEdit::fixup(QString&) const {}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
  if (isReadOnly()) return StepNone;
  // Both directions stay on at the limits too, where stepBy clamps.
  return StepUpEnabled | StepDownEnabled;
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  // Swallowed before the base class can insert them; stepping down from 0 still gives -1.
  if (typed == QLatin1String("+") || typed == QLatin1String("-")) {
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();  // stays in the edit: no default button, no focus move
    return;
  }
  QAbstractSpinBox::keyPressEvent(event);
}

}  // namespace hc
