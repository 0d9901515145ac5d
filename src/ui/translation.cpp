#include "ui/translation.h"

#include <QCoreApplication>
#include <QTranslator>
#include <filesystem>

#include "base/translation.h"

namespace hc {

namespace {

// The core's texts through Qt, from the same catalogue as the window's.
// QCoreApplication::translate may be called from any thread.
class QtTranslator final : public Translator {
 public:
  std::optional<std::string> Translate(std::string_view context, std::string_view source) const override {
    const std::string c(context), s(source);
    return QCoreApplication::translate(c.c_str(), s.c_str()).toStdString();
  }
};

void Remove(QTranslator*& slot) {
  if (!slot) return;
  QCoreApplication::removeTranslator(slot);
  delete slot;
  slot = nullptr;
}

// Replaces `slot`'s translator with one loaded from `file` in `folder`;
// false (and none) when it cannot be loaded.
bool Replace(QTranslator*& slot, const QString& file, const QString& folder) {
  Remove(slot);
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(file, folder) || !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return false;
  }
  slot = translator;
  return true;
}

QTranslator* qtTranslation = nullptr;
QTranslator* catalogue = nullptr;

}  // namespace

bool InstallQtChineseTranslation(const QString& folder, Edition edition) {
  return (edition != Edition::Simplified && Replace(qtTranslation, QStringLiteral("qtbase_zh_TW"), folder)) ||
         Replace(qtTranslation, QStringLiteral("qtbase_zh_CN"), folder);
}

void InstallTranslations(Edition edition, const std::filesystem::path& file, const QString& qtFolder) {
  static const QtTranslator core;
  InstallTranslator(&core);
  InstallQtChineseTranslation(qtFolder, edition);
  if (edition == Edition::Simplified || file.empty())
    Remove(catalogue);
  else
    Replace(catalogue, QString::fromStdU16String(file.filename().u16string()),
            QString::fromStdU16String(file.parent_path().u16string()));
}

void InstallTranslations(Edition edition) {
  InstallTranslations(edition, CatalogueFile(edition), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace hc
