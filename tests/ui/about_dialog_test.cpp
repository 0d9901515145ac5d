// 关于 in the status bar: the version, where the licences are and the attribute file read.
#include <gtest/gtest.h>

#include "ui/control_names.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>

#include "base/utf8_path.h"
#include "hc_version.h"
#include "ui/about_dialog.h"

namespace hc {
namespace {

// Works on a bare QMainWindow, so the button and its dialog are tested without the program's own
// window. Both are found as descendants of that window, which means they have to be parented
// somewhere below it.
TEST(AboutDialogTest, TheStatusBarButtonShowsVersionLicenceAndAttributeFile) {
  QMainWindow window;
  AddAboutButton(window.statusBar(), Utf8Path("/home/用户/mdata/属性.ini"));
  auto* button = window.findChild<QPushButton*>(QLatin1String(controls::kAboutButton));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("关于"));
  window.show();
  button->click();
  // Looked up straight after the click, so the click must return with the dialog still open; a
  // dialog that blocked in its own event loop would hang the test here.
  auto* dialog = window.findChild<AboutDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  const QString text = dialog->findChild<QLabel*>(QLatin1String(controls::kAboutText))->text();
  for (const QString& part :
       {QStringLiteral("衡川公式生成器</b> " HC_VERSION), QStringLiteral("MIT"), QStringLiteral("属性.ini")})
    EXPECT_TRUE(text.contains(part)) << part.toStdString() << " not in " << text.toStdString();
  // Checked apart from the file name, so the test does not depend on which separator the path is
  // shown with.
  EXPECT_TRUE(text.contains(QStringLiteral("mdata")));
  // The licences where this system keeps them.
#ifdef Q_OS_WIN
  const QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
  EXPECT_TRUE(text.contains(folder + QStringLiteral("\\LICENSE.txt"))) << text.toStdString();
  EXPECT_TRUE(text.contains(folder + QStringLiteral("\\licenses"))) << text.toStdString();
  // Each system's text must also lack the other system's location.
  EXPECT_FALSE(text.contains(QStringLiteral("/usr/share"))) << text.toStdString();
#else
  EXPECT_TRUE(text.contains(QStringLiteral("/usr/share/doc/hengchuan/copyright"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("licenses"))) << text.toStdString();
#endif
  dialog->close();
}

}  // namespace
}  // namespace hc
