#pragma once
// The user's language where the system is not Windows: gettext's variables
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), read in this one place for both of
// what follows from them, the display languages (UiLanguages,
// platform/ui_language.h) and the code page that stands for the user's
// language (AnsiCodePage, platform/code_page.h). Windows has a setting of
// its own for each (GetUserPreferredUILanguages, GetACP).
#include <optional>
#include <string>
#include <string_view>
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

// A Chinese language or locale name's script and region, lower-case: "zh",
// then a script of four letters and a region of two letters or three digits
// after "_" or "-", each where there is one, then ".charset" and
// "@modifier" ("zh_TW.UTF-8": no script, "tw"; "zh-Hant-HK": "hant", "hk").
// The one reading of such a name for the edition of the texts
// (base/edition.h) and for the code page that stands for the language
// (platform/code_page.h), so that the two always agree.
struct ChineseTag {
  std::string script;
  std::string region;
  // Traditional script: Hant, or no Hans and the region Taiwan, Hong Kong
  // or Macau.
  bool Traditional() const;
  // Hong Kong's or Macau's.
  bool HongKong() const { return region == "hk" || region == "mo"; }
};
// Nothing where the name is not of Chinese.
std::optional<ChineseTag> ReadChineseTag(std::string_view name);

// The variables of these values (null where one is unset).
LanguageVariables ReadLanguageVariables(const char* language, const char* lcAll, const char* lcMessages,
                                        const char* lang);

// The running program's.
LanguageVariables EnvironmentLanguageVariables();

}  // namespace hc::platform
