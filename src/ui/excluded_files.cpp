/*
 * Shows a row of two buttons and a summary label, and holds the list of excluded files behind
 * them. That list is the shared state: SetFiles replaces it, Clear empties it, and the summary's
 * file count and the clear button's state follow from it. Clicks are not handled here; the buttons
 * are handed out for that.
 */
#include "ui/excluded_files.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/background_work.h"
#include "ui/control_names.h"
#include "ui/elided_label.h"

namespace hc {

ExcludedFiles::ExcludedFiles(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  choose_ = new QPushButton(tr("排除…"), this);
  choose_->setObjectName(QLatin1String(controls::kExcludeFiles));
  choose_->setToolTip(
      tr("选择以前生成的公式文件：下次生成时不再生成其中已有的公式（参与项相同即为重复，不论顺序和调节数）。"));
  clear_ = new QPushButton(tr("不排除"), this);
  clear_->setObjectName(QLatin1String(controls::kKeepNothingExcluded));
  summary_ = new ElidedLabel(this);
  summary_->setObjectName(QLatin1String(controls::kExcludedSummary));
  summary_->SetNote(tr("跳过的行：不是公式，或用到不参与这次生成的项（这样的公式不会与新公式重复）。"));
  FitButtons();
  layout->addWidget(choose_);
  layout->addWidget(clear_);
  layout->addWidget(summary_, 1);
  // Comes last because it uses clear_ and summary_; the note set above stays in the tooltip
  // through each later SetText.
  Clear();
}

// One font height is added as padding: a caption 40 pixels wide in a font 16 high gives 56. The
// width is fixed, so it must be set again when the font changes.
void ExcludedFiles::FitButtons() {
  // As wide as the caption: the style's wider default would crowd out the
  // texts of the status bar on a small screen.
  for (QPushButton* button : {choose_, clear_})
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + button->fontMetrics().height());
}

void ExcludedFiles::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitButtons();
}

void ExcludedFiles::SetFiles(std::vector<std::filesystem::path> files, uint64_t formulas) {
  files_ = std::move(files);
  clear_->setEnabled(true);
  summary_->SetText(tr("排除 %1 个文件，共 %2 条公式").arg(Grouped(files_.size()), Grouped(formulas)));
}

void ExcludedFiles::SetCommandsEnabled(bool enabled) {
  choose_->setEnabled(enabled);
  // Looks at the list again, so a command that ends with no files chosen leaves this button
  // disabled.
  clear_->setEnabled(enabled && !files_.empty());
}

void ExcludedFiles::Clear() {
  files_.clear();
  clear_->setEnabled(false);
  summary_->SetText(tr("不排除以前的公式"));
}

// Changes only the summary, replacing the formula count from SetFiles; the list stays for the next
// run.
void ExcludedFiles::ShowUse(uint64_t used, uint64_t skipped) {
  summary_->SetText(
      tr("排除 %1 个文件：用到 %2 行，跳过 %3 行").arg(Grouped(files_.size()), Grouped(used), Grouped(skipped)));
}

}  // namespace hc
