// 衡川公式生成器: the window program.
#include <QApplication>

#include "files/attribute_file.h"
#include "ui/application.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  hc::SetUpApplication();
  // Built after the set-up, because the constructor already creates, scales and fills the
  // controls.
  hc::MainWindow window(hc::LocateAttributeFile());
  window.show();
  return app.exec();
}
