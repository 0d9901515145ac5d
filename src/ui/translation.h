#pragma once
// The window's texts in the user's edition: the project's catalogue for the
// window's own texts (tr(), QCoreApplication::translate) and the core's
// (hc::Tr, which asks Qt here), and Qt's own translation, so that the
// standard dialogs, their buttons and the edit boxes' context menus read in
// Chinese like the rest of the window.
#include <QLibraryInfo>
#include <QString>
#include <filesystem>

#include "base/edition.h"

namespace hc {

// Installs, for the rest of the process, the texts of `edition` (replacing
// those an earlier call installed): the compiled catalogue `catalogue` (none
// for Simplified, whose texts are the code's own) and Qt's translation from
// `qtFolder`. Where the catalogue is missing the texts stay Simplified.
void InstallTranslations(Edition edition, const std::filesystem::path& catalogue, const QString& qtFolder);
// The same with the catalogue beside the program (CatalogueFile) and Qt's
// translations folder.
void InstallTranslations(Edition edition);

// Installs Qt's translation for `edition` from `folder` (Qt's translations
// folder unless told otherwise) in place of one installed before:
// qtbase_zh_CN.qm, or qtbase_zh_TW.qm for either Traditional edition (Qt
// has no Hong Kong one), falling back to qtbase_zh_CN.qm where that is
// missing. Returns false, and Qt's texts stay English, when neither file is
// there or can be read.
bool InstallQtChineseTranslation(const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                 Edition edition = Edition::Simplified);

}  // namespace hc
