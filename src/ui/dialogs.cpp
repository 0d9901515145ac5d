#include "ui/dialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTreeView>
#include <algorithm>

#include "files/txt_file_name.h"
#include "files/windows_names.h"
#include "ui/control_names.h"
#include "ui/prompt/prompt_value.h"
#include "ui/statistics_dialog.h"
#include "ui/ui_paths.h"
#include "ui/window_rules.h"

namespace hc {

namespace {

// Qt's own captions of its file dialog, in Qt's catalogue (qtbase_zh_*.qm),
// not the program's: named, so that they are not taken into the program's.
constexpr const char* kQtSaveAs = "Save As";
constexpr const char* kQtOpen = "Open";
QString QtFileDialogText(const char* text) { return QCoreApplication::translate("QFileDialog", text); }

std::optional<QString> ChosenFile(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
  return files.front();
}

// Shows a message box in its parent window's font, at least as wide as its
// title needs beside the frame's icon and buttons (a window manager cuts a
// title the box is too narrow for: "衡…器"), and returns what exec() gives.
int ShowBox(QMessageBox& box, QWidget* parent) {
  TakeWindowFont(&box, parent);
  const QFontMetrics metrics(box.font());
  // Lines that end at a punctuation mark or a space, never inside a word:
  // as wide as the box lets its text be (half the screen, at most 500
  // pixels) less its icon and margins, so that it wraps them no further.
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    const QStyle* style = box.style();
    const int room = std::min(screen->availableGeometry().width() / 2, 500) -
                     style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box) -
                     style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &box) -
                     style->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, &box) -
                     2 * style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &box) - metrics.height();
    box.setTextFormat(Qt::PlainText);
    box.setText(WrapAtPunctuation(box.text(), metrics, std::max(room, 8 * metrics.height())));
  }
  // The window manager draws the title in the system's title font, not in
  // the window's (smaller on a small screen: "衡川…成器" at 800 × 600).
  int titleWidth = 0;
  for (const QFont& font : {box.font(), QFontDatabase::systemFont(QFontDatabase::TitleFont)}) {
    const QFontMetrics title(font);
    titleWidth = std::max(titleWidth, title.horizontalAdvance(box.windowTitle()) + 8 * title.height());
  }
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
  return box.exec();
}

// "公式.txt 已经存在。要替换它吗？": 是 replaces, 否 (the default) does not.
bool MayReplace(QWidget* parent, const QFileInfo& file) {
  QMessageBox box(QMessageBox::Warning, ApplicationTitle(),
                  QCoreApplication::translate("hc::Dialogs", "%1 已经存在。\n要替换它吗？").arg(file.fileName()),
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setObjectName(QLatin1String(controls::kReplaceQuestion));
  box.setDefaultButton(QMessageBox::No);
  return ShowBox(box, parent) == QMessageBox::Yes;
}

// Types shown in the folder picker's list in Chinese, as Explorer words them:
// Qt's own would read "File Folder" and "Drive" on Windows, which its
// translation misses.
class ChineseTypes final : public QFileIconProvider {
 public:
  QString type(const QFileInfo& info) const override {
    if (info.isRoot()) return QCoreApplication::translate("hc::Dialogs", "驱动器");
    if (info.isDir()) return QCoreApplication::translate("hc::Dialogs", "文件夹");
    const QString suffix = info.suffix();
    if (suffix.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
      return QCoreApplication::translate("hc::Dialogs", "文本文档");
    return suffix.isEmpty() ? QCoreApplication::translate("hc::Dialogs", "文件")
                            : QCoreApplication::translate("hc::Dialogs", "%1 文件").arg(suffix.toUpper());
  }
};

// Qt's own file dialog sizes the details' columns (size, type, date) for
// Latin samples ("128.88 GB", "mp3Folder") in the font it was made with; in
// the window's font the sizes, Chinese types and dates are wider and read
// "25…IB", "文…档". They take the width their contents need instead, and
// the names what is left. The system's own dialog has no such view: nothing
// to do.
void FitDetails(QFileDialog& dialog) {
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!view) return;
  view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column = 1; column < view->header()->count(); ++column)
    view->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

// The folder picker: files show beside the folders (old group files are
// seen), and a folder name typed in that does not exist yet is made, its
// parent being there, instead of being refused.
class FolderDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    const QStringList chosen = selectedFiles();
    if (!chosen.isEmpty() && !chosen.front().isEmpty()) {
      const QFileInfo folder(chosen.front());
      // Not one Windows keeps for a device: the window refuses it, with the rule.
      if (!folder.exists() && folder.dir().exists() &&
          !(kRefusesWindowsNames && WindowsNameProblem(PathOf(folder.fileName()), NameOf::Folder)))
        folder.dir().mkdir(folder.fileName());
    }
    QFileDialog::accept();
  }
};

}  // namespace

void TakeWindowFont(QWidget* dialog, const QWidget* parent) {
  if (parent) dialog->setFont(parent->window()->font());
}

std::optional<QString> QtDialogs::SaveFileName(QWidget* parent, const QString& filter, const QString& proposed) {
  // The system's own dialog where there is one. The name rule can only be
  // applied once it returns, so the question before replacing is asked then,
  // about the completed name, not by the dialog; answering no opens the
  // dialog again with that name.
  QString previous = proposed;
  for (;;) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QLatin1String(controls::kSaveDialog));
    TakeWindowFont(&dialog, parent);
    FitDetails(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog shows this caption unasked; the system's (GTK's) would
    // show none, and a screen reader would read a nameless dialog.
    dialog.setWindowTitle(QtFileDialogText(kQtSaveAs));
    dialog.setNameFilter(filter);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!previous.isEmpty()) {
      // A name alone: in the folder the dialog opens in (where the program started).
      const QFileInfo at(previous);
      if (at.path() != QLatin1String(".")) dialog.setDirectory(at.absolutePath());
      dialog.selectFile(at.fileName());
    }
    const std::optional<QString> chosen = ChosenFile(dialog);
    if (!chosen) return std::nullopt;
    const QString file = QString::fromStdString(hc::TxtFileName(chosen->toStdString()));
    // A device's name (NUL, on Windows) is not asked about: the save refuses it, saying why.
    if (kRefusesWindowsNames && WindowsNameProblem(PathOf(file), NameOf::File)) return file;
    const QFileInfo info(file);
    if (!info.exists() || info.isDir() || MayReplace(parent, info)) return file;
    previous = file;
  }
}

std::optional<OpenedFiles> QtDialogs::OpenFiles(QWidget* parent, const QString& title, const QStringList& filters,
                                                const QString& folder, bool several) {
  // Without a title, Qt's own caption (as for a save).
  QFileDialog dialog(parent, title.isEmpty() ? QtFileDialogText(kQtOpen) : title);
  dialog.setObjectName(QLatin1String(several ? controls::kExcludeDialog : controls::kOpenDialog));
  TakeWindowFont(&dialog, parent);
  FitDetails(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  QStringList files = dialog.selectedFiles();
  files.removeAll(QString());
  if (files.isEmpty()) return std::nullopt;
  return OpenedFiles{files, std::max<int>(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())))};
}

std::optional<QString> QtDialogs::FolderName(QWidget* parent, const QString& title, const QString& folder) {
  ChineseTypes types;  // outlives the dialog, which does not own it
  FolderDialog dialog(parent, title);
  dialog.setObjectName(QLatin1String(controls::kFolderDialog));
  TakeWindowFont(&dialog, parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::Directory);
  // Qt's own picker everywhere: the system's folder picker on Windows shows
  // no files.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  FitDetails(dialog);
  dialog.setIconProvider(&types);
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  return ChosenFile(dialog);
}

bool QtDialogs::PromptValue(QWidget* parent, const QString& caption, const QString& prompt, QString& value) {
  return hc::PromptValue(parent, caption, prompt, value);
}

void QtDialogs::Information(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, parent);
  box.setObjectName(QLatin1String(controls::kInformationBox));
  ShowBox(box, parent);
}

void QtDialogs::Error(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
  box.setObjectName(QLatin1String(controls::kErrorBox));
  ShowBox(box, parent);
}

int QtDialogs::Choose(QWidget* parent, const QString& caption, const QString& text, const QStringList& choices) {
  QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
  box.setObjectName(QLatin1String(controls::kChoiceQuestion));
  std::vector<QAbstractButton*> buttons;
  for (const QString& choice : choices) buttons.push_back(box.addButton(choice, QMessageBox::ActionRole));
  ShowBox(box, parent);
  for (size_t i = 0; i < buttons.size(); ++i)
    if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
  return -1;
}

UnsavedAnswer QtDialogs::AskUnsaved(QWidget* parent, const QString& text, bool* dontRemind) {
  QMessageBox box(QMessageBox::Question, ApplicationTitle(), text, QMessageBox::NoButton, parent);
  box.setObjectName(QLatin1String(controls::kUnsavedQuestion));
  QAbstractButton* save = box.addButton(QCoreApplication::translate("hc::Dialogs", "保存"), QMessageBox::AcceptRole);
  QAbstractButton* discard =
      box.addButton(QCoreApplication::translate("hc::Dialogs", "不保存"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QCoreApplication::translate("hc::Dialogs", "取消"), QMessageBox::RejectRole);
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  if (dontRemind) {
    auto* check = new QCheckBox(QCoreApplication::translate("hc::Dialogs", "不再提醒"), &box);
    check->setObjectName(QLatin1String(controls::kDontRemindBox));
    check->setToolTip(QCoreApplication::translate("hc::Dialogs", "到关闭窗口为止，公式生成不再询问。"));
    box.setCheckBox(check);
  }
  ShowBox(box, parent);
  if (dontRemind) *dontRemind = box.checkBox()->isChecked();
  if (box.clickedButton() == save) return UnsavedAnswer::Save;
  if (box.clickedButton() == discard) return UnsavedAnswer::Discard;
  return UnsavedAnswer::Cancel;
}

void QtDialogs::Statistics(QWidget* parent, const FormulaStatistics& statistics, const QString& origin) {
  StatisticsDialog dialog(statistics, origin, parent);
  dialog.exec();
}

}  // namespace hc
