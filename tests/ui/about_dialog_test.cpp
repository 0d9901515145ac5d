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
#include "support/temp_dir.h"
#include "ui/about_dialog.h"

namespace hc {
namespace {

TEST(AboutDialogTest, TheStatusBarButtonShowsVersionLicenceAndAttributeFile) {
  QMainWindow window;
  AddAboutButton(window.statusBar(), Utf8Path("/home/用户/mdata/属性.ini"));
  auto* button = window.findChild<QPushButton*>(QLatin1String(controls::kAboutButton));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("关于"));
  window.show();
  button->click();
  auto* dialog = window.findChild<AboutDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  const QString text = dialog->findChild<QLabel*>(QLatin1String(controls::kAboutText))->text();
  for (const QString& part :
       {QStringLiteral("衡川公式生成器</b> " HC_VERSION), QStringLiteral("MIT"), QStringLiteral("属性.ini")})
    EXPECT_TRUE(text.contains(part)) << part.toStdString() << " not in " << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("mdata")));
  // The licences where this system keeps them.
#ifdef Q_OS_WIN
  const QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
  EXPECT_TRUE(text.contains(folder + QStringLiteral("\\LICENSE.txt"))) << text.toStdString();
  EXPECT_TRUE(text.contains(folder + QStringLiteral("\\licenses"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("/usr/share"))) << text.toStdString();
#else
  EXPECT_TRUE(text.contains(CopyrightFile(QCoreApplication::applicationDirPath()))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("licenses"))) << text.toStdString();
#endif
  dialog->close();
}

// The copyright file of the prefix the programs are installed in
// (`cmake --install --prefix ~/.local` puts it under ~/.local), or the one
// beside them in the build folder.
TEST(AboutDialogTest, NamesTheCopyrightFileOfTheInstalledPrefix) {
  test::TempDir dir;
  const QString root = QDir::fromNativeSeparators(QString::fromStdU16String(dir.path().u16string()));
  QDir(root).mkpath(QStringLiteral("prefix/bin"));
  QDir(root).mkpath(QStringLiteral("prefix/share/doc/hengchuan"));
  test::WriteBytes(dir / "prefix" / "share" / "doc" / "hengchuan" / "copyright", "MIT");
  EXPECT_EQ(CopyrightFile(root + QStringLiteral("/prefix/bin")),
            root + QStringLiteral("/prefix/share/doc/hengchuan/copyright"));
  QDir(root).mkpath(QStringLiteral("build"));
  test::WriteBytes(dir / "build" / "copyright", "MIT");
  EXPECT_EQ(CopyrightFile(root + QStringLiteral("/build")), root + QStringLiteral("/build/copyright"));
  // Neither there: where an installation would have it.
  EXPECT_EQ(CopyrightFile(root + QStringLiteral("/elsewhere/bin")),
            root + QStringLiteral("/elsewhere/share/doc/hengchuan/copyright"));
}

}  // namespace
}  // namespace hc
