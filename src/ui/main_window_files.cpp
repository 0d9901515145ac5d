// The file commands: save, group save, import, and the results' copy and
// statistics.
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>

#include "engine/formula_stats.h"
#include "files/formula_file.h"
#include "files/group_save.h"
#include "ui/main_window.h"
#include "ui/random_source_bar.h"
#include "ui/result_view.h"
#include "ui/ui_paths.h"
#include "ui/window_rules.h"

namespace hc {

namespace {

const QString kNothingToSave = QStringLiteral("没有可保存的公式。");

}  // namespace

void MainWindow::FormulaRow(int64_t row, QString& serial, QString& formula) const {
  serial = QString::number(row + 1);
  if (row >= 0 && static_cast<size_t>(row) < FormulaTable_.size())
    formula = QString::fromStdString(FormulaTable_.Line(static_cast<size_t>(row)));
  else
    formula.clear();
}

void MainWindow::ShowStatistics() {
  if (FormulaTable_.empty()) {
    ShowNotice(formulaView, QStringLiteral("列表中没有公式可以统计。"));
    return;
  }
  dialogs_->Statistics(this, TableStatistics(FormulaTable_), RandomSourceBar::OriginText(sourceBar_->Origin()));
}


void MainWindow::CopySelectedFormulas() {
  if (formulaView->SelectedRow() < 0) return;
  QGuiApplication::clipboard()->setText(formulaView->SelectedText());
}

void MainWindow::SaveFormulas() {
  if (FormulaTable_.empty()) {
    ShowNotice(saveButton, kNothingToSave);
    return;
  }
  const std::optional<QString> chosen = dialogs_->SaveFileName(this, kFormulaFilter);
  if (!chosen) return;
  const std::string name = SaveFileName(chosen->toStdString());
  WriteFormulaFile(PathOf(QString::fromStdString(name)), FormulaTable_, FileEncoding::Gb18030);
  dialogs_->Information(this, QString::fromUtf8(kApplicationTitle), QStringLiteral("保存成功！"));
}

void MainWindow::ImportFormulas() {
  const std::optional<QString> chosen = dialogs_->OpenFileName(this, kFormulaFilter);
  if (!chosen) return;
  BusyScope busy(*this);
  ImportedLines lines = ReadFormulaFile(PathOf(*chosen));
  const size_t count = lines.size();
  SetRowCount(0);
  FormulaTable_ = FormulaTable(std::move(lines));
  sourceBar_->ShowOrigin(TableOrigin::Imported);
  SetRowCount(static_cast<int64_t>(count));
  formulaView->viewport()->update();
}

void MainWindow::SaveFormulaGroups() {
  if (FormulaTable_.empty()) {
    ShowNotice(saveGroupsButton, kNothingToSave);
    return;
  }
  const std::optional<QString> folder = dialogs_->FolderName(this, QStringLiteral("公式分组保存目录选择"));
  if (!folder) return;
  QString groupsText = QStringLiteral("5");
  if (!dialogs_->PromptValue(QStringLiteral("分组组数设置"), QStringLiteral("请输入设置组数："), groupsText)) return;
  const int32_t groups = ParseGroupCount(groupsText.toStdString(), FormulaTable_.size());
  BusyScope busy(*this);
  // A file is written between two looks at the window: few enough to look every time.
  hc::SaveFormulaGroups(PathOf(*folder), FormulaTable_, groups, FileEncoding::Gb18030,
                        [](int32_t) { QCoreApplication::processEvents(); });
  dialogs_->Information(this, QString::fromUtf8(kApplicationTitle), QStringLiteral("分组保存成功"));
}

}  // namespace hc
