#pragma once
// 关于 in the status bar: the program's version, its licence and which
// attribute file it reads.
#include <QDialog>
#include <filesystem>

class QPushButton;
class QStatusBar;

namespace hc {

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(const std::filesystem::path& attributeFile, QWidget* parent = nullptr);
};

// Puts a 关于 button at the right end of `bar`, and returns it; a click shows
// AboutDialog.
QPushButton* AddAboutButton(QStatusBar* bar, const std::filesystem::path& attributeFile);

}  // namespace hc
