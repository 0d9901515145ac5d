#include "ui/application.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

#include "ui/accessibility.h"
#include "ui/file_work.h"
#include "ui/translation.h"
#include "ui/window_rules.h"

namespace hc {

void SetUpApplication(Edition edition) {
  QCoreApplication::setApplicationName(QStringLiteral("hengchuan"));
  QGuiApplication::setDesktopFileName(QStringLiteral("hengchuan"));
  // Every size the resources hold (desktop/icons/sizes.txt).
  QIcon icon;
  for (const QFileInfo& png : QDir(QStringLiteral(":/icons")).entryInfoList({QStringLiteral("hengchuan-*.png")}))
    icon.addFile(png.filePath());
  QApplication::setWindowIcon(icon);
  // Every window, message box and dialog in the Chinese font.
  QApplication::setFont(ChineseFont(13));
  InstallTranslations(edition);
  InstallAccessibleInterfaces();
  FinishSavesBeforeTheSessionEnds();
}

}  // namespace hc
