// 衡川公式生成器: the window program.
#include <QApplication>

#include "ui/main_window.h"
#include "ui/translation.h"
#include "ui/window_rules.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Every window, message box and dialog in the Chinese font.
  QApplication::setFont(hc::ChineseFont(13));
  // Qt's dialogs and buttons in Chinese too; in English where the translation
  // is not installed.
  hc::InstallQtChineseTranslation();
  hc::TForm1 Form1(hc::LocateAttributeFile());
  Form1.show();
  return app.exec();
}
