#include "ui/application.h"

#include <QApplication>
#include <QIcon>

#include "ui/file_work.h"
#include "ui/translation.h"
#include "ui/window_rules.h"

namespace hc {

void SetUpApplication() {
  QCoreApplication::setApplicationName(QStringLiteral("hengchuan"));
  QGuiApplication::setDesktopFileName(QStringLiteral("hengchuan"));
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/hengchuan-%1.png").arg(size), QSize(size, size));
  QApplication::setWindowIcon(icon);
  // Every window, message box and dialog in the Chinese font.
  QApplication::setFont(ChineseFont(13));
  InstallQtChineseTranslation();
  FinishSavesBeforeTheSessionEnds();
}

}  // namespace hc
