#include "platform/code_page.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace hc::platform {

namespace {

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

unsigned CodePageOfLanguage(const LanguageVariables& variables) {
  const std::string language = variables.MessagesLanguage();
  return language.empty() ? kUtf8CodePage : CodePageOfName(language);
}

}  // namespace hc::platform
