#pragma once
// The status bar along the bottom of the window: the random source the next
// run uses (the user's choice, the clock source unless changed) and which
// source made the formulas on show. It takes its height from the lists area,
// so every control above keeps its place and the window its size.
#include <QStatusBar>

class QComboBox;
class QLabel;

namespace hc {

enum class RandomChoice { Clock, Uniform };
enum class TableOrigin { None, Clock, Uniform, Imported };

class RandomSourceBar : public QStatusBar {
  Q_OBJECT

 public:
  explicit RandomSourceBar(QWidget* parent = nullptr);

  RandomChoice Choice() const;
  void SetChoice(RandomChoice choice);

  TableOrigin Origin() const { return origin_; }
  void ShowOrigin(TableOrigin origin);

  // What the status bar says of an origin ("" for none).
  static QString OriginText(TableOrigin origin);

 private:
  QComboBox* choice_;
  QLabel* origin_label_;
  TableOrigin origin_ = TableOrigin::None;
};

}  // namespace hc
