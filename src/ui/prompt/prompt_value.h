#pragma once
// The value prompt: a small modal dialog asking for one line of text, laid out
// in dialog units of its font's average character size.
#include <QRect>
#include <QSize>
#include <QString>

class QFont;
class QFontMetrics;
class QWidget;

namespace hc {

// a × b / c with a 64-bit intermediate, rounded to the nearest integer
// (halves away from zero).
int MulDiv(int a, int b, int c);

// The average character size of a font: the extent of "A".."Z" then
// "a".."z", its width div 52 and its height.
QSize AverageCharSize(const QFontMetrics& metrics);
QSize AverageCharSize(const QFont& font);

// Where the prompt's parts go for an average character size cx × cy.
struct PromptGeometry {
  QSize client;
  QRect label;
  QRect edit;  // its height is the edit box's own
  QRect confirm;
  QRect abandon;
};
PromptGeometry PromptLayout(int cx, int cy);

// Shows the prompt with `caption`, `prompt` and `value` in the edit box, all
// of it selected, centred on the screen of `parent`'s window and in that
// window's font (the application's without a parent). Returns true and sets
// `value` to the edited text when the user confirms ("确认" or Enter);
// returns false and leaves `value` as it was otherwise ("放弃", Esc, or the
// frame's close button).
bool PromptValue(QWidget* parent, const QString& caption, const QString& prompt, QString& value);

}  // namespace hc
