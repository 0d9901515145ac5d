#pragma once
// The status bar along the bottom of the window: the random source the next
// run uses (the user's choice, the clock source unless changed) and what the
// table holds or the work under way ("共 1,000 条公式（均匀随机源）"). It
// takes its height from the lists area, so every control above keeps its
// place, and its texts are cut short rather than widen the window. Its right
// end is left free for entries of their own.
#include <QStatusBar>

class QComboBox;
class QLabel;

namespace hc {

class ElidedLabel;

enum class RandomChoice { Clock, Uniform };
enum class TableOrigin { None, Clock, Uniform, Imported };

class RandomSourceBar : public QStatusBar {
  Q_OBJECT

 public:
  explicit RandomSourceBar(QWidget* parent = nullptr);

  RandomChoice Choice() const;
  void SetChoice(RandomChoice choice);
  // The choice is held while a command runs; the texts stay readable.
  void SetChoiceEnabled(bool enabled);

  // Which source made the formulas on show (for the statistics).
  TableOrigin Origin() const { return origin_; }
  void ShowOrigin(TableOrigin origin) { origin_ = origin; }
  // Where the formulas on show came from, as the statistics say it ("" for none).
  static QString OriginText(TableOrigin origin);

  // What the table holds, or how far the work under way has come.
  void SetStatus(const QString& text);
  QString Status() const;

 private:
  QComboBox* choice_;
  ElidedLabel* status_;
  TableOrigin origin_ = TableOrigin::None;
};

}  // namespace hc
