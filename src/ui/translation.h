#pragma once
// Qt's own Chinese translation, so the standard dialogs, their buttons and the
// edit boxes' context menus read in Chinese like the rest of the window.
#include <QLibraryInfo>
#include <QString>

namespace hc {

// Installs qtbase_zh_CN.qm from `folder` (Qt's translations folder unless
// told otherwise) for the rest of the process. Returns false, and Qt's texts
// stay English, when the file is not there or cannot be read.
bool InstallQtChineseTranslation(const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

}  // namespace hc
