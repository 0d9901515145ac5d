// The main window's layout, its start-up and the guard every command runs
// under. The run is in main_window_run.cpp, the file commands in
// main_window_files.cpp.
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include "elements/items.h"
#include "files/attribute_file.h"
#include "ui/about_dialog.h"
#include "ui/control_names.h"
#include "ui/excluded_files.h"
#include "ui/random_source_bar.h"
#include "ui/result_view.h"
#include "ui/spin_edit.h"
#include "ui/window_rules.h"

namespace hc {

namespace {

// List rows 13 pixels high, or the font's height where it is taller.
class RowHeightDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(13, option.fontMetrics.height()));
    return size;
  }
};

QFrame* RaisedPanel(QWidget* parent, const char* name) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(1);
  return panel;
}

// A raised panel that shows a centred caption.
QLabel* CaptionPanel(QWidget* parent, const char* name) {
  auto* panel = new QLabel(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(1);
  panel->setAlignment(Qt::AlignCenter);
  return panel;
}

QLabel* Label(QWidget* parent, const char* name, const QString& text, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->move(x, y);
  label->adjustSize();
  return label;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text, QRect geometry) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(geometry);
  button->setAutoDefault(false);
  return button;
}

SpinEdit* Spin(QWidget* parent, const char* name, int32_t value, QRect geometry) {
  auto* spin = new SpinEdit(value, parent);
  spin->setObjectName(QLatin1String(name));
  spin->setGeometry(geometry);
  return spin;
}

QListWidget* List(QWidget* parent, const char* name, QAbstractItemView::SelectionMode mode) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QLatin1String(name));
  list->setSelectionMode(mode);
  list->setUniformItemSizes(true);
  list->setItemDelegate(new RowHeightDelegate(list));
  return list;
}

QVBoxLayout* Column(QWidget* parent, int margin) {
  auto* layout = new QVBoxLayout(parent);
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(0);
  return layout;
}

}  // namespace

MainWindow::BusyScope::BusyScope(MainWindow& window) : window_(window), focus_(QApplication::focusWidget()) {
  window_.busy_ = true;
  window_.SetCommandsEnabled(false);
}

MainWindow::BusyScope::~BusyScope() {
  window_.busy_ = false;
  window_.SetCommandsEnabled(true);
  if (focus_ && focus_->isEnabled()) focus_->setFocus();
  if (window_.closePending_) {
    window_.closePending_ = false;
    QTimer::singleShot(0, &window_, &QWidget::close);
  }
}

MainWindow::MainWindow(std::filesystem::path attributeFile, QWidget* parent)
    : QWidget(parent), attributeFile_(std::move(attributeFile)), dialogs_(std::make_unique<QtDialogs>()) {
  setObjectName(QLatin1String(controls::kMainWindow));
  setWindowTitle(QString::fromUtf8(kWindowCaption));
  setFont(ChineseFont(13));
  BuildControls();
  try {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ScaleToScreen(screen ? screen->geometry().size() : QSize(1024, 768));
    LoadAttributeList();
  } catch (const std::exception& error) {
    ShowError(QString::fromUtf8(error.what()));
  }
}

MainWindow::~MainWindow() = default;

void MainWindow::SetDialogs(std::unique_ptr<Dialogs> dialogs) { dialogs_ = std::move(dialogs); }

void MainWindow::BuildControls() {
  auto* outer = Column(this, 0);
  mainPanel = new QFrame(this);
  mainPanel->setObjectName(QLatin1String(controls::kMainPanel));
  mainPanel->setFrameStyle(QFrame::NoFrame);
  outer->addWidget(mainPanel);
  auto* bands = Column(mainPanel, 0);

  positionNamesBand = RaisedPanel(mainPanel, controls::kPositionNamesBand);
  positionNamesBand->setFixedHeight(41);
  positionNamesLabel = Label(positionNamesBand, controls::kPositionNamesLabel, QStringLiteral("历史码位名"), 8, 17);
  positionNamesEdit = new QLineEdit(QString::fromUtf8(kDefaultPositions.data(), kDefaultPositions.size()), positionNamesBand);
  positionNamesEdit->setObjectName(QLatin1String(controls::kPositionNamesEdit));
  positionNamesEdit->setGeometry(80, 15, 521, 21);
  bands->addWidget(positionNamesBand);

  BuildSettingsBand();
  bands->addWidget(settingsBand);
  BuildListsArea();
  bands->addWidget(listsArea, 1);
  // The status bar along the bottom: its height comes from the lists area.
  BuildStatusBar();
  outer->addWidget(sourceBar_);

  // Focus order: position names, lists, then the settings band.
  const QList<QWidget*> order = {positionNamesEdit, attributeList, selectAllButton, clearButton,
                                 selectBySizeButton, itemList,      formulaView,     generateButton,
                                 minLengthSpin,     maxLengthSpin, countSpin,       maxAdjustSpin,
                                 stopButton,        saveButton,    saveGroupsButton, importButton};
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  positionNamesEdit->setFocus(Qt::OtherFocusReason);

  ConnectCommand(generateButton, &MainWindow::GenerateFromSettings);
  connect(stopButton, &QPushButton::clicked, this, &MainWindow::RequestStop);
  ConnectCommand(saveButton, &MainWindow::SaveFormulas);
  ConnectCommand(saveGroupsButton, &MainWindow::SaveFormulaGroups);
  ConnectCommand(importButton, &MainWindow::ImportFormulas);
  ConnectCommand(selectAllButton, &MainWindow::SelectAllAndCompose);
  ConnectCommand(clearButton, &MainWindow::ClearSelectionAndItems);
  ConnectCommand(selectBySizeButton, &MainWindow::SelectByAttributeSize);
  ConnectCommand(excludedFiles_->ChooseButton(), &MainWindow::ChooseExcludedFiles);
  ConnectCommand(excludedFiles_->ClearButton(), &MainWindow::ClearExcludedFiles);
  // Keys for the commands; the buttons keep their captions.
  AddShortcut(QKeySequence(Qt::Key_F5), &MainWindow::GenerateFromSettings);
  AddShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &MainWindow::SaveFormulas);
  AddShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &MainWindow::SaveFormulaGroups);
  AddShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), &MainWindow::ImportFormulas);
  auto* stop = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(stop, &QShortcut::activated, this, &MainWindow::RequestStop);
  for (auto [button, keys] : {std::pair{generateButton, "F5"}, {stopButton, "Esc"}, {saveButton, "Ctrl+S"},
                              {importButton, "Ctrl+O"}, {saveGroupsButton, "Ctrl+Shift+S"}})
    button->setToolTip(QStringLiteral("%1（%2）").arg(button->text(), QLatin1String(keys)));
  // The right press composes without touching the selection, so the list never
  // sees it; the double click selects all.
  attributeList->viewport()->installEventFilter(this);
}

void MainWindow::BuildSettingsBand() {
  settingsBand = RaisedPanel(mainPanel, controls::kSettingsBand);
  settingsBand->setFixedHeight(35);
  lengthLabel = Label(settingsBand, controls::kLengthLabel, QStringLiteral("公式长设置"), 5, 11);
  minLengthSpin = Spin(settingsBand, controls::kMinLengthSpin, 10, QRect(73, 6, 46, 22));
  lengthToLabel = Label(settingsBand, controls::kLengthToLabel, QStringLiteral("对"), 125, 11);
  maxLengthSpin = Spin(settingsBand, controls::kMaxLengthSpin, 30, QRect(145, 6, 46, 22));
  countLabel = Label(settingsBand, controls::kCountLabel, QStringLiteral("生成条数"), 196, 11);
  countSpin = Spin(settingsBand, controls::kCountSpin, 1000, QRect(251, 7, 76, 22));
  generateButton = Button(settingsBand, controls::kGenerateButton, QStringLiteral("公式生成"), QRect(330, 6, 55, 22));
  maxAdjustLabel = Label(settingsBand, controls::kMaxAdjustLabel, QStringLiteral("最大调节数"), 388, 11);
  maxAdjustSpin = Spin(settingsBand, controls::kMaxAdjustSpin, 12, QRect(454, 8, 50, 22));
  stopButton = Button(settingsBand, controls::kStopButton, QStringLiteral("中止"), QRect(505, 7, 32, 22));
  saveButton = Button(settingsBand, controls::kSaveButton, QStringLiteral("保存"), QRect(538, 7, 31, 22));
  importButton = Button(settingsBand, controls::kImportButton, QStringLiteral("导入"), QRect(570, 7, 31, 22));
  saveGroupsButton = Button(settingsBand, controls::kSaveGroupsButton, QStringLiteral("分组保存"), QRect(602, 7, 57, 22));
  runningCountLabel = Label(settingsBand, controls::kRunningCountLabel, QString(), 662, 11);
  runningCountLabel->resize(100, runningCountLabel->fontMetrics().height());
}

void MainWindow::BuildListsArea() {
  listsArea = RaisedPanel(mainPanel, controls::kListsArea);
  auto* lists = new QHBoxLayout(listsArea);
  lists->setContentsMargins(1, 1, 1, 1);
  lists->setSpacing(0);

  attributeGroup = new QGroupBox(QStringLiteral("右键生成公式元素"), listsArea);
  attributeGroup->setObjectName(QLatin1String(controls::kAttributeGroup));
  attributeGroup->setFixedWidth(119);
  auto* attributeColumn = Column(attributeGroup, 2);
  selectionBand = RaisedPanel(attributeGroup, controls::kSelectionBand);
  selectionBand->setFixedHeight(33);
  selectAllButton = Button(selectionBand, controls::kSelectAllButton, QStringLiteral("全"), QRect(17, 6, 24, 22));
  clearButton = Button(selectionBand, controls::kClearButton, QStringLiteral("清"), QRect(44, 6, 24, 22));
  selectBySizeButton = Button(selectionBand, controls::kSelectBySizeButton, QStringLiteral("智"), QRect(71, 6, 24, 22));
  attributeList = List(attributeGroup, controls::kAttributeList, QAbstractItemView::ExtendedSelection);
  attributeCountPanel = CaptionPanel(attributeGroup, controls::kAttributeCountPanel);
  attributeCountPanel->setFixedHeight(33);
  attributeColumn->addWidget(selectionBand);
  attributeColumn->addWidget(attributeList, 1);
  attributeColumn->addWidget(attributeCountPanel);
  lists->addWidget(attributeGroup);

  itemGroup = new QGroupBox(QStringLiteral("公式生成参与项"), listsArea);
  itemGroup->setObjectName(QLatin1String(controls::kItemGroup));
  itemGroup->setFixedWidth(139);
  auto* itemColumn = Column(itemGroup, 2);
  itemList = List(itemGroup, controls::kItemList, QAbstractItemView::SingleSelection);
  itemCountPanel = CaptionPanel(itemGroup, controls::kItemCountPanel);
  itemCountPanel->setFixedHeight(33);
  itemColumn->addWidget(itemList, 1);
  itemColumn->addWidget(itemCountPanel);
  lists->addWidget(itemGroup);

  formulaGroup = new QGroupBox(QStringLiteral("生成公式框"), listsArea);
  formulaGroup->setObjectName(QLatin1String(controls::kFormulaGroup));
  auto* formulaColumn = Column(formulaGroup, 2);
  formulaView = new ResultView(formulaGroup);
  formulaView->setObjectName(QLatin1String(controls::kFormulaView));
  formulaView->SetRowSource([this](int64_t row, QString& serial, QString& formula) { FormulaRow(row, serial, formula); });
  progressBand = RaisedPanel(formulaGroup, controls::kProgressBand);
  progressBand->setFixedHeight(16);
  auto* progressFill = Column(progressBand, 1);
  progressBar = new QProgressBar(progressBand);
  progressBar->setObjectName(QLatin1String(controls::kProgressBar));
  progressBar->setRange(0, 100);
  progressBar->setValue(0);
  progressBar->setTextVisible(false);
  progressFill->addWidget(progressBar);
  // The right-click menu of the results: one line an entry.
  formulaView->setContextMenuPolicy(Qt::ActionsContextMenu);
  AddResultsMenuEntry(QStringLiteral("复制"), QKeySequence::Copy, &MainWindow::CopySelectedFormulas)
      ->setObjectName(QLatin1String(controls::kCopyAction));
  AddResultsMenuEntry(QStringLiteral("全选"), QKeySequence::SelectAll, &MainWindow::SelectAllFormulas);
  AddResultsMenuEntry(QStringLiteral("统计…"), {}, &MainWindow::ShowStatistics)
      ->setObjectName(QLatin1String(controls::kStatisticsAction));
  formulaColumn->addWidget(formulaView, 1);
  formulaColumn->addWidget(progressBand);
  lists->addWidget(formulaGroup, 1);
}

void MainWindow::BuildStatusBar() {
  sourceBar_ = new RandomSourceBar(this);
  excludedFiles_ = new ExcludedFiles(sourceBar_);
  sourceBar_->addWidget(excludedFiles_, 1);  // half the room of the table's text
  AddAboutButton(sourceBar_, attributeFile_);
}

void MainWindow::AddShortcut(const QKeySequence& keys, CommandFunction command) {
  auto* shortcut = new QShortcut(keys, this);
  shortcut->setContext(Qt::WindowShortcut);
  connect(shortcut, &QShortcut::activated, this, [this, command] { RunCommand(command); });
}

void MainWindow::RunCommand(CommandFunction command) {
  if (busy_) return;
  try {
    (this->*command)();
  } catch (const std::exception& error) {
    ShowError(QString::fromUtf8(error.what()));
  } catch (...) {
    ShowError(QStringLiteral("未知错误。"));
  }
}

void MainWindow::ConnectCommand(QPushButton* button, CommandFunction command) {
  connect(button, &QPushButton::clicked, this, [this, command] { RunCommand(command); });
}

QAction* MainWindow::AddResultsMenuEntry(const QString& text, const QKeySequence& keys, CommandFunction command) {
  auto* action = new QAction(text, formulaView);
  action->setShortcut(keys);
  // The keys act while the results have the focus, not in the other lists.
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
  formulaView->addAction(action);
  return action;
}

void MainWindow::ShowNotice(QWidget* control, const QString& text) {
  QToolTip::showText(control->mapToGlobal(QPoint(0, control->height())), text, control);
}

void MainWindow::ShowError(const QString& message) {
  dialogs_->Error(this, QString::fromUtf8(kApplicationTitle), ErrorBoxText(message));
}

void MainWindow::ShowStatus(const QString& text) { sourceBar_->SetStatus(text); }

void MainWindow::RunWork(const std::function<void(WorkProgress&)>& work,
                         const std::function<void(const WorkProgress&)>& show) {
  BusyScope busy(*this);
  WorkProgress progress;
  work_ = &progress;
  const QString status = sourceBar_->Status();
  struct Finish {
    MainWindow& window;
    QString status;
    ~Finish() {
      window.work_ = nullptr;
      window.ShowStatus(status);  // the command says what came of it
    }
  } finish{*this, status};
  if (show) {
    RunInWorker(progress, work, show);
    return;
  }
  progressBar->setRange(0, 1000);
  progressBar->setValue(0);
  RunInWorker(progress, work, [this](const WorkProgress& shown) {
    progressBar->setValue(shown.PerMille());
    ShowStatus(shown.Text());
  });
}

void MainWindow::SetCommandsEnabled(bool enabled) {
  for (QWidget* control : std::initializer_list<QWidget*>{
           positionNamesEdit, attributeList, selectAllButton, clearButton, selectBySizeButton, itemList, generateButton,
           minLengthSpin, maxLengthSpin, countSpin, maxAdjustSpin, saveButton, saveGroupsButton, importButton})
    control->setEnabled(enabled);
  sourceBar_->SetChoiceEnabled(enabled);
  excludedFiles_->SetCommandsEnabled(enabled);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == attributeList->viewport()) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::RightButton) {
        RunCommand(&MainWindow::ComposeItems);
        return true;
      }
      if (type == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton) {
        RunCommand(&MainWindow::SelectAllAttributes);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (busy_) {
    // Stop the work first; the window closes once the command has finished.
    RequestStop();
    closePending_ = true;
    event->ignore();
    return;
  }
  bool mayClose = false;
  try {
    mayClose = MayDiscardUnsaved(QStringLiteral("关闭窗口"), false);
  } catch (const std::exception& error) {
    ShowError(QString::fromUtf8(error.what()));
  }
  if (!mayClose) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void MainWindow::ScaleToScreen(QSize screen) {
  const QSize size = ScaledWindowSize(QSize(kDesignedWidth, kDesignedHeight), screen);
  resize(size);
  QRect area(QPoint(0, 0), screen);
  if (QScreen* primary = QGuiApplication::primaryScreen()) area.moveTopLeft(primary->geometry().topLeft());
  move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

void MainWindow::LoadAttributeList() {
  attributeNames_ = ReadAttributeNames(attributeFile_);
  attributeList->clear();
  for (const std::string& name : attributeNames_) attributeList->addItem(QString::fromStdString(name));
  attributeCountPanel->setText(QString::number(attributeNames_.size()));
}

}  // namespace hc
