#pragma once
// A label that never widens the window: its text is cut short with "…" to
// the room it is given, and shown whole in its tooltip and to a screen reader.
#include <QLabel>

namespace hc {

class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  void SetText(const QString& text);
  // A line the tooltip adds below the whole text.
  void SetNote(const QString& note);
  const QString& FullText() const { return text_; }

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Elide();

  QString text_, note_;
};

}  // namespace hc
