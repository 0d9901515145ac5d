#include "base/edition.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/executable.h"
#include "platform/ui_language.h"

namespace hc {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

Edition EditionFor(const std::vector<std::string>& languages) {
  for (const std::string& name : languages) {
    std::string_view tag(name);
    tag = tag.substr(0, std::min(tag.find('.'), tag.find('@')));
    std::vector<std::string> parts;
    for (size_t start = 0; start <= tag.size();) {
      const size_t end = std::min(tag.find_first_of("-_", start), tag.size());
      parts.push_back(Lower(tag.substr(start, end - start)));
      start = end + 1;
    }
    if (parts[0] != "zh") continue;
    // zh, then a script of four letters and a region of two letters or
    // three digits, each where there is one.
    std::string script, region;
    for (size_t i = 1; i < parts.size() && region.empty(); ++i) {
      const std::string& part = parts[i];
      const bool digits = std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (part.size() == 4 && script.empty() && !digits)
        script = part;
      else if ((part.size() == 2 && !digits) || (part.size() == 3 && digits))
        region = part;
    }
    const bool hongKong = region == "hk" || region == "mo";
    if (script == "hans") return Edition::Simplified;
    if (script == "hant") return hongKong ? Edition::HongKong : Edition::Taiwan;
    return hongKong ? Edition::HongKong : region == "tw" ? Edition::Taiwan : Edition::Simplified;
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
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder / name, ec)) return (folder / name).lexically_normal();
  }
  return {};
}

std::filesystem::path CatalogueFile(Edition edition) {
  return CatalogueFile(edition, platform::ExecutablePath().parent_path());
}

}  // namespace hc
