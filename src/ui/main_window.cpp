// The main window's layout and its scaling, its start-up, its keyboard and
// screen-reader names, and the guard every command runs under. The run is in
// main_window_run.cpp, the file commands in main_window_files.cpp.
#include "ui/main_window.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "elements/items.h"
#include "files/attribute_file.h"
#include "ui/about_dialog.h"
#include "ui/control_names.h"
#include "ui/excluded_files.h"
#include "ui/focus_frame.h"
#include "ui/result_view.h"
#include "ui/spin_edit.h"
#include "ui/status_bar.h"
#include "ui/window_rules.h"

namespace hc {

namespace {

// The settings band's second row: its controls from 最大调节数 on (designed
// from kSecondRowStart), moved left to where the first row starts and down
// by a row.
constexpr int kSecondRowStart = 416;
constexpr int kSecondRowLeft = kSecondRowStart - 5;
constexpr int kSecondRowDown = 30;

// List rows 13 pixels high (scaled with the layout), or the font's height
// where it is taller. A name the list's width cuts short shows whole in a
// tooltip.
class RowHeightDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(rowHeight, option.fontMetrics.height()));
    return size;
  }
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event->type() != QEvent::ToolTip) return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    // The room the style leaves the text: the row less its margins.
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    if (option.fontMetrics.horizontalAdvance(text) <= option.rect.width() - margin) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
    }
    return true;
  }
  int rowHeight = 13;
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

QLabel* Label(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoDefault(false);
  return button;
}

SpinEdit* Spin(QWidget* parent, const char* name, int32_t value) {
  auto* spin = new SpinEdit(value, parent);
  spin->setObjectName(QLatin1String(name));
  return spin;
}

QListWidget* List(QWidget* parent, const char* name, QAbstractItemView::SelectionMode mode) {
  auto* list = new FocusFrameList(parent);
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

MainWindow::BusyScope::BusyScope(MainWindow& window) : window_(window) {
  window_.busy_ = true;
  window_.SetCommandsEnabled(false);
}

MainWindow::BusyScope::~BusyScope() {
  window_.busy_ = false;
  window_.SetCommandsEnabled(true);
  if (window_.closePending_) {
    window_.closePending_ = false;
    QTimer::singleShot(0, &window_, &QWidget::close);
  }
}

MainWindow::MainWindow(std::filesystem::path attributeFile, unsigned codePage, QWidget* parent)
    : QWidget(parent),
      attributeFile_(std::move(attributeFile)),
      codePage_(codePage),
      dialogs_(std::make_unique<QtDialogs>()) {
  setObjectName(QLatin1String(controls::kMainWindow));
  setWindowTitle(WindowCaption());
  setAcceptDrops(true);
  BuildControls();
  statusBar_->SetSaveEncoding(SaveEncodingFor(codePage_));
  try {
    const QScreen* screen = this->screen();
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
  mainPanel_ = new QFrame(this);
  mainPanel_->setObjectName(QLatin1String(controls::kMainPanel));
  mainPanel_->setFrameStyle(QFrame::NoFrame);
  outer->addWidget(mainPanel_);
  auto* bands = Column(mainPanel_, 0);

  positionNamesBand_ = RaisedPanel(mainPanel_, controls::kPositionNamesBand);
  Place(positionNamesBand_, Sizing::Height, {0, 0, 0, 41});
  positionNamesLabel_ = Label(positionNamesBand_, controls::kPositionNamesLabel, tr("历史码位名"));
  Place(positionNamesLabel_, Sizing::Position, {8, 17, 0, 0});
  positionNamesEdit_ = new QLineEdit(QString::fromStdString(DefaultPositions()), positionNamesBand_);
  positionNamesEdit_->setObjectName(QLatin1String(controls::kPositionNamesEdit));
  Place(positionNamesEdit_, Sizing::Geometry, {80, 15, 521, 21});
  bands->addWidget(positionNamesBand_);

  BuildSettingsBand();
  bands->addWidget(settingsBand_);
  BuildListsArea();
  bands->addWidget(listsArea_, 1);
  // The status bar along the bottom, below the lists area, which takes the
  // height the bands and the status bar leave.
  BuildStatusBar();
  outer->addWidget(statusBar_);

  // Focus order: position names, lists, the settings band, then the status
  // bar's controls.
  const QList<QWidget*> order = {positionNamesEdit_,
                                 attributeList_,
                                 selectAllButton_,
                                 clearButton_,
                                 selectBySizeButton_,
                                 itemList_,
                                 formulaView_,
                                 generateButton_,
                                 minLengthSpin_,
                                 maxLengthSpin_,
                                 countSpin_,
                                 maxAdjustSpin_,
                                 stopButton_,
                                 saveButton_,
                                 saveGroupsButton_,
                                 importButton_,
                                 statusBar_->ChoiceBox(),
                                 statusBar_->EncodingBox(),
                                 excludedFiles_->ChooseButton(),
                                 excludedFiles_->ClearButton(),
                                 aboutButton_};
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  positionNamesEdit_->setFocus(Qt::OtherFocusReason);
  NameForScreenReaders();

  ConnectCommand(generateButton_, &MainWindow::GenerateFromSettings);
  connect(stopButton_, &QPushButton::clicked, this, &MainWindow::RequestStop);
  ConnectCommand(saveButton_, &MainWindow::SaveFormulas);
  ConnectCommand(saveGroupsButton_, &MainWindow::SaveFormulaGroups);
  ConnectCommand(importButton_, &MainWindow::ImportFormulas);
  ConnectCommand(selectAllButton_, &MainWindow::SelectAllAndCompose);
  ConnectCommand(clearButton_, &MainWindow::ClearSelectionAndItems);
  ConnectCommand(selectBySizeButton_, &MainWindow::SelectByAttributeSize);
  ConnectCommand(excludedFiles_->ChooseButton(), &MainWindow::ChooseExcludedFiles);
  ConnectCommand(excludedFiles_->ClearButton(), &MainWindow::ClearExcludedFiles);
  // Keys for the commands; the buttons keep their captions.
  AddShortcut(QKeySequence(Qt::Key_F5), &MainWindow::GenerateFromSettings);
  AddShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &MainWindow::SaveFormulas);
  AddShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &MainWindow::SaveFormulaGroups);
  AddShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), &MainWindow::ImportFormulas);
  auto* stop = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(stop, &QShortcut::activated, this, &MainWindow::RequestStop);
  for (auto [button, keys] : {std::pair{generateButton_, "F5"},
                              {stopButton_, "Esc"},
                              {saveButton_, "Ctrl+S"},
                              {importButton_, "Ctrl+O"},
                              {saveGroupsButton_, "Ctrl+Shift+S"}})
    button->setToolTip(tr("%1（%2）").arg(button->text(), QLatin1String(keys)));
  // The right press composes without touching the selection, so the list never
  // sees it; the double click selects all. From the keyboard, Return composes
  // and the menu key or Shift+F10 opens the list's menu.
  attributeList_->viewport()->installEventFilter(this);
  attributeList_->installEventFilter(this);
  // A file dragged over an edit box is the window's to take, not a text to
  // type into the box.
  for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->installEventFilter(this);
}

void MainWindow::NameForScreenReaders() {
  // An input is read out by its label; the lists and the formulas by their group.
  positionNamesLabel_->setBuddy(positionNamesEdit_);
  countLabel_->setBuddy(countSpin_);
  maxAdjustLabel_->setBuddy(maxAdjustSpin_);
  // "公式长设置 … 对 …" labels two inputs: each is named for its own end.
  minLengthSpin_->setAccessibleName(tr("公式长设置的最短长度"));
  maxLengthSpin_->setAccessibleName(tr("公式长设置的最长长度"));
  attributeList_->setAccessibleName(attributeGroup_->title());
  itemList_->setAccessibleName(itemGroup_->title());
  formulaView_->setAccessibleName(formulaGroup_->title());
  progressBar_->setAccessibleName(tr("进度"));
  // The counters are read by their numbers; what they count is their description.
  runningCountLabel_->setAccessibleDescription(tr("已生成条数"));
  attributeCountPanel_->setAccessibleDescription(tr("属性个数"));
  itemCountPanel_->setAccessibleDescription(tr("参与项个数"));
}

void MainWindow::OpenAttributeMenu() {
  if (attributeMenu_->isVisible()) return;  // the system may ask for it twice
  QListWidgetItem* current = attributeList_->currentItem();
  const QPoint at = current ? attributeList_->visualItemRect(current).bottomLeft() : QPoint(0, 0);
  attributeMenu_->popup(attributeList_->viewport()->mapToGlobal(at));
  attributeMenu_->setActiveAction(attributeMenu_->actions().front());
}

void MainWindow::BuildSettingsBand() {
  settingsBand_ = RaisedPanel(mainPanel_, controls::kSettingsBand);
  Place(settingsBand_, Sizing::Height, {0, 0, 0, 35});
  // Left to right as designed. A label takes the size of its text at its
  // designed place, or the font's height where its width is designed (the
  // running count); a spin edit or a button its designed rectangle.
  // 生成条数 is wide enough for nine digits, and the running count for ten,
  // at every scale: the controls after it sit 28 pixels further right than
  // the classic layout has them.
  const std::pair<QWidget*, QRect> band[] = {
      {lengthLabel_ = Label(settingsBand_, controls::kLengthLabel, tr("公式长设置")), {5, 11, 0, 0}},
      {minLengthSpin_ = Spin(settingsBand_, controls::kMinLengthSpin, 10), {73, 6, 46, 22}},
      {lengthToLabel_ = Label(settingsBand_, controls::kLengthToLabel, tr("对")), {125, 11, 0, 0}},
      {maxLengthSpin_ = Spin(settingsBand_, controls::kMaxLengthSpin, 30), {145, 6, 46, 22}},
      {countLabel_ = Label(settingsBand_, controls::kCountLabel, tr("生成条数")), {196, 11, 0, 0}},
      {countSpin_ = Spin(settingsBand_, controls::kCountSpin, 1000), {251, 7, 104, 22}},
      {generateButton_ = Button(settingsBand_, controls::kGenerateButton, tr("公式生成")), {358, 6, 55, 22}},
      {maxAdjustLabel_ = Label(settingsBand_, controls::kMaxAdjustLabel, tr("最大调节数")), {416, 11, 0, 0}},
      {maxAdjustSpin_ = Spin(settingsBand_, controls::kMaxAdjustSpin, 12), {482, 8, 50, 22}},
      {stopButton_ = Button(settingsBand_, controls::kStopButton, tr("中止")), {533, 7, 32, 22}},
      {saveButton_ = Button(settingsBand_, controls::kSaveButton, tr("保存")), {566, 7, 31, 22}},
      {importButton_ = Button(settingsBand_, controls::kImportButton, tr("导入")), {598, 7, 31, 22}},
      {saveGroupsButton_ = Button(settingsBand_, controls::kSaveGroupsButton, tr("分组保存")), {630, 7, 57, 22}},
      {runningCountLabel_ = Label(settingsBand_, controls::kRunningCountLabel, QString()), {690, 11, 70, 0}},
  };
  for (const auto& [control, designed] : band) {
    const Sizing sizing = !qobject_cast<QLabel*>(control) ? Sizing::Geometry
                          : designed.width() > 0          ? Sizing::PositionAndWidth
                                                          : Sizing::Position;
    Place(control, sizing, designed);
    // From 最大调节数 on, the band's second row when the window is narrow.
    if (designed.left() >= kSecondRowStart) secondRow_.push_back(control);
  }
}

void MainWindow::BuildListsArea() {
  listsArea_ = RaisedPanel(mainPanel_, controls::kListsArea);
  auto* lists = new QHBoxLayout(listsArea_);
  lists->setContentsMargins(1, 1, 1, 1);
  lists->setSpacing(0);

  attributeGroup_ = new QGroupBox(tr("右键生成公式元素"), listsArea_);
  attributeGroup_->setObjectName(QLatin1String(controls::kAttributeGroup));
  Place(attributeGroup_, Sizing::Width, {0, 0, 119, 0});
  auto* attributeColumn = Column(attributeGroup_, 2);
  selectionBand_ = RaisedPanel(attributeGroup_, controls::kSelectionBand);
  Place(selectionBand_, Sizing::Height, {0, 0, 0, 33});
  selectAllButton_ = Button(selectionBand_, controls::kSelectAllButton, tr("全"));
  Place(selectAllButton_, Sizing::Geometry, {17, 6, 24, 22});
  clearButton_ = Button(selectionBand_, controls::kClearButton, tr("清"));
  Place(clearButton_, Sizing::Geometry, {44, 6, 24, 22});
  selectBySizeButton_ = Button(selectionBand_, controls::kSelectBySizeButton, tr("智"));
  Place(selectBySizeButton_, Sizing::Geometry, {71, 6, 24, 22});
  attributeList_ = List(attributeGroup_, controls::kAttributeList, QAbstractItemView::ExtendedSelection);
  attributeCountPanel_ = CaptionPanel(attributeGroup_, controls::kAttributeCountPanel);
  Place(attributeCountPanel_, Sizing::Height, {0, 0, 0, 33});
  // The list's menu, for the keyboard: its first entry composes as the right
  // press does.
  attributeMenu_ = new QMenu(this);
  attributeMenu_->setObjectName(QLatin1String(controls::kAttributeMenu));
  QAction* compose = attributeMenu_->addAction(tr("生成参与项"));
  compose->setObjectName(QLatin1String(controls::kComposeAction));
  connect(compose, &QAction::triggered, this, [this] { RunCommand(&MainWindow::ComposeItems); });
  connect(attributeMenu_->addAction(tr("全选")), &QAction::triggered, this,
          [this] { RunCommand(&MainWindow::SelectAllAttributes); });
  attributeColumn->addWidget(selectionBand_);
  attributeColumn->addWidget(attributeList_, 1);
  attributeColumn->addWidget(attributeCountPanel_);
  lists->addWidget(attributeGroup_);

  itemGroup_ = new QGroupBox(tr("公式生成参与项"), listsArea_);
  itemGroup_->setObjectName(QLatin1String(controls::kItemGroup));
  Place(itemGroup_, Sizing::Width, {0, 0, 139, 0});
  auto* itemColumn = Column(itemGroup_, 2);
  itemList_ = List(itemGroup_, controls::kItemList, QAbstractItemView::SingleSelection);
  itemCountPanel_ = CaptionPanel(itemGroup_, controls::kItemCountPanel);
  Place(itemCountPanel_, Sizing::Height, {0, 0, 0, 33});
  itemColumn->addWidget(itemList_, 1);
  itemColumn->addWidget(itemCountPanel_);
  lists->addWidget(itemGroup_);

  formulaGroup_ = new QGroupBox(tr("生成公式框"), listsArea_);
  formulaGroup_->setObjectName(QLatin1String(controls::kFormulaGroup));
  auto* formulaColumn = Column(formulaGroup_, 2);
  formulaView_ = new ResultView(formulaGroup_);
  formulaView_->setObjectName(QLatin1String(controls::kFormulaView));
  formulaView_->SetRowSource(
      [this](int64_t row, QString& serial, QString& formula) { FormulaRow(row, serial, formula); });
  progressBand_ = RaisedPanel(formulaGroup_, controls::kProgressBand);
  Place(progressBand_, Sizing::Height, {0, 0, 0, 16});
  auto* progressFill = Column(progressBand_, 1);
  progressBar_ = new QProgressBar(progressBand_);
  progressBar_->setObjectName(QLatin1String(controls::kProgressBar));
  progressBar_->setRange(0, 100);
  progressBar_->setValue(0);
  progressBar_->setTextVisible(false);
  // As narrow as its column: Windows' style would ask for 360 px, more than
  // the formula column has in a small window.
  progressBar_->setMinimumWidth(1);
  progressFill->addWidget(progressBar_);
  // The menu of the results (right click, the menu key, Shift+F10): one line an entry.
  AddResultsMenuEntry(tr("复制"), QKeySequence::Copy, &MainWindow::CopySelectedFormulas)
      ->setObjectName(QLatin1String(controls::kCopyAction));
  AddResultsMenuEntry(tr("全选"), QKeySequence::SelectAll, &MainWindow::SelectAllFormulas);
  AddResultsMenuEntry(tr("统计…"), {}, &MainWindow::ShowStatistics)
      ->setObjectName(QLatin1String(controls::kStatisticsAction));
  formulaColumn->addWidget(formulaView_, 1);
  formulaColumn->addWidget(progressBand_);
  lists->addWidget(formulaGroup_, 1);
}

void MainWindow::BuildStatusBar() {
  statusBar_ = new StatusBar(this);
  excludedFiles_ = new ExcludedFiles(statusBar_);
  // Beside the random source, so that its buttons stay where they are
  // whatever the texts after them say.
  statusBar_->AddControls(excludedFiles_);
  aboutButton_ =
      AddAboutButton(statusBar_, attributeFile_,
                     {codePage_, [this] { return attributeReading_; },
                      [this](ReadingChoice choice) { RunCommand([this, choice] { ReadAttributesAgain(choice); }); }});
}

void MainWindow::AddShortcut(const QKeySequence& keys, CommandFunction command) {
  auto* shortcut = new QShortcut(keys, this);
  shortcut->setContext(Qt::WindowShortcut);
  connect(shortcut, &QShortcut::activated, this, [this, command] { RunCommand(command); });
}

void MainWindow::RunCommand(CommandFunction command) {
  RunCommand([this, command] { (this->*command)(); });
}

void MainWindow::RunCommand(const std::function<void()>& command) {
  if (busy_) return;
  const QPointer<QWidget> origin = focusWidget();
  statusBar_->ClearNotice();  // the last command's; this one may say its own
  try {
    command();
  } catch (const std::exception& error) {
    ShowError(QString::fromUtf8(error.what()));
  } catch (...) {
    ShowError(tr("未知错误。"));
  }
  ReturnFocus(origin);
}

void MainWindow::ReturnFocus(QWidget* control) {
  // Given to a window that is not active yet (a dialog has just closed), the
  // focus is its when it is.
  if (control && control->isEnabled() && control->isVisible() && focusWidget() != control)
    control->setFocus(Qt::OtherFocusReason);
}

void MainWindow::ConnectCommand(QPushButton* button, CommandFunction command) {
  connect(button, &QPushButton::clicked, this, [this, command] { RunCommand(command); });
}

QAction* MainWindow::AddResultsMenuEntry(const QString& text, const QKeySequence& keys, CommandFunction command) {
  auto* action = new QAction(text, formulaView_);
  action->setShortcut(keys);
  // The keys act while the results have the focus, not in the other lists.
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
  formulaView_->addAction(action);
  return action;
}

void MainWindow::ShowNotice(QWidget* control, const QString& text) {
  statusBar_->ShowNotice(text);
  pendingNotice_ = {control, text};
  // After the command has given the focus back (any change of focus or of
  // the active window hides a tooltip); event() shows it once the window is
  // active again.
  if (isActiveWindow()) QTimer::singleShot(0, this, &MainWindow::ShowPendingNotice);
}

void MainWindow::ShowPendingNotice() {
  if (!pendingNotice_.control || !isActiveWindow()) return;
  QWidget* control = pendingNotice_.control;
  QToolTip::showText(control->mapToGlobal(QPoint(0, control->height())), pendingNotice_.text, control);
  pendingNotice_ = {};
}

void MainWindow::ShowError(const QString& message) { dialogs_->Error(this, ApplicationTitle(), ErrorBoxText(message)); }

void MainWindow::ShowInformation(const QStringList& lines) {
  if (!lines.isEmpty()) dialogs_->Information(this, ApplicationTitle(), lines.join(QLatin1Char('\n')));
}

void MainWindow::ShowStatus(const QString& text) { statusBar_->SetStatus(text); }

void MainWindow::RunWork(const std::function<void(WorkProgress&)>& work,
                         const std::function<void(const WorkProgress&)>& show) {
  BusyScope busy(*this);
  WorkProgress progress;
  work_ = &progress;
  const QString status = statusBar_->Status();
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
  progressBar_->setRange(0, 1000);
  progressBar_->setValue(0);
  RunInWorker(progress, work, [this](const WorkProgress& shown) {
    progressBar_->setValue(shown.PerMille());
    ShowStatus(shown.Text());
  });
}

void MainWindow::RunWorkIfLong(bool onWorker, const std::function<void(WorkProgress&)>& work) {
  if (onWorker) {
    RunWork(work);
    return;
  }
  WorkProgress progress;
  work(progress);
}

void MainWindow::SetCommandsEnabled(bool enabled) {
  for (QWidget* control :
       std::initializer_list<QWidget*>{positionNamesEdit_, attributeList_, selectAllButton_, clearButton_,
                                       selectBySizeButton_, itemList_, generateButton_, minLengthSpin_, maxLengthSpin_,
                                       countSpin_, maxAdjustSpin_, saveButton_, saveGroupsButton_, importButton_})
    control->setEnabled(enabled);
  statusBar_->SetChoiceEnabled(enabled);
  excludedFiles_->SetCommandsEnabled(enabled);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (qobject_cast<QLineEdit*>(watched) &&
      (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) &&
      static_cast<QDropEvent*>(event)->mimeData()->hasUrls()) {
    switch (type) {
      case QEvent::DragEnter:
        dragEnterEvent(static_cast<QDragEnterEvent*>(event));
        break;
      case QEvent::DragMove:
        dragMoveEvent(static_cast<QDragMoveEvent*>(event));
        break;
      default:
        dropEvent(static_cast<QDropEvent*>(event));
    }
    return true;
  }
  if ((watched == attributeList_ || watched == attributeList_->viewport()) && type == QEvent::ContextMenu) {
    // The right press has composed already; the keyboard's menu request opens the menu.
    if (static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Mouse) OpenAttributeMenu();
    return true;
  }
  if (watched == attributeList_ && type == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      RunCommand(&MainWindow::ComposeItems);
      return true;
    }
    if (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
      OpenAttributeMenu();
      return true;
    }
  }
  if (watched == attributeList_->viewport()) {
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
    mayClose = MayDiscardUnsaved(tr("关闭窗口"), false);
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
  const QScreen* on = this->screen();
  ScaleToScreen(screen, on ? DisplayTextScale(on->devicePixelRatio(), on->logicalDotsPerInch()) : 1.0);
}

void MainWindow::ScaleToScreen(QSize screen, double textScale) {
  textScale_ = textScale;
  outerSize_ = ScaledWindowSize(QSize(kDesignedWidth, kDesignedHeight), screen);
  screenArea_ = QRect(QPoint(0, 0), screen);
  if (QScreen* on = this->screen()) screenArea_.moveTopLeft(on->geometry().topLeft());
  FitToFrame();
}

// Runs first without a frame, with margins of 0, and again from event() once the frame is known.
// For an outer size of 800 by 600 and a frame of 8 left, right and below and 31 above, the client
// area is 784 by 561. The layout is scaled to that, so the window with its frame keeps the outer
// size.
void MainWindow::FitToFrame() {
  // The outer size is the frame's: the client area is what the frame leaves.
  const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  const QSize client = outerSize_ - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
  ScaleLayout(client);
  resize(client);
  // move() places a window's frame: the frame is centred.
  move(screenArea_.left() + (screenArea_.width() - outerSize_.width()) / 2,
       screenArea_.top() + (screenArea_.height() - outerSize_.height()) / 2);
}

bool MainWindow::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::WindowActivate && pendingNotice_.control)
    QTimer::singleShot(0, this, &MainWindow::ShowPendingNotice);
  // The frame is known once the system has made the window: on Windows when
  // it is shown; under X11 once a window manager has framed it, which the
  // move or resize that follows tells. The outer size is fitted to it once.
  if (!frameFitted_ && (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) && isVisible() &&
      windowHandle() && !windowHandle()->frameMargins().isNull()) {
    frameFitted_ = true;
    FitToFrame();
  }
  return QWidget::event(event);
}

namespace {

// The narrowest the parts of the window are designed to go: the formula
// list beside the two fixed lists, and the position names' edit box.
constexpr int kNarrowestFormulas = 130;
constexpr int kNarrowestNames = 120;

}  // namespace

void MainWindow::ScaleLayout(QSize client) {
  // The text as large as the display scaling asks for; where the window has
  // no room for every control whole at that size, the largest that has it,
  // down to the client area's own scale.
  const int smallest = ScaleForClientArea(client).fontPixels;
  for (int font = ScaledFontPixels(client, textScale_);; --font) {
    const LayoutRoom room = ApplyScale(ScaleWithFont(client, font));
    if (font > smallest && (room.narrowest > client.width() || room.lowestWrapped > client.height())) continue;
    // Never more than the window is given: where the wrapped band does not
    // fit the height, the band keeps one row and the window its width.
    if (room.lowestWrapped <= client.height())
      setMinimumSize(std::min(room.narrowest, client.width()), room.lowestWrapped);
    else
      setMinimumSize(client.width(), std::min(room.lowest, client.height()));
    FitToWidth(client.width());
    return;
  }
}

MainWindow::LayoutRoom MainWindow::ApplyScale(const LayoutScale& scale) {
  scale_ = scale;
  const auto x = [&scale](int v) { return static_cast<int>(std::lround(v * scale.x)); };
  const auto y = [&scale](int v) { return static_cast<int>(std::lround(v * scale.y)); };
  for (QListWidget* list : {attributeList_, itemList_})
    static_cast<RowHeightDelegate*>(list->itemDelegate())->rowHeight = y(13);
  // Every control without a font of its own takes the window's.
  setFont(ChineseFont(scale.fontPixels));
  // The layout's least size with the settings band on two rows, then on one.
  const auto leastSize = [this] {
    // Every group's least size anew, its title in the new font.
    for (QLayout* inner : findChildren<QLayout*>()) inner->invalidate();
    layout()->invalidate();
    return layout()->minimumSize();
  };
  wrapped_ = true;
  PlaceControls();
  const QSize leastWrapped = leastSize();
  wrapped_ = false;
  PlaceControls();
  const QSize least = leastSize();
  formulaView_->SetSerialWidth(x(50));

  // The least room at which every control is inside and whole: the settings
  // band's first row, or its second, or the names' label and a short edit
  // box, or the three lists, or the status bar's controls, whichever is
  // widest; the least height of the
  // bands (the settings band on two rows) and the lists.
  LayoutRoom room;
  room.narrowest = std::max({x(kSecondRowStart), x(kLayoutWidth - kSecondRowLeft), x(80 + kNarrowestNames + 8),
                             x(119 + 139 + kNarrowestFormulas) + 4, least.width(), statusBar_->WholeWidth()});
  room.lowestWrapped = leastWrapped.height();
  room.lowest = least.height();
  return room;
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitToWidth(event->size().width());
}

void MainWindow::FitToWidth(int width) {
  const auto x = [this](int v) { return static_cast<int>(std::lround(v * scale_.x)); };
  const bool wrap = width < x(kLayoutWidth);
  if (wrap != wrapped_) {
    wrapped_ = wrap;
    PlaceControls();
  }
  // The names' edit box ends where the designed one does, or short of the
  // window's edge.
  const QRect edit = positionNamesEdit_->geometry();
  positionNamesEdit_->resize(std::max(x(kNarrowestNames), std::min(x(80 + 521), width - x(8)) - edit.left()),
                             edit.height());
}

void MainWindow::PlaceControls() {
  const LayoutScale& scale = scale_;
  const auto x = [&scale](int v) { return static_cast<int>(std::lround(v * scale.x)); };
  const auto y = [&scale](int v) { return static_cast<int>(std::lround(v * scale.y)); };
  for (const Placed& placed : placed_) {
    QRect d = placed.designed;
    if (wrapped_ && std::find(secondRow_.begin(), secondRow_.end(), placed.widget) != secondRow_.end())
      d.translate(-kSecondRowLeft, kSecondRowDown);
    if (wrapped_ && placed.widget == settingsBand_) d.setHeight(d.height() + kSecondRowDown);
    switch (placed.sizing) {
      case Sizing::Geometry: {  // edges scaled, so neighbours never overlap by rounding
        int height = y(d.top() + d.height()) - y(d.top());
        // An edit box or a spin edit as tall as its style draws its text and
        // arrows in, whose frame may be a pixel or two more than the scale gives.
        if (qobject_cast<QLineEdit*>(placed.widget) || qobject_cast<QAbstractSpinBox*>(placed.widget))
          height = std::max(height, placed.widget->minimumSizeHint().height());
        placed.widget->setGeometry(x(d.left()), y(d.top()), x(d.left() + d.width()) - x(d.left()), height);
        break;
      }
      case Sizing::Position:
        placed.widget->move(x(d.left()), y(d.top()));
        placed.widget->adjustSize();
        break;
      case Sizing::PositionAndWidth:
        placed.widget->setGeometry(x(d.left()), y(d.top()), x(d.left() + d.width()) - x(d.left()),
                                   placed.widget->fontMetrics().height());
        break;
      case Sizing::Height:
        placed.widget->setFixedHeight(y(d.height()));
        break;
      case Sizing::Width:
        placed.widget->setFixedWidth(x(d.width()));
        break;
    }
  }
}

// Records the placement without moving anything. A widget placed after ScaleLayout has run keeps
// its old geometry until the next run, and it has to live as long as the window, since the pointer
// is used again then.
void MainWindow::Place(QWidget* widget, Sizing sizing, QRect designed) {
  placed_.push_back({widget, sizing, designed});
}

void MainWindow::LoadAttributeList() {
  std::string missing;
  ReloadAttributeList(ReadAttributeFile(attributeFile_, &missing, AttributeRule()));
  attributeFileMissing_ = !missing.empty();
}

}  // namespace hc
