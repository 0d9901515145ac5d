#pragma once
// The languages the user reads the system in.
#include <string>
#include <vector>

namespace hc::platform {

// The user's display languages, most preferred first, as the system names
// them ("zh-TW", "zh_HK.UTF-8", "zh-Hant-TW"): on Windows the languages of
// Windows' own texts (GetUserPreferredUILanguages, or
// GetUserDefaultUILanguage where that gives none); elsewhere the list in
// LANGUAGE (colon-separated, as gettext reads it), then the first of
// LC_ALL, LC_MESSAGES and LANG that is set (LanguageVariables::Languages,
// platform/language_variables.h, the reading the code page follows too).
// Empty when the system names none (the caller has its own default: not
// knowing is an answer, not a failure).
std::vector<std::string> UiLanguages();

}  // namespace hc::platform
