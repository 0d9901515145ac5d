#pragma once
// 关于 in the status bar: the program's version, where its licences are on
// the system it runs on (LICENSE.txt and licenses\ beside the program on
// Windows, the copyright file of the prefix it is installed in on Linux) and
// which attribute file it reads, and in which encoding (the user may have it
// read again in another).
#include <QDialog>
#include <filesystem>
#include <functional>

#include "ui/encoding_choice.h"

class QPushButton;
class QStatusBar;

namespace hc {

// The copyright file for programs in `programFolder`: PREFIX/share/doc/
// hengchuan/copyright for PREFIX/bin, or the one beside them in the build
// folder (where nothing is installed).
QString CopyrightFile(const QString& programFolder);

// How the attribute file is read: the choice it was read by on a system of
// `codePage`, and what reads it again by another (nothing: 关于 offers none).
struct AttributeReading {
  unsigned codePage = 0;
  std::function<ReadingChoice()> current;
  std::function<void(ReadingChoice)> readAgain;
};

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(const std::filesystem::path& attributeFile, QWidget* parent = nullptr,
                       const AttributeReading& reading = {});
};

// Puts a 关于 button at the right end of `bar`, and returns it; a click shows
// AboutDialog.
QPushButton* AddAboutButton(QStatusBar* bar, const std::filesystem::path& attributeFile,
                            const AttributeReading& reading = {});

}  // namespace hc
