#include "platform/code_page.h"

#include <string>
#include <string_view>

namespace hc::platform {

namespace {

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

// The code page of one locale or language name: language, then script and
// region subtags after "_" or "-", then ".charset" and "@modifier".
unsigned CodePageOfName(std::string_view name) {
  name = name.substr(0, name.find_first_of(".@"));
  std::string lower;
  for (char c : name) lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c == '-' ? '_' : c;
  if (lower != "zh" && !lower.starts_with("zh_")) return kUtf8CodePage;
  bool traditional = false;
  for (size_t at = 2; at < lower.size();) {
    const size_t end = std::min(lower.find('_', at + 1), lower.size());
    const std::string_view subtag = std::string_view(lower).substr(at + 1, end - at - 1);
    if (subtag == "hans") return kGbkCodePage;  // the script decides before the region
    if (subtag == "hant") return kBig5CodePage;
    if (subtag == "tw" || subtag == "hk" || subtag == "mo") traditional = true;
    at = end;
  }
  return traditional ? kBig5CodePage : kGbkCodePage;
}

}  // namespace

unsigned CodePageOfLanguage(const char* language, const char* lcAll, const char* lcMessages, const char* lang) {
  const char* locale = Set(lcAll) ? lcAll : Set(lcMessages) ? lcMessages : Set(lang) ? lang : nullptr;
  const std::string_view localeName = locale ? locale : "C";
  if (localeName != "C" && localeName != "POSIX" && !localeName.starts_with("C.") && Set(language)) {
    const std::string_view languages = language;
    const std::string_view first = languages.substr(0, languages.find(':'));
    if (!first.empty()) return CodePageOfName(first);
  }
  return locale ? CodePageOfName(localeName) : kUtf8CodePage;
}

}  // namespace hc::platform
