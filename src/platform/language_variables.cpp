/*
 * Splits the environment's language settings into a preference list and one locale, and separately
 * reads Chinese names into script and region. Only EnvironmentLanguageVariables touches the
 * environment; ReadLanguageVariables works on the four values handed to it, so the same values
 * give the same result. Unset and empty values count alike, through Set. ReadChineseTag takes one
 * name and depends on none of this.
 */
#include "platform/language_variables.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace hc::platform {

namespace {

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

bool ChineseTag::Traditional() const {
  if (script == "hant") return true;
  return script != "hans" && (region == "tw" || HongKong());
}

std::optional<ChineseTag> ReadChineseTag(std::string_view name) {
  // With neither mark in the name, both finds give npos and the whole name stays.
  name = name.substr(0, std::min(name.find('.'), name.find('@')));
  std::vector<std::string> parts;
  // The <= lets an empty name still give one empty part, so parts[0] below exists.
  for (size_t start = 0; start <= name.size();) {
    const size_t end = std::min(name.find_first_of("-_", start), name.size());
    std::string part(name.substr(start, end - start));
    for (char& c : part) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    parts.push_back(std::move(part));
    start = end + 1;
  }
  if (parts[0] != "zh") return std::nullopt;
  ChineseTag tag;
  // The first region ends the reading: "zh-yue-HK" passes over "yue" (three letters, not digits)
  // and takes "hk".
  for (size_t i = 1; i < parts.size() && tag.region.empty(); ++i) {
    const std::string& part = parts[i];
    const bool digits = std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (part.size() == 4 && tag.script.empty() && !digits)
      tag.script = part;
    else if ((part.size() == 2 && !digits) || (part.size() == 3 && digits))
      tag.region = part;
  }
  return tag;
}

std::vector<std::string> LanguageVariables::Languages() const {
  std::vector<std::string> languages = listed;
  if (!locale.empty()) languages.push_back(locale);
  return languages;
}

std::string LanguageVariables::MessagesLanguage() const {
  const std::string_view name = locale;
  // "C.UTF-8" counts as plain too: the list is then passed over and the locale itself returned.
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
      // "zh_TW::en" gives "zh_TW" and "en": the second colon stands at 0 and adds nothing.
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
