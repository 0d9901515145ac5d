#include "platform/ui_language.h"

#include <cstdlib>
#include <string_view>

namespace hc::platform {

std::vector<std::string> UiLanguages() {
  std::vector<std::string> languages;
  if (const char* list = std::getenv("LANGUAGE")) {
    std::string_view rest(list);
    while (!rest.empty()) {
      const size_t colon = rest.find(':');
      if (colon != 0) languages.emplace_back(rest.substr(0, colon));
      rest.remove_prefix(colon == std::string_view::npos ? rest.size() : colon + 1);
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      languages.emplace_back(value);
      break;
    }
  }
  return languages;
}

}  // namespace hc::platform
