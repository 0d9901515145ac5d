#pragma once
// The status bar along the bottom of the window: the random source the next
// run uses (the user's choice, the clock source unless changed), the
// controls the window adds beside it (the excluded files), what the table
// holds or the work under way ("共 1,000 条公式（均匀随机源）"), then 关于.
// Its texts are cut short rather than widen the window, and never move the
// controls before them.
#include <QStatusBar>

class QComboBox;
class QLabel;

namespace hc {

class ElidedLabel;

enum class RandomChoice { Clock, Uniform };
enum class TableOrigin { None, Clock, Uniform, Imported };

class StatusBar : public QStatusBar {
  Q_OBJECT

 public:
  explicit StatusBar(QWidget* parent = nullptr);

  // The choice of the random source, for the window's Tab order.
  QWidget* ChoiceBox() const;
  RandomChoice Choice() const;
  void SetChoice(RandomChoice choice);
  // The choice is held while a command runs; the texts stay readable.
  void SetChoiceEnabled(bool enabled);

  // Which source made the formulas on show, kept for the statistics (the
  // status text says it itself).
  TableOrigin Origin() const { return origin_; }
  void SetOrigin(TableOrigin origin) { origin_ = origin; }
  // Where the formulas on show came from, as the statistics say it ("" for none).
  static QString OriginText(TableOrigin origin);

  // Controls after the random source, before the status text.
  void AddControls(QWidget* controls);

  // What the table holds, or how far the work under way has come.
  void SetStatus(const QString& text);
  QString Status() const;
  // Why a command did nothing, in place of the status text until the next
  // SetStatus or ClearNotice.
  void ShowNotice(const QString& text);
  void ClearNotice();

 private:
  QComboBox* choice_;
  ElidedLabel* status_;
  QString statusText_;
  TableOrigin origin_ = TableOrigin::None;
};

}  // namespace hc
