#pragma once
// The main window: every control, and the handlers that pass each command to
// the core. The window itself decides nothing about formulas.
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/formula_table.h"
#include "engine/generation.h"
#include "engine/random.h"
#include "engine/uniform_source.h"
#include "files/attribute_file.h"
#include "platform/code_page.h"
#include "ui/background_work.h"
#include "ui/dialogs.h"
#include "ui/encoding_choice.h"
#include "ui/window_rules.h"

class QAction;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QFrame;
class QKeySequence;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;

namespace hc {

class ExcludedFiles;
class StatusBar;
class ResultView;
class SpinEdit;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // `attributeFile` is the attribute file the list comes from and the size
  // selection reads (the program passes LocateAttributeFile()); `codePage`
  // the system's ANSI code page, which decides what a save writes unless
  // the user chooses (SaveEncodingFor) and how files are read (ReadingRuleFor).
  explicit MainWindow(std::filesystem::path attributeFile, unsigned codePage = platform::AnsiCodePage(),
                      QWidget* parent = nullptr);
  ~MainWindow() override;

  // The files the program was started with (`hengchuan FILE`, a file dropped
  // on hengchuan.exe, 打开方式): the first imported as 导入 does, after the
  // window has shown; the others are said not to be.
  void OpenStartFiles(const QStringList& files);

  // The dialogs the commands open (real ones unless replaced).
  void SetDialogs(std::unique_ptr<Dialogs> dialogs);
  // The formulas on show. While a command is under way (Busy) the worker may
  // be replacing them: read them only between commands.
  const FormulaTable& Formulas() const { return FormulaTable_; }
  // A run, an import, a save or other long work is under way.
  bool Busy() const { return busy_; }
  // The formulas on show came from a run and are not saved yet.
  bool HasUnsavedFormulas() const { return unsaved_; }
  // Sizes the window, frame included, for a screen of this many
  // device-independent pixels and centres it there (start-up does it for the
  // screen it opens on); the controls and their fonts scale with it, and
  // with the display scaling (`textScale`, DisplayTextScale; by default the
  // window's screen's) as far as the window holds every control whole at
  // that size. The window never shrinks below the size at which every
  // control is inside it and whole: narrower than the settings band's one
  // row, the band wraps onto two.
  void ScaleToScreen(QSize screen);
  void ScaleToScreen(QSize screen, double textScale);

  // A row of 生成公式框: its serial number and its formula.
  void FormulaRow(int64_t row, QString& serial, QString& formula) const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A formula file (.txt) dropped on the window is imported as 导入 does;
  // an attribute file (.ini) is answered with how the attribute file is chosen.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Disables every command but stop while a run, an import or a save is
  // under way, and enables them again however it ends. A close asked for
  // meanwhile happens once it is over.
  class BusyScope {
   public:
    explicit BusyScope(MainWindow& window);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    MainWindow& window_;
  };
  using CommandFunction = void (MainWindow::*)();

  // How a control's designed rectangle scales with the window.
  enum class Sizing {
    Geometry,          // position and size
    Position,          // position; the size is that of its text
    PositionAndWidth,  // position and width; the height is the font's
    Height,            // a band's height
    Width,             // a group's width
  };
  struct Placed {
    QWidget* widget;
    Sizing sizing;
    QRect designed;
  };
  void Place(QWidget* widget, Sizing sizing, QRect designed);
  // Sizes the client area to the outer size less the frame (none known yet:
  // the whole outer size) and centres the frame on the screen.
  void FitToFrame();
  // Every placed control and the fonts, for a client area of this size; the
  // window's minimum size for them.
  void ScaleLayout(QSize client);
  // The least room the controls need at a scale, the widest of them.
  struct LayoutRoom {
    int narrowest = 0;      // across, the settings band on two rows
    int lowestWrapped = 0;  // down, the settings band on two rows
    int lowest = 0;         // down, on one
  };
  // Places every control and sets the fonts at `scale`.
  LayoutRoom ApplyScale(const LayoutScale& scale);
  // The placed controls at the scale of the last ScaleLayout, the settings
  // band on one row or on two.
  void PlaceControls();
  // The settings band on two rows when the window is narrower than its one
  // row, the position names' edit box no wider than the window.
  void FitToWidth(int width);
  void BuildControls();
  void BuildSettingsBand();
  void BuildListsArea();
  void BuildStatusBar();
  // Accessible names: each input's label, each list's group.
  void NameForScreenReaders();
  // The attribute list's menu, below its current row, its first entry active.
  void OpenAttributeMenu();
  // Runs `command` when no other command is under way; an error it raises is
  // shown in an error box.
  void RunCommand(CommandFunction command);
  void RunCommand(const std::function<void()>& command);
  // A click on `button` runs `command` that way.
  void ConnectCommand(QPushButton* button, CommandFunction command);
  void ShowError(const QString& message);
  // News a command brings (a save's success, what the folder needed first,
  // what the files read held) in one box, a line each; no box for none.
  void ShowInformation(const QStringList& lines);
  void ShowStatus(const QString& text);
  // The focus back on `control` once a command started from it is over
  // (disabled meanwhile, it passed the focus on), if it can take it.
  void ReturnFocus(QWidget* control);
  // Runs `work` on the worker thread with the commands held off, its progress
  // in the progress bar and the status bar (or as `show` shows it, every
  // 50 ms and at the end); 中止 cancels it.
  void RunWork(const std::function<void(WorkProgress&)>& work,
               const std::function<void(const WorkProgress&)>& show = {});
  // Runs `work` as RunWork does where it is long (`onWorker`), else here and
  // now, its progress unseen: a short one would only flash the held commands.
  void RunWorkIfLong(bool onWorker, const std::function<void(WorkProgress&)>& work);
  // Before unsaved formulas are thrown away: true to go on (saved, or the user
  // lets them go). `offerDontRemind`: the question has a "不再提醒" box.
  bool MayDiscardUnsaved(const QString& what, bool offerDontRemind);
  // Says why a command did nothing, or what it found, without a modal box:
  // in the status bar, where it stays until the next command, and in a tooltip at its control,
  // shown once the window is active again (a dialog that has just closed,
  // the window manager's activation of the window would hide it at once).
  void ShowNotice(QWidget* control, const QString& text);
  void ShowPendingNotice();
  void SetCommandsEnabled(bool enabled);

  // The commands.
  void LoadAttributeList();
  // Whether the attribute file still holds the attributes the list shows:
  // the message to show when it has gone, or holds others now, else "".
  // The sizes of the attributes change freely while the list stands.
  QString AttributeFileProblem(const AttributeFile& now, bool missing) const;
  // Fills the attribute list with `now`'s attributes, keeping the selection
  // of those that are still there (the 智 after a change of the file); the
  // first list at start-up is filled so too.
  void ReloadAttributeList(const AttributeFile& now);
  void AddShortcut(const QKeySequence& keys, CommandFunction command);
  void ComposeItems();
  // The items alone, without the look at the attribute file that composing
  // takes after (WarnIfAttributeFileChanged); false when none were composed.
  bool ComposeItemsFromList();
  void SelectAllAndCompose();
  void SelectAllAttributes();
  void ClearSelectionAndItems();
  void SelectByAttributeSize();
  void GenerateFromSettings();
  void RequestStop();
  void SaveFormulas();
  void ImportFormulas();
  // Imports `file` read by `rule`, replacing the table (the unsaved question
  // asked before).
  void ImportFile(const QString& file, const ReadingRule& rule);
  // A file dropped on the window, once the drop is over.
  void DroppedFile(const QString& file);
  // The one local .txt or .ini file a drag carries, "" for anything else.
  static QString DraggedFile(const QMimeData* data);
  void SaveFormulaGroups();
  // The encoding a save writes: the status bar's, after saying once for the
  // formulas on show which of their characters GBK readers will not show,
  // where they are written as GB18030 (UTF-8 offered); nullopt when cancelled
  // (the question, or 中止 while an imported table's characters are read).
  std::optional<FileEncoding> EncodingToSave();
  // The last file saved or imported, where the next dialog opens.
  void RememberFile(const std::filesystem::path& file);
  void RememberFolder(const std::filesystem::path& folder);
  // The attribute file read again by `choice` (关于), the selection of the
  // attributes still there kept.
  void ReadAttributesAgain(ReadingChoice choice);
  void CopySelectedFormulas();
  void SelectAllFormulas();
  // Saves to a chosen file; true when saved.
  bool SaveToChosenFile();
  // The excluded formulas for these items in `excluded` (nullptr when no file
  // is chosen): those read before while the files are unchanged on disk, or
  // read again on the worker thread. False when that reading was cancelled.
  bool LoadExcluded(const std::vector<std::string>& items, const ExcludedFormulas*& excluded);
  // Reads the chosen files into the cache for these items (none: only counts
  // their formulas); returns the formulas counted, nullopt when cancelled.
  std::optional<uint64_t> ReadExcludedFiles(const std::vector<std::filesystem::path>& files,
                                            const std::vector<std::string>& items);
  std::vector<std::pair<int64_t, int64_t>> FileStamps(const std::vector<std::filesystem::path>& files) const;
  std::vector<std::string> ItemNames() const;
  // The table after a run or an import, and what the status bar says of it.
  void ShowTable(const QString& status);
  // Adds an entry to the right-click menu of the results; `keys` reach it
  // while the results have the focus.
  QAction* AddResultsMenuEntry(const QString& text, const QKeySequence& keys, CommandFunction command);
  // The statistics of the formulas on show (the results' menu, 统计…).
  void ShowStatistics();
  // 排除…: earlier formula files whose formulas the next run must not make.
  void ChooseExcludedFiles();
  void ClearExcludedFiles();
  // With the clock source chosen and a warning for it (PrepareRun), asks
  // whether to take the uniform source instead; false when cancelled.
  bool ConfirmClockRun(const std::string& warning);
  // The run itself on the worker, and what the window shows of it.
  void Generate(const std::vector<std::string>& items, const TGenerationSettings& settings,
                const ExcludedFormulas* excluded);
  // Composing and 智 read the attribute list: says so where the file no
  // longer holds it (ComposeItems), or reads it again (SelectByAttributeSize).
  void WarnIfAttributeFileChanged(QWidget* control);
  std::vector<bool> AttributeSelection() const;
  void SetAttributeSelection(const std::vector<bool>& selected);

  std::vector<Placed> placed_;
  QSize outerSize_;
  QRect screenArea_;
  bool frameFitted_ = false;

  LayoutScale scale_;
  double textScale_ = 1;             // the display scaling's, for the text
  bool wrapped_ = false;             // the settings band on two rows
  std::vector<QWidget*> secondRow_;  // the settings band's controls that wrap

  struct Notice {
    QPointer<QWidget> control;
    QString text;
  };
  Notice pendingNotice_;

  std::filesystem::path attributeFile_;
  unsigned codePage_;
  ReadingChoice attributeReading_ = ReadingChoice::Automatic;  // how the attribute file is read
  ReadingRule AttributeRule() const { return RuleFor(attributeReading_, codePage_); }
  std::vector<std::string> attributeNames_;
  bool attributeFileMissing_ = false;  // when the list was read
  std::unique_ptr<Dialogs> dialogs_;

  // One per process: the formulas shown and saved, and the random source.
  FormulaTable FormulaTable_;
  SystemClock clock_;
  RandomSource random_{0, &clock_};
  // The uniform source, seeded once from the system's entropy.
  UniformSource uniform_ = UniformSource::FromEntropy();

  // 排除…: what the chosen files hold for the items they were last read for,
  // and when each file was last changed.
  struct ExcludedCache {
    ReadingRule rule;  // how the files are read (the filter they were chosen under)
    std::vector<std::string> items;
    std::vector<std::pair<int64_t, int64_t>> stamps;  // size, change time in ms
    std::unique_ptr<ExcludedFormulas> formulas;
  };
  ExcludedCache excludedCache_;

  // Where the next file dialog opens and the name the save dialog proposes:
  // the last file saved or imported, or 公式.txt where the program started.
  QString lastFolder_;
  QString proposedName_ = QStringLiteral("公式.txt");
  // The formulas on show were said to hold characters GBK readers do not
  // show (or hold none): a save in GB18030 asks no more.
  bool gbkChecked_ = false;

  WorkProgress* work_ = nullptr;  // the work under way on the worker thread
  bool unsaved_ = false;
  bool dontRemindOnGenerate_ = false;
  bool busy_ = false;
  bool closePending_ = false;

  // Controls, band by band (object names in ui/control_names.h).
  QFrame* mainPanel_ = nullptr;  // fills the window
  // Position names band.
  QFrame* positionNamesBand_ = nullptr;
  QLabel* positionNamesLabel_ = nullptr;    // "历史码位名"
  QLineEdit* positionNamesEdit_ = nullptr;  // the position names, split at ","
  // Settings and command band.
  QFrame* settingsBand_ = nullptr;
  QLabel* lengthLabel_ = nullptr;            // "公式长设置"
  SpinEdit* minLengthSpin_ = nullptr;        // 公式长设置 → settings.MinLength
  QLabel* lengthToLabel_ = nullptr;          // "对"
  SpinEdit* maxLengthSpin_ = nullptr;        // 对 → settings.MaxLength
  QLabel* countLabel_ = nullptr;             // "生成条数"
  SpinEdit* countSpin_ = nullptr;            // 生成条数 → settings.Count
  QPushButton* generateButton_ = nullptr;    // 公式生成: a generation run
  QLabel* maxAdjustLabel_ = nullptr;         // "最大调节数"
  SpinEdit* maxAdjustSpin_ = nullptr;        // 最大调节数 → settings.MaxAdjust
  QPushButton* stopButton_ = nullptr;        // 中止: stops a run
  QPushButton* saveButton_ = nullptr;        // 保存: the formulas to one file
  QPushButton* importButton_ = nullptr;      // 导入: a formula file into the list
  QPushButton* saveGroupsButton_ = nullptr;  // 分组保存: the formulas to 组1.txt … in a folder
  QLabel* runningCountLabel_ = nullptr;      // the running count of a run
  // Lists area.
  QFrame* listsArea_ = nullptr;
  QGroupBox* attributeGroup_ = nullptr;        // "右键生成公式元素": the attributes
  QFrame* selectionBand_ = nullptr;            // the selection buttons
  QPushButton* selectAllButton_ = nullptr;     // 全: select all and compose
  QPushButton* clearButton_ = nullptr;         // 清: clear the selection and the items
  QPushButton* selectBySizeButton_ = nullptr;  // 智: select by size
  QListWidget* attributeList_ = nullptr;       // the attribute names; right press composes
  QLabel* attributeCountPanel_ = nullptr;      // the number of attributes
  QGroupBox* itemGroup_ = nullptr;             // "公式生成参与项"
  QListWidget* itemList_ = nullptr;            // the participating items of the next run
  QLabel* itemCountPanel_ = nullptr;           // the number of items
  QGroupBox* formulaGroup_ = nullptr;          // "生成公式框"
  ResultView* formulaView_ = nullptr;          // 序号 and 随机生成公式 of every formula
  QFrame* progressBand_ = nullptr;
  QProgressBar* progressBar_ = nullptr;     // the progress of a run
  StatusBar* statusBar_ = nullptr;          // the random source, what the table holds, the work under way
  ExcludedFiles* excludedFiles_ = nullptr;  // in the status bar: earlier files not to repeat (排除…)
  QPushButton* aboutButton_ = nullptr;      // 关于, at the status bar's right end
  QMenu* attributeMenu_ = nullptr;          // 生成参与项, 全选: the attribute list's menu
};

}  // namespace hc
