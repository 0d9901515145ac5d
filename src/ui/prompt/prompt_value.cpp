/*
 * Asks for one line of text in a modal dialog whose parts are placed by hand instead of by a
 * layout object. PromptValue measures the dialog's font with AverageCharSize, turns that size into
 * pixel rectangles through PromptLayout and MulDiv, then builds the controls on them and runs the
 * dialog. The font has to be set before it is measured, since the positions follow from it.
 */
#include "ui/prompt/prompt_value.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <cstdint>

#include "ui/control_names.h"
#include "ui/window_rules.h"

namespace hc {

int MulDiv(int a, int b, int c) {
  // A divisor of zero gives -1 instead of dividing; -1 is also an ordinary quotient, as for
  // MulDiv(-1, 1, 1).
  if (c == 0) return -1;
  const int64_t product = static_cast<int64_t>(a) * b;
  int64_t quotient = product / c;
  // The remainder decides the rounding: 41 × 15 / 8 is 76 with remainder 7, and as 2 × 7 >= 8 the
  // result is 77.
  const int64_t remainder = product % c;
  // Round half away from zero.
  if (2 * (remainder < 0 ? -remainder : remainder) >= (c < 0 ? -static_cast<int64_t>(c) : c))
    quotient += ((product < 0) != (c < 0)) ? -1 : 1;
  return static_cast<int>(quotient);
}

QSize AverageCharSize(const QFontMetrics& metrics) {
  QString letters;
  for (char c = 'A'; c <= 'Z'; ++c) letters += QLatin1Char(c);
  for (char c = 'a'; c <= 'z'; ++c) letters += QLatin1Char(c);
  return QSize(metrics.horizontalAdvance(letters) / 52, metrics.height());
}

QSize AverageCharSize(const QFont& font) { return AverageCharSize(QFontMetrics(font)); }

PromptGeometry PromptLayout(int cx, int cy) {
  PromptGeometry g;
  // Horizontal units are a quarter of the character width, vertical ones an eighth of its height:
  // at 7 × 15 the client area is 315 × 118 pixels.
  g.client = QSize(MulDiv(180, cx, 4), MulDiv(63, cy, 8));
  const int left = MulDiv(8, cx, 4);
  const int width = MulDiv(164, cx, 4);
  g.label = QRect(left, 0, width, MulDiv(18, cy, 8));
  // The height stays 0 here; PromptValue takes it from the edit box's size hint.
  g.edit = QRect(left, MulDiv(19, cy, 8), width, 0);
  const int buttonTop = MulDiv(41, cy, 8);
  const QSize button(MulDiv(50, cx, 4), MulDiv(14, cy, 8));
  g.confirm = QRect(QPoint(MulDiv(38, cx, 4), buttonTop), button);
  g.abandon = QRect(QPoint(MulDiv(92, cx, 4), buttonTop), button);
  return g;
}

bool PromptValue(QWidget* parent, const QString& caption, const QString& prompt, QString& value) {
  QDialog dialog(parent ? parent->window() : nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                                          Qt::CustomizeWindowHint);
  dialog.setObjectName(QLatin1String(controls::kPromptDialog));
  dialog.setWindowTitle(caption);
  dialog.setWindowModality(Qt::ApplicationModal);
  // The font of a new window at the window's scale: the window's own font
  // (which it scales with the screen), and the smaller one of the prompt and
  // the buttons in the same proportion.
  const QFont font = parent ? parent->window()->font() : QApplication::font();
  dialog.setFont(font);
  const QSize charSize = AverageCharSize(dialog.fontMetrics());
  const PromptGeometry g = PromptLayout(charSize.width(), charSize.height());
  dialog.setFixedSize(g.client);

  QFont small = ChineseFontPoints(9);
  // pixelSize() is -1 for a font set in points, and the 9 points stay then; a window font of twice
  // kFontPixels gives 18.
  if (font.pixelSize() > 0) small.setPointSizeF(9.0 * font.pixelSize() / kFontPixels);
  auto* label = new QLabel(prompt, &dialog);
  label->setObjectName(QLatin1String(controls::kPromptLabel));
  label->setFont(small);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setGeometry(g.label);

  auto* edit = new QLineEdit(&dialog);
  edit->setObjectName(QLatin1String(controls::kPromptEdit));
  // The limit is set before the text, so a longer value is cut to 255 characters and confirming
  // returns the cut text.
  edit->setMaxLength(255);
  edit->setText(value);
  edit->setGeometry(g.edit.left(), g.edit.top(), g.edit.width(), edit->sizeHint().height());
  edit->selectAll();
  label->setBuddy(edit);  // a screen reader reads the edit box by the prompt

  auto* confirm = new QPushButton(QCoreApplication::translate("hc::PromptValue", "确认"), &dialog);
  confirm->setObjectName(QLatin1String(controls::kConfirmButton));
  confirm->setFont(small);
  confirm->setGeometry(g.confirm);
  confirm->setDefault(true);
  QObject::connect(confirm, &QPushButton::clicked, &dialog, &QDialog::accept);

  auto* abandon = new QPushButton(QCoreApplication::translate("hc::PromptValue", "放弃"), &dialog);
  abandon->setObjectName(QLatin1String(controls::kAbandonButton));
  abandon->setFont(small);
  abandon->setGeometry(g.abandon);
  // With auto-default on, this button would become the default one on getting the focus, and Enter
  // would press it.
  abandon->setAutoDefault(false);
  QObject::connect(abandon, &QPushButton::clicked, &dialog, &QDialog::reject);

  // Centred on the screen the window is on.
  if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    dialog.move(area.center() - QPoint(g.client.width() / 2, g.client.height() / 2));
  }
  edit->setFocus(Qt::OtherFocusReason);

  if (dialog.exec() != QDialog::Accepted) return false;
  value = edit->text();
  return true;
}

}  // namespace hc
