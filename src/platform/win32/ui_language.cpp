#include "platform/ui_language.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace hc::platform {

std::vector<std::string> UiLanguages() {
  std::vector<std::string> languages;
  ULONG count = 0, size = 0;
  // A double-null-terminated list of names ("zh-TW\0en-US\0\0"); a failure
  // of either call leaves the list empty and the fallback below.
  if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) && size > 0) {
    std::wstring names(size, L'\0');
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) {
      for (size_t start = 0; start < names.size() && names[start] != L'\0';) {
        const size_t end = names.find(L'\0', start);
        languages.push_back(Utf8FromWide(std::wstring_view(names).substr(start, end - start)));
        start = end == std::wstring::npos ? names.size() : end + 1;
      }
    }
  }
  if (languages.empty()) {
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    // 0 where Windows cannot name the language: no list, as above.
    if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) > 0)
      languages.push_back(Utf8FromWide(name));
  }
  return languages;
}

}  // namespace hc::platform
