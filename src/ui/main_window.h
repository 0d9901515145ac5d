#pragma once
// The main window: every control, and the handlers that pass each command to
// the core. The window itself decides nothing about formulas.
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/attribute_file.h"
#include "engine/formula_table.h"
#include "engine/generation.h"
#include "engine/random.h"
#include "engine/uniform_source.h"
#include "ui/dialogs.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace hc {

class RandomSourceBar;
class ResultView;
class SpinEdit;

class TForm1 : public QWidget, public RunWindow {
  Q_OBJECT

 public:
  // `attributeFile` is the attribute file the list comes from and the size
  // selection reads.
  explicit TForm1(std::filesystem::path attributeFile = AttributeFilePath(), QWidget* parent = nullptr);
  ~TForm1() override;

  // The dialogs the commands open (real ones unless replaced).
  void SetDialogs(std::unique_ptr<Dialogs> dialogs);
  const FormulaTable& Formulas() const { return FormulaTable_; }
  RandomSource& Random() { return random_; }
  // A run, an import or a group save is under way.
  bool Busy() const { return busy_; }

  // Handlers, under the names of their control and event.
  void FormCreate();
  void btn1Click();
  void btn2Click();
  void btn3Click();
  void btn4Click();
  void btn5Click();
  void btn6Click();
  void btn7Click();
  void btn8Click();
  void lst1MouseDown(Qt::MouseButton button);
  void lst1DblClick();
  void lv1Data(int64_t row, QString& serial, QString& formula);

  // Window operations of a generation run.
  void SetRowCount(int64_t rows) override;
  void SetProgressPosition(int position) override;
  void SetProgressMinimum(int minimum) override;
  void SetProgressMaximum(int maximum) override;
  void SetRunningCount(int64_t accepted) override;
  void ProcessEvents() override;
  void ClearStopRequest() override { stopRequested_ = false; }
  bool StopRequested() override { return stopRequested_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class BusyScope;

  void BuildControls();
  // Runs a command; an error it raises is shown in an error box.
  template <class Body>
  void Command(Body&& body);
  void ShowError(const QString& message);
  void SetCommandsEnabled(bool enabled);

  void ComposeItems();
  void SaveFormulas();
  void ImportFormulas();
  void SaveFormulaGroups();
  // The statistics of the formulas on show (the results' menu, 统计…).
  void ShowStatistics();
  // With the clock source chosen and Count a large share of all formulas,
  // asks whether to take the uniform source instead; false when cancelled.
  bool ConfirmClockRun(const TGenerationSettings& settings, size_t itemCount);
  void SelectByAttributeSize();
  std::vector<bool> AttributeSelection() const;
  void SetAttributeSelection(const std::vector<bool>& selected);

  std::filesystem::path attributeFile_;
  std::vector<std::string> attributeNames_;
  std::unique_ptr<Dialogs> dialogs_;

  // One per process: the formulas shown and saved, and the random source.
  FormulaTable FormulaTable_;
  SystemClock clock_;
  RandomSource random_{0, &clock_};
  // The uniform source, seeded once from the system's entropy.
  UniformSource uniform_ = UniformSource::FromEntropy();

  bool stopRequested_ = false;
  bool busy_ = false;
  bool closePending_ = false;
  int64_t runningCount_ = 0;
  uint32_t eventCalls_ = 0;
  std::chrono::steady_clock::time_point lastEvents_{};

  // Controls.
  QFrame* pnl1 = nullptr;
  QFrame* pnl2 = nullptr;
  QLabel* lbl1 = nullptr;
  QLineEdit* edt1 = nullptr;
  QFrame* pnl4 = nullptr;
  QLabel* lbl2 = nullptr;
  SpinEdit* c_1 = nullptr;
  QLabel* lbl3 = nullptr;
  SpinEdit* c_2 = nullptr;
  QLabel* lbl4 = nullptr;
  SpinEdit* edt3 = nullptr;
  QPushButton* btn1 = nullptr;
  QLabel* lbl5 = nullptr;
  SpinEdit* edt4 = nullptr;
  QPushButton* btn2 = nullptr;
  QPushButton* btn3 = nullptr;
  QPushButton* btn8 = nullptr;
  QPushButton* btn4 = nullptr;
  QLabel* lbl6 = nullptr;
  QFrame* pnl3 = nullptr;
  QGroupBox* grp1 = nullptr;
  QFrame* pnl8 = nullptr;
  QPushButton* btn5 = nullptr;
  QPushButton* btn6 = nullptr;
  QPushButton* btn7 = nullptr;
  QListWidget* lst1 = nullptr;
  QLabel* pnl5 = nullptr;
  QGroupBox* grp3 = nullptr;
  QListWidget* lst2 = nullptr;
  QLabel* pnl6 = nullptr;
  QGroupBox* grp4 = nullptr;
  ResultView* lv1 = nullptr;
  QFrame* pnl7 = nullptr;
  QProgressBar* pb1 = nullptr;
  RandomSourceBar* sourceBar_ = nullptr;  // the random source: chosen, and of the formulas on show
};

}  // namespace hc
