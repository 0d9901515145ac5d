#pragma once
// The user's language where the system is not Windows: gettext's variables
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), read in this one place for both of
// what follows from them, the display languages (UiLanguages,
// platform/ui_language.h) and the code page that stands for the user's
// language (AnsiCodePage, platform/code_page.h). Windows has a setting of
// its own for each (GetUserPreferredUILanguages, GetACP).
#include <string>
#include <vector>

namespace hc::platform {

struct LanguageVariables {
  // LANGUAGE's entries, colon-separated, most preferred first; the empty
  // ones left out.
  std::vector<std::string> listed;
  // The locale of messages: LC_ALL, else LC_MESSAGES, else LANG (the first
  // set and not empty); empty where none is.
  std::string locale;

  // The display languages: `listed`, then `locale`. (The program has no
  // texts of other languages: its edition is the first Chinese one,
  // base/edition.h.)
  std::vector<std::string> Languages() const;
  // The language of messages as gettext chooses it: LANGUAGE's first entry,
  // except where the locale is C or POSIX (or none), which leaves LANGUAGE
  // aside; else the locale. Empty where there is neither.
  std::string MessagesLanguage() const;
};

// The variables of these values (null where one is unset).
LanguageVariables ReadLanguageVariables(const char* language, const char* lcAll, const char* lcMessages,
                                        const char* lang);

// The running program's.
LanguageVariables EnvironmentLanguageVariables();

}  // namespace hc::platform
