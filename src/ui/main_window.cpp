#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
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
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include "base/convert.h"
#include "base/errors.h"
#include "elements/items.h"
#include "engine/formula_stats.h"
#include "files/formula_file.h"
#include "files/formula_line_reader.h"
#include "files/group_save.h"
#include "ui/about_dialog.h"
#include "ui/control_names.h"
#include "ui/excluded_files.h"
#include "ui/random_source_bar.h"
#include "ui/result_view.h"
#include "ui/spin_edit.h"
#include "ui/window_rules.h"

namespace hc {

namespace {

const QString kFormulaFilter = QStringLiteral("公式文本 (*.txt)");
const QString kNothingToSave = QStringLiteral("没有可保存的公式。");
constexpr std::chrono::milliseconds kEventInterval{15};

// The value of a setting's spin edit. Unlike the spin edit's own reading,
// text that does not convert is refused, naming the field and the text.
int32_t SettingValue(const SpinEdit& edit, const char* field) {
  const QString text = edit.text();
  int32_t value = 0;
  if (text.trimmed().isEmpty())
    throw InputError(std::string(field) + "没有填写，请输入一个整数。");
  if (!TryStrToInt(text.toStdString(), value))
    throw InputError(std::string(field) + "中的“" + text.toStdString() +
                     "”不是有效的整数，请输入 -2147483648 到 2147483647 之间、不带分隔符的整数。");
  return value;
}

std::filesystem::path PathOf(const QString& name) {
  const QByteArray utf8 = name.toUtf8();
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()),
                                             static_cast<size_t>(utf8.size())));
}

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

// Disables every command but stop while a run, an import or a group save is
// under way, and enables them again however it ends. A close asked for
// meanwhile happens once it is over.
class TForm1::BusyScope {
 public:
  explicit BusyScope(TForm1& form) : form_(form), focus_(QApplication::focusWidget()) {
    form_.busy_ = true;
    form_.SetCommandsEnabled(false);
  }
  ~BusyScope() {
    form_.busy_ = false;
    form_.SetCommandsEnabled(true);
    if (focus_ && focus_->isEnabled()) focus_->setFocus();
    if (form_.closePending_) {
      form_.closePending_ = false;
      QTimer::singleShot(0, &form_, &QWidget::close);
    }
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  TForm1& form_;
  QPointer<QWidget> focus_;
};

TForm1::TForm1(std::filesystem::path attributeFile, QWidget* parent)
    : QWidget(parent), attributeFile_(std::move(attributeFile)), dialogs_(std::make_unique<QtDialogs>()) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(kWindowCaption));
  setFont(ChineseFont(13));
  BuildControls();
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::SetDialogs(std::unique_ptr<Dialogs> dialogs) { dialogs_ = std::move(dialogs); }

void TForm1::BuildControls() {
  auto* outer = Column(this, 0);
  pnl1 = new QFrame(this);
  pnl1->setObjectName(QStringLiteral("pnl1"));
  pnl1->setFrameStyle(QFrame::NoFrame);
  outer->addWidget(pnl1);
  auto* bands = Column(pnl1, 0);

  // Position names.
  pnl2 = RaisedPanel(pnl1, "pnl2");
  pnl2->setFixedHeight(41);
  lbl1 = Label(pnl2, "lbl1", QStringLiteral("历史码位名"), 8, 17);
  edt1 = new QLineEdit(QString::fromUtf8(kDefaultPositions.data(), kDefaultPositions.size()), pnl2);
  edt1->setObjectName(QLatin1String(controls::kPositionNames));
  edt1->setGeometry(80, 15, 521, 21);
  bands->addWidget(pnl2);

  // Settings and commands.
  pnl4 = RaisedPanel(pnl1, "pnl4");
  pnl4->setFixedHeight(35);
  lbl2 = Label(pnl4, "lbl2", QStringLiteral("公式长设置"), 5, 11);
  c_1 = Spin(pnl4, controls::kMinLength, 10, QRect(73, 6, 46, 22));
  lbl3 = Label(pnl4, "lbl3", QStringLiteral("对"), 125, 11);
  c_2 = Spin(pnl4, controls::kMaxLength, 30, QRect(145, 6, 46, 22));
  lbl4 = Label(pnl4, "lbl4", QStringLiteral("生成条数"), 196, 11);
  edt3 = Spin(pnl4, controls::kCount, 1000, QRect(251, 7, 76, 22));
  btn1 = Button(pnl4, controls::kGenerate, QStringLiteral("公式生成"), QRect(330, 6, 55, 22));
  lbl5 = Label(pnl4, "lbl5", QStringLiteral("最大调节数"), 388, 11);
  edt4 = Spin(pnl4, controls::kMaxAdjust, 12, QRect(454, 8, 50, 22));
  btn2 = Button(pnl4, controls::kStop, QStringLiteral("中止"), QRect(505, 7, 32, 22));
  btn3 = Button(pnl4, controls::kSave, QStringLiteral("保存"), QRect(538, 7, 31, 22));
  btn8 = Button(pnl4, controls::kImport, QStringLiteral("导入"), QRect(570, 7, 31, 22));
  btn4 = Button(pnl4, controls::kGroupSave, QStringLiteral("分组保存"), QRect(602, 7, 57, 22));
  lbl6 = Label(pnl4, controls::kRunningCount, QString(), 662, 11);
  lbl6->resize(100, lbl6->fontMetrics().height());
  bands->addWidget(pnl4);

  // Lists.
  pnl3 = RaisedPanel(pnl1, "pnl3");
  bands->addWidget(pnl3, 1);
  auto* lists = new QHBoxLayout(pnl3);
  lists->setContentsMargins(1, 1, 1, 1);
  lists->setSpacing(0);

  grp1 = new QGroupBox(QStringLiteral("右键生成公式元素"), pnl3);
  grp1->setObjectName(QStringLiteral("grp1"));
  grp1->setFixedWidth(119);
  auto* grp1Column = Column(grp1, 2);
  pnl8 = RaisedPanel(grp1, "pnl8");
  pnl8->setFixedHeight(33);
  btn5 = Button(pnl8, controls::kSelectAll, QStringLiteral("全"), QRect(17, 6, 24, 22));
  btn6 = Button(pnl8, controls::kClearSelection, QStringLiteral("清"), QRect(44, 6, 24, 22));
  btn7 = Button(pnl8, controls::kSmartSelect, QStringLiteral("智"), QRect(71, 6, 24, 22));
  lst1 = List(grp1, controls::kAttributes, QAbstractItemView::ExtendedSelection);
  pnl5 = CaptionPanel(grp1, controls::kAttributeCount);
  pnl5->setFixedHeight(33);
  grp1Column->addWidget(pnl8);
  grp1Column->addWidget(lst1, 1);
  grp1Column->addWidget(pnl5);
  lists->addWidget(grp1);

  grp3 = new QGroupBox(QStringLiteral("公式生成参与项"), pnl3);
  grp3->setObjectName(QStringLiteral("grp3"));
  grp3->setFixedWidth(139);
  auto* grp3Column = Column(grp3, 2);
  lst2 = List(grp3, controls::kItems, QAbstractItemView::SingleSelection);
  pnl6 = CaptionPanel(grp3, controls::kItemCount);
  pnl6->setFixedHeight(33);
  grp3Column->addWidget(lst2, 1);
  grp3Column->addWidget(pnl6);
  lists->addWidget(grp3);

  grp4 = new QGroupBox(QStringLiteral("生成公式框"), pnl3);
  grp4->setObjectName(QStringLiteral("grp4"));
  auto* grp4Column = Column(grp4, 2);
  lv1 = new ResultView(grp4);
  lv1->setObjectName(QLatin1String(controls::kResults));
  lv1->SetRowSource([this](int64_t row, QString& serial, QString& formula) { lv1Data(row, serial, formula); });
  pnl7 = RaisedPanel(grp4, "pnl7");
  pnl7->setFixedHeight(16);
  auto* pnl7Fill = Column(pnl7, 1);
  pb1 = new QProgressBar(pnl7);
  pb1->setObjectName(QLatin1String(controls::kProgress));
  pb1->setRange(0, 100);
  pb1->setValue(0);
  pb1->setTextVisible(false);
  pnl7Fill->addWidget(pb1);
  // The right-click menu of the results: one line an entry.
  lv1->setContextMenuPolicy(Qt::ActionsContextMenu);
  AddResultsMenuEntry(QStringLiteral("复制"), QKeySequence::Copy, &TForm1::CopySelectedFormulas);
  AddResultsMenuEntry(QStringLiteral("统计…"), {}, &TForm1::ShowStatistics)->setObjectName("statisticsAction");
  grp4Column->addWidget(lv1, 1);
  grp4Column->addWidget(pnl7);
  lists->addWidget(grp4, 1);


  // The status bar along the bottom: its height comes from the lists area.
  sourceBar_ = new RandomSourceBar(this);
  excludedFiles_ = new ExcludedFiles(sourceBar_);
  sourceBar_->addWidget(excludedFiles_);
  AddAboutButton(sourceBar_, attributeFile_);
  connect(excludedFiles_->ChooseButton(), &QPushButton::clicked, this, [this] {
    if (busy_) return;
    Command([&] { ChooseExcludedFiles(); });
  });
  connect(excludedFiles_->ClearButton(), &QPushButton::clicked, this, [this] {
    if (!busy_) excludedFiles_->Clear();
  });
  outer->addWidget(sourceBar_);

  // Focus order: position names, lists, then the settings band.
  const QList<QWidget*> order = {edt1, lst1, btn5, btn6, btn7, lst2, lv1,  btn1,
                                 c_1,  c_2,  edt3, edt4, btn2, btn3, btn4, btn8};
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  edt1->setFocus(Qt::OtherFocusReason);

  connect(btn1, &QPushButton::clicked, this, &TForm1::btn1Click);
  connect(btn2, &QPushButton::clicked, this, &TForm1::btn2Click);
  connect(btn3, &QPushButton::clicked, this, &TForm1::btn3Click);
  connect(btn4, &QPushButton::clicked, this, &TForm1::btn4Click);
  connect(btn5, &QPushButton::clicked, this, &TForm1::btn5Click);
  connect(btn6, &QPushButton::clicked, this, &TForm1::btn6Click);
  connect(btn7, &QPushButton::clicked, this, &TForm1::btn7Click);
  connect(btn8, &QPushButton::clicked, this, &TForm1::btn8Click);
  // The right press composes without touching the selection, so the list never
  // sees it; the double click selects all.
  lst1->viewport()->installEventFilter(this);
}

template <class Body>
void TForm1::Command(Body&& body) {
  try {
    body();
  } catch (const std::exception& error) {
    ShowError(QString::fromUtf8(error.what()));
  } catch (...) {
    ShowError(QStringLiteral("未知错误。"));
  }
}

void TForm1::ShowNotice(QWidget* control, const QString& text) {
  QToolTip::showText(control->mapToGlobal(QPoint(0, control->height())), text, control);
}

void TForm1::ShowError(const QString& message) {
  dialogs_->Error(this, QString::fromUtf8(kApplicationTitle), ErrorBoxText(message));
}

void TForm1::SetCommandsEnabled(bool enabled) {
  for (QWidget* control : std::initializer_list<QWidget*>{edt1, lst1, btn5, btn6, btn7, lst2, btn1, c_1, c_2, edt3,
                                                          edt4, btn3, btn4, btn8, sourceBar_})
    control->setEnabled(enabled);
}

// ---- Handlers: each passes its command on ------------------------------------

void TForm1::FormCreate() {
  Command([&] {
    ScaleToScreen();
    LoadAttributeList();
  });
}

void TForm1::btn1Click() {
  if (busy_) return;
  Command([&] { GenerateFromSettings(); });
}

void TForm1::btn2Click() { RequestStop(); }

void TForm1::btn3Click() {
  if (busy_) return;
  Command([&] { SaveFormulas(); });
}

void TForm1::btn4Click() {
  if (busy_) return;
  Command([&] { SaveFormulaGroups(); });
}

void TForm1::btn5Click() {
  if (busy_) return;
  Command([&] {
    SelectAllAttributes();
    ComposeItems();
  });
}

void TForm1::btn6Click() {
  if (busy_) return;
  Command([&] { ClearSelectionAndItems(); });
}

void TForm1::btn7Click() {
  if (busy_) return;
  Command([&] { SelectByAttributeSize(); });
}

void TForm1::btn8Click() {
  if (busy_) return;
  Command([&] { ImportFormulas(); });
}

void TForm1::lst1MouseDown(Qt::MouseButton button) {
  if (busy_ || button != Qt::RightButton) return;
  Command([&] { ComposeItems(); });
}

void TForm1::lst1DblClick() {
  if (busy_) return;
  Command([&] { SelectAllAttributes(); });
}

void TForm1::lv1Data(int64_t row, QString& serial, QString& formula) {
  serial = QString::number(row + 1);
  if (row >= 0 && static_cast<size_t>(row) < FormulaTable_.size())
    formula = QString::fromStdString(FormulaTable_.Line(static_cast<size_t>(row)));
  else
    formula.clear();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lst1->viewport()) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::RightButton) {
        lst1MouseDown(Qt::RightButton);
        return true;
      }
      if (type == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton) {
        lst1DblClick();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (busy_) {
    // Stop the run first; the window closes once the command has finished.
    stopRequested_ = true;
    closePending_ = true;
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

// ---- Start-up -------------------------------------------------------------

void TForm1::ScaleToScreen() {
  QSize size(kDesignedWidth, kDesignedHeight);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    size = ScaledWindowSize(size, area.size());
    resize(size);
    move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
  } else {
    resize(size);
  }
}

void TForm1::LoadAttributeList() {
  attributeNames_ = ReadAttributeNames(attributeFile_);
  lst1->clear();
  for (const std::string& name : attributeNames_) lst1->addItem(QString::fromStdString(name));
  pnl5->setText(QString::number(attributeNames_.size()));
}

// ---- Participating items ----------------------------------------------------

std::vector<bool> TForm1::AttributeSelection() const {
  std::vector<bool> selected(static_cast<size_t>(lst1->count()));
  for (int i = 0; i < lst1->count(); ++i) selected[static_cast<size_t>(i)] = lst1->item(i)->isSelected();
  return selected;
}

void TForm1::SetAttributeSelection(const std::vector<bool>& selected) {
  for (int i = 0; i < lst1->count() && static_cast<size_t>(i) < selected.size(); ++i)
    lst1->item(i)->setSelected(selected[static_cast<size_t>(i)]);
}

void TForm1::ComposeItems() {
  const auto items = hc::ComposeItems(edt1->text().toStdString(), attributeNames_, AttributeSelection());
  if (!items) return;
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(items->size()));
  for (const std::string& item : *items) texts << QString::fromStdString(item);
  lst2->clear();
  lst2->addItems(texts);
  pnl6->setText(QString::number(items->size()));
}

void TForm1::SelectAllAttributes() { lst1->selectAll(); }

void TForm1::ClearSelectionAndItems() {
  lst1->clearSelection();
  lst2->clear();
}

void TForm1::SelectByAttributeSize() {
  QString range = QStringLiteral("12-12");
  if (!dialogs_->PromptValue(QStringLiteral("属性范围设置"), QStringLiteral("请输入设置属性范围："), range)) return;
  const AttributeFile file = ReadAttributeFile(attributeFile_);
  std::vector<bool> selected = AttributeSelection();
  try {
    hc::SelectByAttributeSize(range.toStdString(), attributeNames_, selected,
                              [&file](std::string_view name) { return file.SizeOf(name); });
  } catch (...) {
    SetAttributeSelection(selected);  // as far as it got
    throw;
  }
  SetAttributeSelection(selected);
  ComposeItems();
}

// ---- Generation run -------------------------------------------------------------

void TForm1::GenerateFromSettings() {
  if (static_cast<size_t>(lst2->count()) < kMinimumItems) {
    ShowNotice(btn1, QStringLiteral("公式生成参与项至少需要 %1 个，当前 %2 个。").arg(kMinimumItems).arg(lst2->count()));
    return;
  }
  // Every setting is read before anything changes: a typo is refused and the
  // formulas on show stay.
  TGenerationSettings settings;
  settings.MinLength = SettingValue(*c_1, "公式长设置的最短长度");
  settings.MaxLength = SettingValue(*c_2, "公式长设置的最长长度");
  settings.Count = SettingValue(*edt3, "生成条数");
  settings.MaxAdjust = SettingValue(*edt4, "最大调节数");
  std::vector<std::string> items;
  items.reserve(static_cast<size_t>(lst2->count()));
  for (int i = 0; i < lst2->count(); ++i) items.push_back(lst2->item(i)->text().toStdString());
  // Formulas of earlier files, read afresh, as row keys of these items.
  std::unique_ptr<ExcludedFormulas> excluded;
  if (!excludedFiles_->Files().empty()) {
    excluded = std::make_unique<ExcludedFormulas>(items);
    for (const std::filesystem::path& file : excludedFiles_->Files()) ReadExcludedFile(file, *excluded);
    excluded->Seal();
    excludedFiles_->ShowUse(excluded->Used(), excluded->Skipped());
  }
  const uint64_t excludedWithin = excluded ? excluded->DistinctWithin(settings.MinLength, settings.MaxLength) : 0;
  ValidateSettings(settings, items.size(), excludedWithin);
  if (!ConfirmClockRun(settings, items.size(), excludedWithin)) return;

  BusyScope busy(*this);
  runningCount_ = 0;
  eventCalls_ = 0;
  lastEvents_ = std::chrono::steady_clock::now();
  struct ShowFinalCount {
    TForm1& form;
    ~ShowFinalCount() { form.lbl6->setText(QString::number(form.runningCount_)); }
  } showFinalCount{*this};
  // From here the run replaces the table on every path.
  if (sourceBar_->Choice() == RandomChoice::Uniform) {
    sourceBar_->ShowOrigin(TableOrigin::Uniform);
    GenerateFormulas(items, settings, *this, uniform_, FormulaTable_, excluded.get());
  } else {
    sourceBar_->ShowOrigin(TableOrigin::Clock);
    GenerateFormulas(items, settings, *this, random_, FormulaTable_, excluded.get());
  }
}

void TForm1::RequestStop() { stopRequested_ = true; }

bool TForm1::ConfirmClockRun(const TGenerationSettings& settings, size_t itemCount, uint64_t excludedWithin) {
  if (sourceBar_->Choice() != RandomChoice::Clock) return true;
  const double share = ShareOfDistinctFormulas(settings, itemCount, excludedWithin);
  if (share < kClockWarningShare) return true;
  const int choice = dialogs_->Choose(
      this, QString::fromUtf8(kApplicationTitle),
      QStringLiteral("生成条数是全部可能公式的 %1 %，时钟随机源会抽到越来越多的重复公式，可能很久都生成不完。"
                     "均匀随机源总能很快生成完。")
          .arg(share * 100, 0, 'f', 1),
      {QStringLiteral("改用均匀随机源"), QStringLiteral("仍用时钟随机源"), QStringLiteral("取消")});
  if (choice == 0) sourceBar_->SetChoice(RandomChoice::Uniform);
  return choice == 0 || choice == 1;
}

void TForm1::ChooseExcludedFiles() {
  const std::optional<QStringList> chosen =
      dialogs_->OpenFileNames(this, QStringLiteral("选择不再重复其中公式的文件"), kFormulaFilter);
  if (!chosen) return;
  std::vector<std::filesystem::path> files;
  uint64_t formulas = 0;
  FormulaLine line;
  for (const QString& name : *chosen) {
    files.push_back(PathOf(name));
    ReadFormulaLines(files.back(), {{}, [&](std::string_view raw, SourceEncoding) {
                                      ParseFormulaLine(raw, line);
                                      formulas += line.error == FormulaLineError::None;
                                    }});
  }
  excludedFiles_->SetFiles(std::move(files), formulas);
}

void TForm1::ShowStatistics() {
  if (FormulaTable_.empty()) {
    ShowNotice(lv1, QStringLiteral("列表中没有公式可以统计。"));
    return;
  }
  dialogs_->Statistics(this, TableStatistics(FormulaTable_), RandomSourceBar::OriginText(sourceBar_->Origin()));
}


void TForm1::SetRowCount(int64_t rows) { lv1->SetRowCount(rows); }
void TForm1::SetProgressPosition(int position) { pb1->setValue(position); }
void TForm1::SetProgressMinimum(int minimum) { pb1->setMinimum(minimum); }
void TForm1::SetProgressMaximum(int maximum) { pb1->setMaximum(maximum); }
void TForm1::SetRunningCount(int64_t accepted) { runningCount_ = accepted; }

// Called after every candidate: lets the window breathe at most every 15 ms.
void TForm1::ProcessEvents() {
  // Reading the clock costs more than a candidate's bookkeeping: look at it
  // every 32nd call only (a candidate takes about a microsecond).
  if (++eventCalls_ % 32 != 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastEvents_ < kEventInterval) return;
  lastEvents_ = now;
  lbl6->setText(QString::number(runningCount_));
  QCoreApplication::processEvents();
}

// ---- The results' menu ---------------------------------------------------------

QAction* TForm1::AddResultsMenuEntry(const QString& text, const QKeySequence& keys, void (TForm1::*command)()) {
  auto* action = new QAction(text, lv1);
  action->setShortcut(keys);
  // The keys act while the results have the focus, not in the other lists.
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(action, &QAction::triggered, this, [this, command] {
    if (busy_) return;
    Command([&] { (this->*command)(); });
  });
  lv1->addAction(action);
  return action;
}

void TForm1::CopySelectedFormulas() {
  if (lv1->SelectedRow() < 0) return;
  QGuiApplication::clipboard()->setText(lv1->SelectedText());
}

// ---- Formula files ----------------------------------------------------------------

void TForm1::SaveFormulas() {
  if (FormulaTable_.empty()) {
    ShowNotice(btn3, kNothingToSave);
    return;
  }
  const std::optional<QString> chosen = dialogs_->SaveFileName(this, kFormulaFilter);
  if (!chosen) return;
  const std::string name = SaveFileName(chosen->toStdString());
  WriteFormulaFile(PathOf(QString::fromStdString(name)), FormulaTable_, FileEncoding::Gb18030);
  dialogs_->Information(this, QString::fromUtf8(kApplicationTitle), QStringLiteral("保存成功！"));
}

void TForm1::ImportFormulas() {
  const std::optional<QString> chosen = dialogs_->OpenFileName(this, kFormulaFilter);
  if (!chosen) return;
  BusyScope busy(*this);
  ImportedLines lines = ReadFormulaFile(PathOf(*chosen));
  const size_t count = lines.size();
  SetRowCount(0);
  FormulaTable_ = FormulaTable(std::move(lines));
  sourceBar_->ShowOrigin(TableOrigin::Imported);
  SetRowCount(static_cast<int64_t>(count));
  lv1->viewport()->update();
}

void TForm1::SaveFormulaGroups() {
  if (FormulaTable_.empty()) {
    ShowNotice(btn4, kNothingToSave);
    return;
  }
  const std::optional<QString> folder = dialogs_->FolderName(this, QStringLiteral("公式分组保存目录选择"));
  if (!folder) return;
  QString groupsText = QStringLiteral("5");
  if (!dialogs_->PromptValue(QStringLiteral("分组组数设置"), QStringLiteral("请输入设置组数："), groupsText)) return;
  const int32_t groups = ParseGroupCount(groupsText.toStdString(), FormulaTable_.size());
  BusyScope busy(*this);
  // A megabyte is written between two looks at the window.
  hc::SaveFormulaGroups(PathOf(*folder), FormulaTable_, groups, FileEncoding::Gb18030,
                        [](size_t, size_t) { QCoreApplication::processEvents(); });
  dialogs_->Information(this, QString::fromUtf8(kApplicationTitle), QStringLiteral("分组保存成功"));
}

}  // namespace hc
