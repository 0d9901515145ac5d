#pragma once
// The integer spin edit of the settings band: free text with no limits,
// stepped by the arrows and spin buttons (1) and the page keys (10). Its value
// is its text read as an integer, 0 when the text does not convert; a screen
// reader reads that value, and the whole 32-bit range as its limits.
#include <QAbstractSpinBox>
#include <cstdint>

namespace hc {

class SpinEdit : public QAbstractSpinBox {
  Q_OBJECT
  // The names Qt's accessibility reads of a spin box.
  Q_PROPERTY(int value READ Value WRITE SetValue)
  Q_PROPERTY(int minimum READ Minimum CONSTANT)
  Q_PROPERTY(int maximum READ Maximum CONSTANT)
  Q_PROPERTY(int stepSize READ StepSize CONSTANT)

 public:
  explicit SpinEdit(int32_t value, QWidget* parent = nullptr);

  int32_t Value() const;
  void SetValue(int32_t value);
  static int Minimum();
  static int Maximum();
  static int StepSize() { return 1; }

  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;

 protected:
  StepEnabled stepEnabled() const override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace hc
