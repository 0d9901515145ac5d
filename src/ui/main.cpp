// 衡川公式生成器: the window program.
#include <QApplication>

#include "files/attribute_file.h"
#include "ui/application.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  hc::SetUpApplication();
  hc::MainWindow window(hc::LocateAttributeFile());
  window.show();
  // `hengchuan FILE` (a file dropped on the program, 打开方式): imported as
  // 导入 does. Qt has taken its own options (-platform …) out already.
  window.OpenStartFiles(QCoreApplication::arguments().mid(1));
  return app.exec();
}
