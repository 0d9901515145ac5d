#pragma once
// The system's ANSI code page: the encoding the user's other programs
// (Notepad among them) assume of a text file that carries no mark, which the
// program's saves and its reading rule default to (base/text_codec.h).
namespace hc::platform {

inline constexpr unsigned kGbkCodePage = 936, kBig5CodePage = 950, kGb18030CodePage = 54936, kUtf8CodePage = 65001;

// Windows: GetACP() (936 on Simplified Chinese Windows, 950 on Traditional
// Chinese Windows, whatever the console's code page). Linux, which has no
// such setting: the code page of the user's language (CodePageOfLanguage of
// the environment).
unsigned AnsiCodePage();

// The code page the user's language stands for on Linux, from the values of
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG (null when unset) as gettext reads
// them: the locale of messages is LC_ALL, else LC_MESSAGES, else LANG (the
// first set and not empty); unless that is C or POSIX (or none), the first
// entry of LANGUAGE comes before it. 950 (Big5) for Traditional Chinese:
// zh_TW, zh_HK, zh_MO, zh_Hant (and zh-Hant-HK, zh_TW.UTF-8 …); 936 (GBK)
// for any other Chinese (zh_CN, zh_SG, zh, zh_Hans_HK); 65001 (UTF-8)
// otherwise.
unsigned CodePageOfLanguage(const char* language, const char* lcAll, const char* lcMessages, const char* lang);

}  // namespace hc::platform
