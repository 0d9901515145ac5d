// The real dialogs of the window: the save dialog in Chinese, where it opens
// and the name it proposes, the question before it replaces a file, the open
// dialog's filters, the folder picker in Chinese.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <functional>

#include "support/temp_dir.h"
#include "ui/dialogs.h"
#include "ui/translation.h"
#include "ui/when_modal.h"
#include "ui/window_rules.h"

namespace hc {
namespace {

using test::WhenModal;

QAbstractButton* ButtonOfRole(QFileDialog& dialog, QDialogButtonBox::ButtonRole role) {
  for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons())
    if (dialog.findChild<QDialogButtonBox*>()->buttonRole(button) == role) return button;
  return nullptr;
}

// Types `name` into the save dialog opened in `folder`, presses Enter and
// answers the question before replacing with `replace`; a dialog opened
// again after no is cancelled. Records what the dialog and the question said.
struct SaveDialogScript {
  SaveDialogScript(QString folder, QString name, QMessageBox::StandardButton replace)
      : folder(std::move(folder)), name(std::move(name)), replace(replace) {}
  QString folder, name;
  QMessageBox::StandardButton replace;
  QString acceptText, cancelText, question, yesText, noText, nameOfferedAgain;
  QString openedIn, nameOffered;  // where the dialog opened, with what name
  bool questionAsked = false;

  void Run() {
    WhenModal<QFileDialog>([this](QFileDialog& dialog) {
      openedIn = dialog.directory().absolutePath();
      nameOffered = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
      acceptText = ButtonOfRole(dialog, QDialogButtonBox::AcceptRole)->text();
      cancelText = ButtonOfRole(dialog, QDialogButtonBox::RejectRole)->text();
      dialog.setDirectory(folder);
      auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      edit->setFocus();
      edit->setText(name);
      WhenModal<QMessageBox>([this](QMessageBox& box) {
        questionAsked = true;
        question = box.text();
        yesText = box.button(QMessageBox::Yes)->text();
        noText = box.button(QMessageBox::No)->text();
        if (replace == QMessageBox::No)
          WhenModal<QFileDialog>([this](QFileDialog& again) {
            nameOfferedAgain = again.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            again.reject();
          });
        QTest::mouseClick(box.button(replace), Qt::LeftButton);
      });
      QTest::keyClick(edit, Qt::Key_Return);
    });
  }
};

TEST(SaveDialog, ReadsInChineseAndAsksBeforeReplacingTheCompletedName) {
  test::TempDir dir;
  test::WriteBytes(dir / "公式.txt", "old\r\n");
  const QString folder = QString::fromStdU16String(dir.path().u16string());
  QtDialogs dialogs;

  // "公式" is saved as 公式.txt, which exists: the question names it; no
  // keeps the file and opens the dialog again with that name.
  SaveDialogScript no{folder, QStringLiteral("公式"), QMessageBox::No};
  no.Run();
  EXPECT_EQ(dialogs.SaveFileName(nullptr, QStringLiteral("公式文本 (*.txt)"), QStringLiteral("公式.txt")),
            std::nullopt);
  EXPECT_EQ(no.nameOffered, QStringLiteral("公式.txt"));
  EXPECT_TRUE(no.acceptText.contains(QStringLiteral("保存")))
      << no.acceptText.toStdString() << " (is qt6-translations-l10n installed?)";
  EXPECT_TRUE(no.cancelText.contains(QStringLiteral("取消"))) << no.cancelText.toStdString();
  ASSERT_TRUE(no.questionAsked);
  EXPECT_EQ(no.question, QStringLiteral("公式.txt 已经存在。\n要替换它吗？"));
  EXPECT_TRUE(no.yesText.contains(QStringLiteral("是"))) << no.yesText.toStdString();
  EXPECT_TRUE(no.noText.contains(QStringLiteral("否"))) << no.noText.toStdString();
  EXPECT_EQ(no.nameOfferedAgain, QStringLiteral("公式.txt"));
  EXPECT_EQ(test::ReadBytes(dir / "公式.txt"), "old\r\n");

  // Yes chooses the existing file. Proposed in a folder, the dialog opens
  // there with the name.
  SaveDialogScript yes{folder, QStringLiteral("公式"), QMessageBox::Yes};
  yes.Run();
  const std::optional<QString> chosen =
      dialogs.SaveFileName(nullptr, QStringLiteral("公式文本 (*.txt)"), folder + QStringLiteral("/导入的.txt"));
  EXPECT_EQ(QDir(yes.openedIn), QDir(folder));
  EXPECT_EQ(yes.nameOffered, QStringLiteral("导入的.txt"));
  EXPECT_TRUE(yes.questionAsked);
  // Qt writes "/" between the folders on Windows too.
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(QDir::fromNativeSeparators(*chosen),
            QDir::fromNativeSeparators(QString::fromStdU16String((dir / "公式.txt").u16string())));
}

// The folder picker shows the files in the folder (old group files are seen)
// and makes a folder whose name is typed in. Every text of it reads in
// Chinese: its labels, buttons and their tips (Qt's translation), the list's
// headings, and the types of a folder and of files, which Qt's translation
// misses on Windows ("File Folder").
TEST(FolderDialog, ShowsTheFilesInChineseAndMakesATypedFolder) {
  test::TempDir dir;
  test::WriteBytes(dir / "组4.txt", "old\r\n");
  test::WriteBytes(dir / "属性.ini", "[甲]\r\n");
  std::filesystem::create_directory(dir / "组");
  const QString folder = QString::fromStdU16String(dir.path().u16string());
  QStringList shown, types, texts;
  WhenModal<QFileDialog>([&](QFileDialog& dialog) {
    dialog.setDirectory(folder);
    auto* model =
        qobject_cast<QFileSystemModel*>(dialog.findChild<QAbstractItemModel*>(QStringLiteral("qt_filesystem_model")));
    ASSERT_NE(model, nullptr);
    // The folder is listed in the background, slowly on a loaded machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(model->index(folder)) >= 3; }, 20000));
    for (QLabel* label : dialog.findChildren<QLabel*>())
      if (label->isVisible()) texts << label->text();
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
      if (button->isVisible()) texts << button->text() << button->toolTip();
    for (int column = 0; column < model->columnCount(); ++column)
      texts << model->headerData(column, Qt::Horizontal).toString();
    const QModelIndex root = model->index(folder);
    for (int row = 0; row < model->rowCount(root); ++row) {
      shown << model->index(row, 0, root).data().toString();
      types << model->index(row, 2, root).data().toString();
    }
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    edit->setFocus();
    edit->setText(QStringLiteral("新分组"));
    QTest::keyClick(edit, Qt::Key_Return);
  });
  QtDialogs dialogs;
  const std::optional<QString> chosen = dialogs.FolderName(nullptr, QStringLiteral("公式分组保存目录选择"), folder);
  EXPECT_TRUE(shown.contains(QStringLiteral("组4.txt"))) << shown.join(',').toStdString();
  types.sort();
  EXPECT_EQ(types, (QStringList{QStringLiteral("INI 文件"), QStringLiteral("文件夹"), QStringLiteral("文本文档")}))
      << types.join(',').toStdString();
  for (QString text : texts) {
    const QString whole = text;
    text.remove(QRegularExpression(QStringLiteral("\\(&\\w\\)|&")));  // shortcut letters
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")))) << whole.toStdString();
  }
  ASSERT_TRUE(chosen.has_value());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "新分组"));
  EXPECT_EQ(QDir::fromNativeSeparators(*chosen),
            QDir::fromNativeSeparators(QString::fromStdU16String((dir / "新分组").u16string())));
}

// In the window's font (13 px at 1280 × 1024) the details' sizes, types
// and dates are whole ("25…IB", "文…档", "2027/…13:24" otherwise: Qt sizes
// those columns for Latin samples).
TEST(FolderDialog, ShowsSizesTypesAndDatesWhole) {
  test::TempDir dir;
  test::WriteBytes(dir / "公式.txt", "");
  std::filesystem::resize_file(dir / "公式.txt", 267648270);  // sparse: "255.25 MiB"
  std::filesystem::create_directory(dir / "组");
  const QString folder = QString::fromStdU16String(dir.path().u16string());
  QWidget window;
  window.setFont(ChineseFont(13));
  QStringList cut;
  WhenModal<QFileDialog>([&](QFileDialog& dialog) {
    auto* model =
        qobject_cast<QFileSystemModel*>(dialog.findChild<QAbstractItemModel*>(QStringLiteral("qt_filesystem_model")));
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(model->index(folder)) >= 2; }, 20000));
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    QTest::qWait(50);  // the view takes in the rows
    // What a cell needs: its text and the margins either side (as the style draws them).
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const QModelIndex root = model->index(folder);
    for (int row = 0; row < model->rowCount(root); ++row)
      for (int column = 1; column < model->columnCount(); ++column) {
        const QString text = model->index(row, column, root).data().toString();
        if (view->header()->sectionSize(column) < view->fontMetrics().horizontalAdvance(text) + margins) cut << text;
      }
    dialog.reject();
  });
  QtDialogs().FolderName(&window, QStringLiteral("公式分组保存目录选择"), folder);
  EXPECT_TRUE(cut.isEmpty()) << cut.join(',').toStdString();
}

// The open dialog opens in the folder it is given and offers the filters,
// the first chosen; the file comes back with the filter it was chosen under
// (the encoding the user says it is in).
TEST(OpenDialog, OpensInTheFolderAndTellsTheFilterChosen) {
  test::TempDir dir;
  test::WriteBytes(dir / "繁體.txt", "a+1\r\n");
  const QString folder = QString::fromStdU16String(dir.path().u16string());
  const QStringList filters = {QStringLiteral("公式文本 (*.txt)"), QStringLiteral("公式文本，按 Big5 读 (*.txt)")};
  QString openedIn, offeredFirst;
  QStringList offered;
  WhenModal<QFileDialog>([&](QFileDialog& dialog) {
    openedIn = dialog.directory().absolutePath();
    offered = dialog.nameFilters();
    offeredFirst = dialog.selectedNameFilter();
    dialog.selectNameFilter(filters[1]);
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    edit->setFocus();
    edit->setText(QStringLiteral("繁體.txt"));
    QTest::keyClick(edit, Qt::Key_Return);
  });
  QtDialogs dialogs;
  const std::optional<OpenedFiles> opened = dialogs.OpenFiles(nullptr, QString(), filters, folder, false);
  EXPECT_EQ(QDir(openedIn), QDir(folder));
  EXPECT_EQ(offered, filters);
  EXPECT_EQ(offeredFirst, filters[0]);
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(opened->filter, 1);
  ASSERT_EQ(opened->files.size(), 1);
  EXPECT_EQ(QFileInfo(opened->files.front()).fileName(), QStringLiteral("繁體.txt"));
}

// The unsaved question: 保存 / 不保存 / 取消, and "不再提醒" only where asked for.
TEST(UnsavedQuestion, OffersSaveDiscardCancelAndTheBox) {
  QtDialogs dialogs;
  struct Case {
    const char* press;
    bool box, tick;
    UnsavedAnswer answer;
  } cases[] = {{"保存", false, false, UnsavedAnswer::Save},
               {"不保存", true, true, UnsavedAnswer::Discard},
               {"取消", true, false, UnsavedAnswer::Cancel}};
  for (const Case& c : cases) {
    bool hadBox = false;
    QString caption;
    WhenModal<QMessageBox>([&](QMessageBox& box) {
      caption = box.windowTitle();
      hadBox = box.checkBox() != nullptr;
      if (hadBox) {
        EXPECT_EQ(box.checkBox()->text(), QStringLiteral("不再提醒"));
        box.checkBox()->setChecked(c.tick);
      }
      for (QAbstractButton* button : box.buttons())
        if (button->text() == QString::fromUtf8(c.press)) QTest::mouseClick(button, Qt::LeftButton);
    });
    bool dontRemind = !c.tick;
    EXPECT_EQ(
        dialogs.AskUnsaved(nullptr, QStringLiteral("列表中的 3 条公式还没有保存。"), c.box ? &dontRemind : nullptr),
        c.answer)
        << c.press;
    EXPECT_EQ(caption, QStringLiteral("衡川公式生成器"));
    EXPECT_EQ(hadBox, c.box);
    if (c.box) {
      EXPECT_EQ(dontRemind, c.tick) << c.press;
    }
  }
}

TEST(QtTranslation, AMissingFileLeavesQtsOwnTexts) {
  test::TempDir dir;
  EXPECT_FALSE(InstallQtChineseTranslation(QString::fromStdU16String(dir.path().u16string())));
}

}  // namespace
}  // namespace hc
