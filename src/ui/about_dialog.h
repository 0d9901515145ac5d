#pragma once
// 关于 in the status bar: the program's version, where its licences are on
// the system it runs on (LICENSE.txt and licenses\ beside the program on
// Windows, the copyright file of the prefix it is installed in on Linux) and
// which attribute file it reads.
#include <QDialog>
#include <filesystem>

class QPushButton;
class QStatusBar;

namespace hc {

// The copyright file for programs in `programFolder`: PREFIX/share/doc/
// hengchuan/copyright for PREFIX/bin, or the one beside them in the build
// folder (where nothing is installed).
QString CopyrightFile(const QString& programFolder);

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(const std::filesystem::path& attributeFile, QWidget* parent = nullptr);
};

// Puts a 关于 button at the right end of `bar`, and returns it; a click shows
// AboutDialog.
QPushButton* AddAboutButton(QStatusBar* bar, const std::filesystem::path& attributeFile);

}  // namespace hc
