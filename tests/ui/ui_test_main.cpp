// The window tests run on Qt's offscreen platform unless told otherwise, in
// an application set up as the program sets itself up, in Simplified Chinese
// whatever the machine's language. What Qt keeps of its own (the file
// dialogs' history in QtProject.conf) goes to Qt's test folders, not the
// user's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include "ui/application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  hc::SetUpApplication(hc::Edition::Simplified);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
