// The real dialogs of the window: Qt's save dialog in Chinese, asking before
// it replaces a file; Qt's texts where its translation is missing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QCheckBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "support/temp_dir.h"
#include "ui/dialogs.h"
#include "ui/translation.h"

namespace hc {
namespace {

// Runs `act` on the modal window of type T once it is up.
template <class T>
void WhenModal(std::function<void(T&)> act) {
  QTimer::singleShot(0, [act] {
    auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
    ASSERT_NE(modal, nullptr);
    act(*modal);
  });
}

QAbstractButton* ButtonOfRole(QFileDialog& dialog, QDialogButtonBox::ButtonRole role) {
  for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons())
    if (dialog.findChild<QDialogButtonBox*>()->buttonRole(button) == role) return button;
  return nullptr;
}

// Types `name` into the save dialog opened in `folder`, presses Enter, answers
// the overwrite question with `replace`, and cancels the dialog if it is
// still up. Records what the dialog and the question said.
struct SaveDialogScript {
  SaveDialogScript(QString folder, QString name, QMessageBox::StandardButton replace)
      : folder(std::move(folder)), name(std::move(name)), replace(replace) {}
  QString folder, name;
  QMessageBox::StandardButton replace;
  QString acceptText, cancelText, question, yesText, noText;
  bool questionAsked = false, backInDialog = false;

  void Run() {
    WhenModal<QFileDialog>([this](QFileDialog& dialog) {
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
        QTest::mouseClick(box.button(replace), Qt::LeftButton);
      });
      QPointer<QFileDialog> guard(&dialog);
      QTest::keyClick(edit, Qt::Key_Return);
      if (guard && guard->isVisible()) {
        backInDialog = QApplication::activeModalWidget() == guard;
        guard->reject();
      }
    });
  }
};

TEST(SaveDialog, ReadsInChineseAndAsksBeforeReplacingTheCompletedName) {
  test::TempDir dir;
  test::WriteBytes(dir / "公式.txt", "old\r\n");
  const QString folder = QString::fromStdU16String(dir.path().u16string());
  QtDialogs dialogs;

  // "公式" is saved as 公式.txt, which exists: the question names it; no
  // keeps the file and returns to the dialog.
  SaveDialogScript no{folder, QStringLiteral("公式"), QMessageBox::No};
  no.Run();
  EXPECT_EQ(dialogs.SaveFileName(nullptr, QStringLiteral("公式文本 (*.txt)")), std::nullopt);
  EXPECT_TRUE(no.acceptText.contains(QStringLiteral("保存"))) << no.acceptText.toStdString()
                                                            << " (is qt6-translations-l10n installed?)";
  EXPECT_TRUE(no.cancelText.contains(QStringLiteral("取消"))) << no.cancelText.toStdString();
  ASSERT_TRUE(no.questionAsked);
  EXPECT_TRUE(no.question.contains(QStringLiteral("公式.txt"))) << no.question.toStdString();
  EXPECT_FALSE(no.question.contains(QStringLiteral("already exists"))) << no.question.toStdString();
  EXPECT_TRUE(no.yesText.contains(QStringLiteral("是"))) << no.yesText.toStdString();
  EXPECT_TRUE(no.noText.contains(QStringLiteral("否"))) << no.noText.toStdString();
  EXPECT_TRUE(no.backInDialog);
  EXPECT_EQ(test::ReadBytes(dir / "公式.txt"), "old\r\n");

  // Yes chooses the existing file.
  SaveDialogScript yes{folder, QStringLiteral("公式"), QMessageBox::Yes};
  yes.Run();
  const std::optional<QString> chosen = dialogs.SaveFileName(nullptr, QStringLiteral("公式文本 (*.txt)"));
  EXPECT_TRUE(yes.questionAsked);
  // Qt writes "/" between the folders on Windows too.
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(QDir::fromNativeSeparators(*chosen), QDir::fromNativeSeparators(QString::fromStdU16String((dir / "公式.txt").u16string())));
}

// The folder picker shows the files in the folder (old group files are seen)
// and makes a folder whose name is typed in.
TEST(FolderDialog, ShowsTheFilesAndMakesATypedFolder) {
  test::TempDir dir;
  test::WriteBytes(dir / "组4.txt", "old\r\n");
  const QString folder = QString::fromStdU16String(dir.path().u16string());
  QStringList shown;
  WhenModal<QFileDialog>([&](QFileDialog& dialog) {
    dialog.setDirectory(folder);
    QTest::qWait(200);  // the folder is listed in the background
    auto* model = dialog.findChild<QAbstractItemModel*>(QStringLiteral("qt_filesystem_model"));
    ASSERT_NE(model, nullptr);
    const QModelIndex root = qobject_cast<QFileSystemModel*>(model)->index(folder);
    for (int row = 0; row < model->rowCount(root); ++row) shown << model->index(row, 0, root).data().toString();
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    edit->setFocus();
    edit->setText(QStringLiteral("新分组"));
    QTest::keyClick(edit, Qt::Key_Return);
  });
  QtDialogs dialogs;
  const std::optional<QString> chosen = dialogs.FolderName(nullptr, QStringLiteral("公式分组保存目录选择"));
  EXPECT_TRUE(shown.contains(QStringLiteral("组4.txt"))) << shown.join(',').toStdString();
  ASSERT_TRUE(chosen.has_value());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "新分组"));
  EXPECT_EQ(QDir::fromNativeSeparators(*chosen), QDir::fromNativeSeparators(QString::fromStdU16String((dir / "新分组").u16string())));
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
    EXPECT_EQ(dialogs.AskUnsaved(nullptr, QStringLiteral("列表中的 3 条公式还没有保存。"), c.box ? &dontRemind : nullptr),
              c.answer)
        << c.press;
    EXPECT_EQ(caption, QStringLiteral("衡川公式生成器"));
    EXPECT_EQ(hadBox, c.box);
    if (c.box) EXPECT_EQ(dontRemind, c.tick) << c.press;
  }
}

TEST(QtTranslation, AMissingFileLeavesQtsOwnTexts) {
  test::TempDir dir;
  EXPECT_FALSE(InstallQtChineseTranslation(QString::fromStdU16String(dir.path().u16string())));
}

}  // namespace
}  // namespace hc
