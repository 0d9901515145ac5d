// The window tests run on Qt's offscreen platform unless told otherwise, with
// Qt's Chinese translation as the program has it.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/translation.h"
#include "ui/window_rules.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setFont(hc::ChineseFont(13));
  hc::InstallQtChineseTranslation();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
