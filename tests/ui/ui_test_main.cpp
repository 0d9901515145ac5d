// The window tests run on Qt's offscreen platform unless told otherwise, in
// an application set up as the program sets itself up, in Simplified Chinese
// whatever the machine's language.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  hc::SetUpApplication(hc::Edition::Simplified);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
