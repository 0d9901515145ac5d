// The real dialogs of the window: Qt's save dialog in Chinese, asking before
// it replaces a file; Qt's texts where its translation is missing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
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

TEST(QtTranslation, AMissingFileLeavesQtsOwnTexts) {
  test::TempDir dir;
  EXPECT_FALSE(InstallQtChineseTranslation(QString::fromStdU16String(dir.path().u16string())));
}

}  // namespace
}  // namespace hc
