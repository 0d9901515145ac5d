// The file commands: save, group save, import, and the results' copy and
// statistics.
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "base/errors.h"
#include "base/utf8_path.h"
#include "engine/formula_stats.h"
#include "files/group_save.h"
#include "files/leftover_groups.h"
#include "files/read_formula_file.h"
#include "files/txt_file_name.h"
#include "files/windows_names.h"
#include "ui/copy_limit.h"
#include "ui/encoding_choice.h"
#include "ui/file_work.h"
#include "ui/main_window.h"
#include "ui/result_view.h"
#include "ui/status_bar.h"
#include "ui/ui_paths.h"
#include "ui/window_rules.h"

namespace hc {

namespace {

// From this many rows on, copying and statistics run on the worker thread.
constexpr size_t kWorkerRows = 100'000;

}  // namespace

void MainWindow::FormulaRow(int64_t row, QString& serial, QString& formula) const {
  serial = QString::number(row + 1);
  if (row >= 0 && static_cast<size_t>(row) < FormulaTable_.size())
    formula = QString::fromStdString(FormulaTable_.Line(static_cast<size_t>(row)));
  else
    formula.clear();
}

void MainWindow::ShowTable(const QString& status) {
  ShowStatus(status);
  formulaView_->RowsChanged();
  gbkChecked_ = false;  // other formulas, other characters
}

bool MainWindow::MayDiscardUnsaved(const QString& what, bool offerDontRemind) {
  if (!unsaved_ || FormulaTable_.empty()) return true;
  if (offerDontRemind && dontRemindOnGenerate_) return true;
  bool dontRemind = false;
  const UnsavedAnswer answer = dialogs_->AskUnsaved(
      this, tr("列表中的 %1 条公式还没有保存，%2会丢掉它们。\n要先保存吗？").arg(Grouped(FormulaTable_.size()), what),
      offerDontRemind ? &dontRemind : nullptr);
  if (answer == UnsavedAnswer::Cancel) return false;
  if (dontRemind) dontRemindOnGenerate_ = true;
  return answer == UnsavedAnswer::Discard || SaveToChosenFile();
}

// ---- Save, group save, import -----------------------------------------------------

void MainWindow::SaveFormulas() {
  if (FormulaTable_.empty()) {
    ShowNotice(saveButton_, tr("没有可保存的公式。"));
    return;
  }
  SaveToChosenFile();
}

bool MainWindow::SaveToChosenFile() {
  const QString proposed = lastFolder_.isEmpty() ? proposedName_ : QDir(lastFolder_).filePath(proposedName_);
  const std::optional<QString> chosen = dialogs_->SaveFileName(this, FormulaFilter(), proposed);
  if (!chosen) return false;
  const std::filesystem::path file = PathOf(QString::fromStdString(TxtFileName(chosen->toStdString())));
  CheckNameWindowsKeeps(file, NameOf::File);
  const std::optional<FileEncoding> encoding = EncodingToSave();
  bool saved = false;
  FolderNotices notices;
  if (encoding)
    RunWork(
        [&](WorkProgress& progress) { saved = SaveTableToFile(file, FormulaTable_, *encoding, progress, notices); });
  if (!saved) {
    ShowStatus(tr("已中止保存，%1 没有改变").arg(FileNameOf(file)));
    return false;
  }
  unsaved_ = false;
  RememberFile(file);
  ShowStatus(tr("已保存到 %1：%2 条").arg(FileNameOf(file), Grouped(FormulaTable_.size())));
  // What the folder needed first (a save cut short finished) follows the confirmation.
  notices.prepend(tr("保存成功！"));
  ShowInformation(notices);
  return true;
}

std::optional<FileEncoding> MainWindow::EncodingToSave() {
  const FileEncoding encoding = statusBar_->SaveEncoding();
  if (encoding != FileEncoding::Gb18030 || gbkChecked_) return encoding;
  // A generated table's characters are its items'; an imported one's, every
  // line's, read on the worker when there are many.
  std::vector<char32_t> lacking;
  bool cancelled = false;  // 中止 while they were read: the save is
  RunWorkIfLong(!FormulaTable_.IsGenerated() && FormulaTable_.size() >= kWorkerRows, [&](WorkProgress& progress) {
    lacking = CharactersGbkLacks(FormulaTable_, progress);
    cancelled = progress.Cancelled();
  });
  if (cancelled) return std::nullopt;
  if (lacking.empty()) {
    gbkChecked_ = true;
    return encoding;
  }
  const int choice = dialogs_->Choose(
      this, ApplicationTitle(),
      tr("公式中的 %1 不在 GBK 中：按 GB18030 保存，只认 GBK 的程序（如简体中文 Windows 的记事本）显示不出它们。"
         "按 UTF-8 保存，它们在哪里都能显示。")
          .arg(QString::fromStdString(QuotedCharacters(lacking))),
      {tr("改用 UTF-8"), tr("仍用 GB18030"), tr("取消")});
  if (choice == 0) {
    statusBar_->SetSaveEncoding(FileEncoding::Utf8);
    return FileEncoding::Utf8;
  }
  if (choice != 1) return std::nullopt;
  gbkChecked_ = true;  // said once for these formulas
  return encoding;
}

void MainWindow::RememberFile(const std::filesystem::path& file) {
  const QFileInfo info(QString::fromStdString(PathText(file)));
  lastFolder_ = QDir::toNativeSeparators(info.absolutePath());
  proposedName_ = info.fileName();
}

void MainWindow::RememberFolder(const std::filesystem::path& folder) {
  lastFolder_ = QDir::toNativeSeparators(QFileInfo(QString::fromStdString(PathText(folder))).absoluteFilePath());
}

void MainWindow::ImportFormulas() {
  if (!MayDiscardUnsaved(tr("导入"), false)) return;
  const std::optional<OpenedFiles> chosen = dialogs_->OpenFiles(this, QString(), FormulaFilters(), lastFolder_, false);
  if (!chosen) return;
  ImportFile(chosen->files.front(), RuleFor(ChoiceOfFilter(chosen->filter), codePage_));
}

void MainWindow::ImportFile(const QString& name, const ReadingRule& rule) {
  const std::filesystem::path file = PathOf(name);
  std::optional<ImportedLines> lines;
  FolderNotices notices;
  RunWork([&](WorkProgress& progress) { lines = ReadTableFile(file, rule, progress, notices); });
  ShowInformation(notices);
  if (!lines) {
    ShowStatus(tr("已中止导入，列表没有改变"));
    return;
  }
  const size_t count = lines->size();
  const std::optional<ZeroByte> zero = lines->zeroByte();
  const SourceEncoding encoding = lines->encoding();
  formulaView_->SetRowCount(0);
  FreeInBackground(std::exchange(FormulaTable_, FormulaTable(std::move(*lines))));
  unsaved_ = false;
  statusBar_->SetOrigin(TableOrigin::Imported);
  formulaView_->SetRowCount(static_cast<int64_t>(count));
  RememberFile(file);
  // The encoding it was read in: a list of garbage says to read it in another.
  ShowTable(tr("已导入 %1（%2）：%3 条").arg(FileNameOf(file), SourceEncodingText(encoding), Grouped(count)));
  // What follows a zero byte was not read: the user hears of it.
  if (zero) dialogs_->Information(this, ApplicationTitle(), QString::fromStdString(ZeroByteMessage(file, *zero)));
}

// ---- Files from outside: dropped on the window, named at start ---------------------

namespace {

bool IsAttributeFileName(const QString& file) {
  return QFileInfo(file).suffix().compare(QLatin1String("ini"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString MainWindow::DraggedFile(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile()) return QString();
  const QString file = data->urls().front().toLocalFile();
  const QString suffix = QFileInfo(file).suffix();
  if (suffix.compare(QLatin1String("txt"), Qt::CaseInsensitive) != 0 && !IsAttributeFileName(file)) return QString();
  return file;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  // A copy or nothing: a move would have the program the file came from
  // (Explorer) take it away.
  if (!busy_ && (event->possibleActions() & Qt::CopyAction) && !DraggedFile(event->mimeData()).isEmpty()) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QString file = DraggedFile(event->mimeData());
  if (busy_ || !(event->possibleActions() & Qt::CopyAction) || file.isEmpty()) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
  // Once the drop is over: the program the file came from waits until then,
  // and the import may ask and show boxes.
  QTimer::singleShot(0, this, [this, file] { RunCommand([this, file] { DroppedFile(file); }); });
}

void MainWindow::DroppedFile(const QString& file) {
  if (IsAttributeFileName(file)) {
    dialogs_->Information(
        this, ApplicationTitle(),
        tr("拖入或用本程序打开的属性文件不会被读入：程序读的总是 \"%1\"（“关于”里也写着）。要用 \"%2\" 中的属性，"
           "请把它复制成这个文件，再按“智”重新读入，或重新启动程序。")
            .arg(ShownPath(attributeFile_), QFileInfo(file).fileName()));
    return;
  }
  if (!MayDiscardUnsaved(tr("导入"), false)) return;
  ImportFile(QDir::toNativeSeparators(file), RuleFor(ReadingChoice::Automatic, codePage_));
}

void MainWindow::OpenStartFiles(const QStringList& files) {
  if (files.isEmpty()) return;
  QTimer::singleShot(0, this, [this, files] {
    RunCommand([this, files] {
      DroppedFile(files.front());
      if (files.size() > 1)
        ShowNotice(importButton_, tr("一次只导入一个文件：其余 %1 个文件没有导入。").arg(files.size() - 1));
    });
  });
}

void MainWindow::SaveFormulaGroups() {
  if (FormulaTable_.empty()) {
    ShowNotice(saveGroupsButton_, tr("没有可保存的公式。"));
    return;
  }
  const std::optional<QString> chosen = dialogs_->FolderName(this, tr("公式分组保存目录选择"), lastFolder_);
  if (!chosen) return;
  CheckNameWindowsKeeps(PathOf(*chosen), NameOf::Folder);
  QString groupsText = QStringLiteral("5");
  if (!dialogs_->PromptValue(this, tr("分组组数设置"), tr("请输入设置组数："), groupsText)) return;
  const int32_t groups = ParseGroupCount(groupsText.toStdString(), FormulaTable_.size());
  const std::filesystem::path folder = PathOf(*chosen);
  const std::optional<FileEncoding> encoding = EncodingToSave();
  bool saved = false;
  FolderNotices notices;
  if (encoding) {
    RunWork([&](WorkProgress& progress) {
      saved = SaveTableInGroups(folder, FormulaTable_, groups, *encoding, progress, notices);
    });
  }
  if (!saved) {
    ShowStatus(tr("已中止分组保存：没有改动任何文件"));
    return;
  }
  unsaved_ = false;
  RememberFolder(folder);
  // Older group files of higher numbers left in the folder are named whole in
  // the box, below its first line, and after the status; then what the save
  // found in the folder (a save cut short and finished, leftovers removed).
  const QString notice = QString::fromStdString(LeftoverGroupsNotice(folder, groups));
  const QString status =
      tr("已分组保存到 %1：%2 个文件，共 %3 条")
          .arg(FileNameOf(folder), Grouped(static_cast<uint64_t>(groups)), Grouped(FormulaTable_.size()));
  ShowStatus(notice.isEmpty() ? status : tr("%1。%2").arg(status, notice));
  if (!notice.isEmpty()) notices.prepend(notice);
  notices.prepend(tr("分组保存成功"));
  ShowInformation(notices);
}

// ---- The results' menu ------------------------------------------------------------

void MainWindow::ShowStatistics() {
  if (FormulaTable_.empty()) {
    ShowNotice(formulaView_, tr("列表中没有公式可以统计。"));
    return;
  }
  std::optional<FormulaStatistics> statistics;
  RunWorkIfLong(FormulaTable_.size() >= kWorkerRows, [&](WorkProgress& progress) {
    progress.Begin(tr("正在统计"), WorkProgress::Unit::Formulas, 0);
    statistics = TableStatistics(FormulaTable_, progress);
  });
  if (!statistics) {
    ShowStatus(tr("已中止统计"));
    return;
  }
  dialogs_->Statistics(this, *statistics, StatusBar::OriginText(statusBar_->Origin()));
}

void MainWindow::SelectAllFormulas() {
  if (formulaView_->RowCount() == 0) return;
  formulaView_->SelectRow(0);
  formulaView_->ExtendSelectionTo(formulaView_->RowCount() - 1);
}

void MainWindow::CopySelectedFormulas() {
  const auto [first, last] = formulaView_->SelectedRange();
  if (first < 0) return;
  const auto rows = static_cast<size_t>(last - first + 1);
  // The whole text or none: above the most a copy hands on it is refused
  // before any of it is made. The text is built once and handed to the
  // clipboard as it is: no second copy of millions of rows.
  std::optional<uint64_t> bytes;
  std::optional<QString> text;
  RunWorkIfLong(rows >= kWorkerRows, [&](WorkProgress& progress) {
    progress.Begin(tr("正在准备复制"), WorkProgress::Unit::Formulas, rows);
    bytes = CopiedBytes(FormulaTable_, static_cast<size_t>(first), rows, &progress);
    if (!bytes || !CopyRefusal(rows, *bytes).isEmpty()) return;
    progress.Begin(tr("正在复制"), WorkProgress::Unit::Formulas, rows);
    text = ClipboardText(FormulaTable_, static_cast<size_t>(first), rows, &progress);
  });
  if (bytes) {
    if (const QString refusal = CopyRefusal(rows, *bytes); !refusal.isEmpty()) throw InputError(refusal.toStdString());
  }
  if (rows >= kWorkerRows) ShowStatus(text ? tr("已复制 %1 条公式").arg(Grouped(rows)) : tr("已中止复制"));
  if (!text) return;
  auto* data = new QMimeData;
  data->setText(*text);
  QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace hc
