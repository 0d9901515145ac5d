// The generation run: the participating items, the settings, the excluded
// files and the run's progress in the window.
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <optional>
#include <set>

#include "base/convert.h"
#include "base/errors.h"
#include "elements/items.h"
#include "files/attribute_file.h"
#include "files/formula_line_reader.h"
#include "ui/excluded_files.h"
#include "ui/file_work.h"
#include "ui/main_window.h"
#include "ui/result_view.h"
#include "ui/spin_edit.h"
#include "ui/status_bar.h"
#include "ui/ui_paths.h"
#include "ui/window_rules.h"

namespace hc {

namespace {

// The value of a setting's spin edit. Unlike the spin edit's own reading,
// text that does not convert is refused, naming the field and the text.
// The message gives the range a setting can take, from `lowest`.
int32_t SettingValue(const SpinEdit& edit, const QString& field, int32_t lowest) {
  const QString text = edit.text();
  int32_t value = 0;
  if (text.trimmed().isEmpty())
    throw InputError(MainWindow::tr("%1没有填写，请输入一个整数。").arg(field).toStdString());
  if (!TryStrToInt(text.toStdString(), value))
    throw InputError(MainWindow::tr("%1中的“%2”不是有效的整数，请输入 %3 到 2147483647 之间、不带分隔符的整数。")
                         .arg(field, text, QString::number(lowest))
                         .toStdString());
  return value;
}

}  // namespace

// ---- Participating items ----------------------------------------------------

std::vector<bool> MainWindow::AttributeSelection() const {
  std::vector<bool> selected(static_cast<size_t>(attributeList_->count()));
  for (int i = 0; i < attributeList_->count(); ++i)
    selected[static_cast<size_t>(i)] = attributeList_->item(i)->isSelected();
  return selected;
}

void MainWindow::SetAttributeSelection(const std::vector<bool>& selected) {
  for (int i = 0; i < attributeList_->count() && static_cast<size_t>(i) < selected.size(); ++i)
    attributeList_->item(i)->setSelected(selected[static_cast<size_t>(i)]);
}

void MainWindow::ComposeItems() {
  if (ComposeItemsFromList()) WarnIfAttributeFileChanged(attributeList_);
}

bool MainWindow::ComposeItemsFromList() {
  const auto items = hc::ComposeItems(positionNamesEdit_->text().toStdString(), attributeNames_, AttributeSelection());
  if (!items) return false;
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(items->size()));
  for (const std::string& item : *items) texts << QString::fromStdString(item);
  itemList_->clear();
  itemList_->addItems(texts);
  itemCountPanel_->setText(QString::number(items->size()));
  return true;
}

// ---- The attribute file while the window is open ------------------------------

QString MainWindow::AttributeFileProblem(const AttributeFile& now, bool missing) const {
  const QString file = ShownPath(attributeFile_);
  if (missing && !attributeFileMissing_) return tr("属性文件 \"%1\" 已不存在（程序打开后被删除或移走了）。").arg(file);
  if (!missing && now.names != attributeNames_)
    return tr("属性文件 \"%1\" 已被改动，其中的属性与列表中的不同。").arg(file);
  return QString();
}

void MainWindow::WarnIfAttributeFileChanged(QWidget* control) {
  std::string missing;
  QString problem;
  try {
    const AttributeFile now = ReadAttributeFile(attributeFile_, &missing, AttributeRule());
    problem = AttributeFileProblem(now, !missing.empty());
  } catch (const std::exception& error) {
    problem = QString::fromUtf8(error.what());  // cannot be read now
  }
  if (!problem.isEmpty()) ShowNotice(control, problem + tr("参与项按列表中的属性组成；按“智”会重新读入属性文件。"));
}

void MainWindow::ReloadAttributeList(const AttributeFile& now) {
  std::set<std::string> selected;
  for (int i = 0; i < attributeList_->count(); ++i)
    if (attributeList_->item(i)->isSelected()) selected.insert(attributeNames_[static_cast<size_t>(i)]);
  attributeNames_ = now.names;
  attributeFileMissing_ = false;
  attributeList_->clear();
  for (const std::string& name : attributeNames_) {
    attributeList_->addItem(QString::fromStdString(name));
    if (selected.count(name)) attributeList_->item(attributeList_->count() - 1)->setSelected(true);
  }
  attributeCountPanel_->setText(QString::number(attributeNames_.size()));
}

void MainWindow::ReadAttributesAgain(ReadingChoice choice) {
  std::string missing;
  const AttributeFile file = ReadAttributeFile(attributeFile_, &missing, RuleFor(choice, codePage_));
  if (!missing.empty()) throw InputError(missing);
  attributeReading_ = choice;
  ReloadAttributeList(file);
  ShowNotice(attributeList_, tr("属性文件已按 %1 重新读入：%2 个属性。")
                                 .arg(ReadingChoiceText(choice, codePage_))
                                 .arg(attributeNames_.size()));
}

void MainWindow::SelectAllAttributes() { attributeList_->selectAll(); }

void MainWindow::SelectAllAndCompose() {
  SelectAllAttributes();
  ComposeItems();
}

void MainWindow::ClearSelectionAndItems() {
  attributeList_->clearSelection();
  itemList_->clear();
}

void MainWindow::SelectByAttributeSize() {
  QString range = QStringLiteral("12-12");
  if (!dialogs_->PromptValue(this, tr("属性范围设置"), tr("请输入设置属性范围："), range)) return;
  // The sizes as the file has them now. A file gone since the list was read
  // is said, and nothing changes; one that holds other attributes now is
  // read into the list again first, and that is said too.
  std::string missing;
  const AttributeFile file = ReadAttributeFile(attributeFile_, &missing, AttributeRule());
  const QString problem = AttributeFileProblem(file, !missing.empty());
  if (!missing.empty() && !problem.isEmpty())
    throw InputError((problem + tr("无法按大小选择属性，选择和参与项都没有改变。")).toStdString());
  QStringList notices;
  if (!problem.isEmpty()) {
    ReloadAttributeList(file);
    notices << tr("属性文件 \"%1\" 已被改动，属性列表已重新读入：%2 个属性。")
                   .arg(ShownPath(attributeFile_))
                   .arg(attributeNames_.size());
  }
  std::vector<bool> selected = AttributeSelection();
  try {
    hc::SelectByAttributeSize(range.toStdString(), attributeNames_, selected,
                              [&file](std::string_view name) { return file.SizeOf(name); });
  } catch (...) {
    SetAttributeSelection(selected);  // as far as it got
    throw;
  }
  SetAttributeSelection(selected);
  ComposeItemsFromList();  // the file has just been read
  if (std::find(selected.begin(), selected.end(), true) == selected.end())
    notices << tr("没有大小符合“%1”的属性，一个属性也没有选中。").arg(range);
  if (!notices.isEmpty()) ShowNotice(selectBySizeButton_, notices.join(QLatin1Char('\n')));
}

// ---- Generation run -------------------------------------------------------------

std::vector<std::string> MainWindow::ItemNames() const {
  std::vector<std::string> items;
  items.reserve(static_cast<size_t>(itemList_->count()));
  for (int i = 0; i < itemList_->count(); ++i) items.push_back(itemList_->item(i)->text().toStdString());
  return items;
}

void MainWindow::GenerateFromSettings() {
  if (static_cast<size_t>(itemList_->count()) < kMinimumItems) {
    ShowNotice(generateButton_,
               tr("公式生成参与项至少需要 %1 个，当前 %2 个。").arg(kMinimumItems).arg(itemList_->count()));
    return;
  }
  // Every setting is read before anything changes: a typo is refused and the
  // formulas on show stay.
  TGenerationSettings settings;
  settings.MinLength = SettingValue(*minLengthSpin_, tr("公式长设置的最短长度"), 1);
  settings.MaxLength = SettingValue(*maxLengthSpin_, tr("公式长设置的最长长度"), 1);
  settings.Count = SettingValue(*countSpin_, tr("生成条数"), 0);
  settings.MaxAdjust = SettingValue(*maxAdjustSpin_, tr("最大调节数"), 0);
  const std::vector<std::string> items = ItemNames();
  // Items of the same text, or holding "+", would make formulas that repeat
  // or cannot be read back: refused before anything changes.
  CheckItemNames(items);
  const ExcludedFormulas* excluded = nullptr;
  if (!LoadExcluded(items, excluded)) return;
  if (!ConfirmClockRun(PrepareRun(items, settings, excluded, &clock_))) return;
  if (!MayDiscardUnsaved(tr("公式生成"), true)) return;
  Generate(items, settings, excluded);
}

void MainWindow::Generate(const std::vector<std::string>& items, const TGenerationSettings& settings,
                          const ExcludedFormulas* excluded) {
  const bool uniform = statusBar_->Choice() == RandomChoice::Uniform;
  // A run over an imported table counts its lines in index form as formulas
  // made already, and may find no room for Count new ones ("…无法生成 10
  // 条"): the table, which the run replaces on every path, is put back then,
  // as an error leaves the list. An imported table is kept for its line
  // offsets only (a copy shares the file's bytes).
  std::optional<FormulaTable> kept;
  if (!FormulaTable_.IsGenerated() && !FormulaTable_.empty()) kept = FormulaTable_;
  struct Before {
    int64_t rows;
    QString runningCount, status;
    int progress, progressMin, progressMax;
    TableOrigin origin;
  } before{formulaView_->RowCount(), runningCountLabel_->text(), statusBar_->Status(), progressBar_->value(),
           progressBar_->minimum(),  progressBar_->maximum(),    statusBar_->Origin()};
  // While the run lasts the view shows no rows, the running count rises and
  // the progress bar moves in hundredths of Count.
  formulaView_->SetRowCount(0);
  runningCountLabel_->setText(QStringLiteral("0"));
  progressBar_->setValue(0);
  progressBar_->setRange(1, 100);
  bool stopped = false, restored = false;
  // On every path, an error included: the run has replaced the table, or the
  // table from before is back.
  struct ShowFinish {
    MainWindow& window;
    bool uniform;
    int32_t count;
    const bool& stopped;
    const bool& restored;
    const Before& before;
    ~ShowFinish() {
      const FormulaTable& table = window.FormulaTable_;
      if (restored) {
        window.formulaView_->SetRowCount(before.rows);
        window.runningCountLabel_->setText(before.runningCount);
        window.progressBar_->setRange(before.progressMin, before.progressMax);
        window.progressBar_->setValue(before.progress);
        window.statusBar_->SetOrigin(before.origin);
        window.ShowTable(before.status);
        return;
      }
      window.runningCountLabel_->setText(QString::number(table.size()));
      window.formulaView_->SetRowCount(static_cast<int64_t>(table.size()));
      // A stopped run's bar stays at the share it reached.
      window.progressBar_->setValue(stopped ? RunProgressPosition(table.size(), static_cast<uint64_t>(count)) : 100);
      window.unsaved_ = !table.empty();
      window.ShowTable(MainWindow::tr("共 %1 条公式（%2%3）")
                           .arg(Grouped(table.size()),
                                uniform ? MainWindow::tr("均匀随机源") : MainWindow::tr("时钟随机源"),
                                stopped ? MainWindow::tr("，已中止") : QString()));
    }
  } showFinish{*this, uniform, settings.Count, stopped, restored, before};
  statusBar_->SetOrigin(uniform ? TableOrigin::Uniform : TableOrigin::Clock);
  try {
    RunWork(
        [&](WorkProgress& progress) {
          progress.Begin(tr("正在生成公式"), WorkProgress::Unit::Formulas, 0);
          if (uniform)
            GenerateFormulas(items, settings, progress, uniform_, FormulaTable_, excluded);
          else
            GenerateFormulas(items, settings, progress, random_, FormulaTable_, excluded);
          stopped = progress.Cancelled();
        },
        [this](const WorkProgress& shown) {
          runningCountLabel_->setText(QString::number(shown.Done()));
          progressBar_->setValue(RunProgressPosition(shown.Done(), shown.Total()));
          ShowStatus(shown.Text());
        });
  } catch (...) {
    if (kept) {
      FormulaTable_ = std::move(*kept);
      restored = true;
    }
    throw;
  }
  // The imported table's bytes, let go away from the window's thread.
  if (kept) FreeInBackground(std::move(*kept));
}

void MainWindow::RequestStop() {
  // Does nothing while work_ is null, so a stop request outside a run is harmless.
  if (work_) work_->Cancel();
}

bool MainWindow::ConfirmClockRun(const std::string& warning) {
  if (statusBar_->Choice() != RandomChoice::Clock || warning.empty()) return true;
  const int choice = dialogs_->Choose(this, ApplicationTitle(),
                                      tr("%1。均匀随机源总能很快生成完。").arg(QString::fromStdString(warning)),
                                      {tr("改用均匀随机源"), tr("仍用时钟随机源"), tr("取消")});
  if (choice == 0) statusBar_->SetChoice(RandomChoice::Uniform);
  return choice == 0 || choice == 1;
}

// ---- Excluded files ---------------------------------------------------------------

std::vector<std::pair<int64_t, int64_t>> MainWindow::FileStamps(const std::vector<std::filesystem::path>& files) const {
  std::vector<std::pair<int64_t, int64_t>> stamps;
  for (const std::filesystem::path& file : files) {
    const QFileInfo info(QString::fromStdU16String(file.u16string()));
    stamps.emplace_back(info.size(), info.lastModified().toMSecsSinceEpoch());
  }
  return stamps;
}

std::optional<uint64_t> MainWindow::ReadExcludedFiles(const std::vector<std::filesystem::path>& files,
                                                      const std::vector<std::string>& items) {
  const auto stamps = FileStamps(files);
  std::optional<ExcludedFilesRead> read;
  FolderNotices notices;  // a save cut short finished, a zero byte, a file changed while read
  RunWork(
      [&](WorkProgress& progress) { read = ReadExcludedTables(files, items, excludedCache_.rule, progress, notices); });
  ShowInformation(notices);
  if (!read) return std::nullopt;
  const uint64_t formulas = read->formulas->Formulas();
  excludedCache_.items = items;
  excludedCache_.stamps = stamps;
  excludedCache_.formulas = std::move(read->formulas);
  return formulas;
}

bool MainWindow::LoadExcluded(const std::vector<std::string>& items, const ExcludedFormulas*& excluded) {
  excluded = nullptr;
  const std::vector<std::filesystem::path>& files = excludedFiles_->Files();
  if (files.empty()) return true;
  if (!excludedCache_.formulas || excludedCache_.items != items || excludedCache_.stamps != FileStamps(files)) {
    const std::optional<uint64_t> formulas = ReadExcludedFiles(files, items);
    if (!formulas) {
      ShowStatus(tr("已中止读取排除文件，没有生成公式"));
      return false;
    }
    excludedFiles_->SetFiles(files, *formulas);
  }
  excluded = excludedCache_.formulas.get();
  excludedFiles_->ShowUse(excluded->Used(), excluded->Skipped());
  return true;
}

void MainWindow::ChooseExcludedFiles() {
  const std::optional<OpenedFiles> chosen =
      dialogs_->OpenFiles(this, tr("选择不再重复其中公式的文件"), FormulaFilters(), lastFolder_, true);
  if (!chosen) return;
  std::vector<std::filesystem::path> files;
  for (const QString& name : chosen->files) files.push_back(PathOf(name));
  excludedCache_ = {};
  excludedCache_.rule = RuleFor(ChoiceOfFilter(chosen->filter), codePage_);
  const std::optional<uint64_t> formulas = ReadExcludedFiles(files, ItemNames());
  if (!formulas) {
    ShowStatus(tr("已中止读取排除文件，排除的文件没有改变"));
    return;
  }
  excludedFiles_->SetFiles(std::move(files), *formulas);
}

void MainWindow::ClearExcludedFiles() {
  excludedCache_ = {};
  excludedFiles_->Clear();
}

}  // namespace hc
