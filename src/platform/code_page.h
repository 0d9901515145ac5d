#pragma once
// The system's ANSI code page: the encoding the user's other programs
// (Notepad among them) assume of a text file that carries no mark, which the
// program's saves and its reading rule default to (base/text_codec.h).
#include "platform/language_variables.h"

namespace hc::platform {

inline constexpr unsigned kGbkCodePage = 936, kBig5CodePage = 950, kGb18030CodePage = 54936, kUtf8CodePage = 65001;

// Windows: GetACP() (936 on Simplified Chinese Windows, 950 on Traditional
// Chinese Windows, whatever the console's code page). Linux, which has no
// such setting: the code page of the user's language (CodePageOfLanguage of
// the environment's variables).
unsigned AnsiCodePage();

// The code page the user's language stands for on Linux, from gettext's
// variables (platform/language_variables.h): that of the language of
// messages. 950 (Big5) for Traditional Chinese: zh_TW, zh_HK, zh_MO,
// zh_Hant (and zh-Hant-HK, zh_TW.UTF-8 …); 936 (GBK) for any other Chinese
// (zh_CN, zh_SG, zh, zh_Hans_HK); 65001 (UTF-8) otherwise, and where none
// is named.
unsigned CodePageOfLanguage(const LanguageVariables& variables);

}  // namespace hc::platform
