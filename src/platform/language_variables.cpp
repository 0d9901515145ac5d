#include "platform/language_variables.h"

#include <cstdlib>
#include <string_view>

namespace hc::platform {

namespace {

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

std::vector<std::string> LanguageVariables::Languages() const {
  std::vector<std::string> languages = listed;
  if (!locale.empty()) languages.push_back(locale);
  return languages;
}

std::string LanguageVariables::MessagesLanguage() const {
  const std::string_view name = locale;
  const bool plain = name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.");
  return !plain && !listed.empty() ? listed.front() : locale;
}

LanguageVariables ReadLanguageVariables(const char* language, const char* lcAll, const char* lcMessages,
                                        const char* lang) {
  LanguageVariables variables;
  if (Set(language)) {
    std::string_view rest(language);
    while (!rest.empty()) {
      const size_t colon = rest.find(':');
      if (colon != 0) variables.listed.emplace_back(rest.substr(0, colon));
      rest.remove_prefix(colon == std::string_view::npos ? rest.size() : colon + 1);
    }
  }
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (Set(value)) {
      variables.locale = value;
      break;
    }
  }
  return variables;
}

LanguageVariables EnvironmentLanguageVariables() {
  return ReadLanguageVariables(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                               std::getenv("LANG"));
}

}  // namespace hc::platform
