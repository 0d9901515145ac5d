#include "ui/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "ui/str_search/prompt_value.h"

namespace hc {

namespace {

std::optional<QString> ChosenFile(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
  return files.front();
}

}  // namespace

std::optional<QString> QtDialogs::SaveFileName(QWidget* parent, const QString& filter) {
  QFileDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("dlgSave1"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(filter);
  // An existing file is replaced without asking.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  return ChosenFile(dialog);
}

std::optional<QString> QtDialogs::OpenFileName(QWidget* parent, const QString& filter) {
  QFileDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("dlgOpen1"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(filter);
  return ChosenFile(dialog);
}

std::optional<QString> QtDialogs::FolderName(QWidget* parent, const QString& title) {
  QFileDialog dialog(parent, title);
  dialog.setObjectName(QStringLiteral("folder"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  return ChosenFile(dialog);
}

bool QtDialogs::PromptValue(const QString& caption, const QString& prompt, QString& value) {
  return hc::PromptValue(caption, prompt, value);
}

void QtDialogs::Information(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox::information(parent, caption, text);
}

void QtDialogs::Error(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox::critical(parent, caption, text);
}

}  // namespace hc
