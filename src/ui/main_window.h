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

class QAction;
class QFrame;
class QKeySequence;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace hc {

class ExcludedFiles;
class RandomSourceBar;
class ResultView;
class SpinEdit;

class TForm1 : public QWidget, public RunWindow {
  Q_OBJECT

 public:
  // `attributeFile` is the attribute file the list comes from and the size
  // selection reads (the program passes LocateAttributeFile()).
  explicit TForm1(std::filesystem::path attributeFile, QWidget* parent = nullptr);
  ~TForm1() override;

  // The dialogs the commands open (real ones unless replaced).
  void SetDialogs(std::unique_ptr<Dialogs> dialogs);
  const FormulaTable& Formulas() const { return FormulaTable_; }
  RandomSource& Random() { return random_; }
  // A run, an import or a group save is under way.
  bool Busy() const { return busy_; }

  // Handlers, under the names of their control and event. Each passes its
  // command to one function named after it.
  void FormCreate();                                   // window created: size to the screen, load the attributes
  void btn1Click();                                    // 公式生成
  void btn2Click();                                    // 中止
  void btn3Click();                                    // 保存
  void btn4Click();                                    // 分组保存
  void btn5Click();                                    // 全: select every attribute and compose
  void btn6Click();                                    // 清: clear the selection and the items
  void btn7Click();                                    // 智: select attributes by size
  void btn8Click();                                    // 导入
  void lst1MouseDown(Qt::MouseButton button);          // right press on the attributes: compose
  void lst1DblClick();                                 // double click on the attributes: select all
  void lv1Data(int64_t row, QString& serial, QString& formula);  // a row of 生成公式框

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
  // Says why a command did nothing, in a tooltip at its control: no modal box.
  void ShowNotice(QWidget* control, const QString& text);
  void SetCommandsEnabled(bool enabled);

  // The commands.
  void ScaleToScreen();
  void LoadAttributeList();
  void ComposeItems();
  void SelectAllAttributes();
  void ClearSelectionAndItems();
  void SelectByAttributeSize();
  void GenerateFromSettings();
  void RequestStop();
  void SaveFormulas();
  void ImportFormulas();
  void SaveFormulaGroups();
  void CopySelectedFormulas();
  // Adds an entry to the right-click menu of the results; `keys` reach it
  // while the results have the focus.
  QAction* AddResultsMenuEntry(const QString& text, const QKeySequence& keys, void (TForm1::*command)());
  // The statistics of the formulas on show (the results' menu, 统计…).
  void ShowStatistics();
  // 排除…: earlier formula files whose formulas the next run must not make.
  void ChooseExcludedFiles();
  // With the clock source chosen and Count a large share of all formulas it
  // may make (the excluded ones not among them), asks whether to take the
  // uniform source instead; false when cancelled.
  bool ConfirmClockRun(const TGenerationSettings& settings, size_t itemCount, uint64_t excludedWithin);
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

  // Controls, band by band, under their given names (object names in
  // ui/control_names.h).
  QFrame* pnl1 = nullptr;          // fills the window
  // Position names band.
  QFrame* pnl2 = nullptr;
  QLabel* lbl1 = nullptr;          // "历史码位名"
  QLineEdit* edt1 = nullptr;       // the position names, split at ","
  // Settings and command band.
  QFrame* pnl4 = nullptr;
  QLabel* lbl2 = nullptr;          // "公式长设置"
  SpinEdit* c_1 = nullptr;         // 公式长设置 → settings.MinLength
  QLabel* lbl3 = nullptr;          // "对"
  SpinEdit* c_2 = nullptr;         // 对 → settings.MaxLength
  QLabel* lbl4 = nullptr;          // "生成条数"
  SpinEdit* edt3 = nullptr;        // 生成条数 → settings.Count
  QPushButton* btn1 = nullptr;     // 公式生成: a generation run
  QLabel* lbl5 = nullptr;          // "最大调节数"
  SpinEdit* edt4 = nullptr;        // 最大调节数 → settings.MaxAdjust
  QPushButton* btn2 = nullptr;     // 中止: stops a run
  QPushButton* btn3 = nullptr;     // 保存: the formulas to one file
  QPushButton* btn8 = nullptr;     // 导入: a formula file into the list
  QPushButton* btn4 = nullptr;     // 分组保存: the formulas to 组1.txt … in a folder
  QLabel* lbl6 = nullptr;          // the running count of a run
  // Lists area.
  QFrame* pnl3 = nullptr;
  QGroupBox* grp1 = nullptr;       // "右键生成公式元素": the attributes
  QFrame* pnl8 = nullptr;          // the selection buttons
  QPushButton* btn5 = nullptr;     // 全: select all and compose
  QPushButton* btn6 = nullptr;     // 清: clear the selection and the items
  QPushButton* btn7 = nullptr;     // 智: select by size
  QListWidget* lst1 = nullptr;     // the attribute names; right press composes
  QLabel* pnl5 = nullptr;          // the number of attributes
  QGroupBox* grp3 = nullptr;       // "公式生成参与项"
  QListWidget* lst2 = nullptr;     // the participating items of the next run
  QLabel* pnl6 = nullptr;          // the number of items
  QGroupBox* grp4 = nullptr;       // "生成公式框"
  ResultView* lv1 = nullptr;       // 序号 and 随机生成公式 of every formula
  QFrame* pnl7 = nullptr;
  QProgressBar* pb1 = nullptr;     // the progress of a run
  RandomSourceBar* sourceBar_ = nullptr;  // the random source: chosen, and of the formulas on show
  ExcludedFiles* excludedFiles_ = nullptr;  // in the status bar: earlier files not to repeat (排除…)
};

}  // namespace hc
