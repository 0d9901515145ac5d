/*
 * Loads the catalogue into a translator owned by the application object, so the application must
 * exist before the call.
 */
#include "ui/translation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace hc {

bool InstallQtChineseTranslation(const QString& folder) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace hc
