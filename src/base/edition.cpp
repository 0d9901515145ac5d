/*
 * Picks a text edition from an ordered list of language names and finds that edition's catalogue
 * on disk. LanguageCode supplies the varying part of the file name, and the overload without a
 * folder searches from the running program's own.
 */
#include "base/edition.h"

#include <system_error>

#include "platform/executable.h"
#include "platform/language_variables.h"
#include "platform/ui_language.h"

namespace hc {

Edition EditionFor(const std::vector<std::string>& languages) {
  for (const std::string& name : languages) {
    const std::optional<platform::ChineseTag> tag = platform::ReadChineseTag(name);
    if (!tag) continue;
    // A Simplified name ends the search too, so a Traditional one later in the list has no effect.
    if (!tag->Traditional()) return Edition::Simplified;
    return tag->HongKong() ? Edition::HongKong : Edition::Taiwan;
  }
  return Edition::Simplified;
}

Edition SystemEdition() { return EditionFor(platform::UiLanguages()); }

std::string_view LanguageCode(Edition edition) {
  switch (edition) {
    case Edition::Taiwan:
      return "zh_TW";
    case Edition::HongKong:
      return "zh_HK";
    case Edition::Simplified:
      break;
  }
  return "zh_CN";
}

std::filesystem::path CatalogueFile(Edition edition, const std::filesystem::path& executableDir) {
  if (edition == Edition::Simplified) return {};
  const std::filesystem::path name = "hengchuan_" + std::string(LanguageCode(edition)) + ".qm";
  for (const std::filesystem::path& folder :
       {executableDir / "translations", executableDir / ".." / "share" / "hengchuan" / "translations"}) {
    // With an error code, a folder that is missing or cannot be read counts as not having the
    // file, and the search goes on instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder / name, ec)) return (folder / name).lexically_normal();
  }
  return {};
}

std::filesystem::path CatalogueFile(Edition edition) {
  return CatalogueFile(edition, platform::ExecutablePath().parent_path());
}

}  // namespace hc
