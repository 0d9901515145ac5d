// The code page that stands for the user's language on Linux, where the
// system has no ANSI code page: Big5 for Traditional Chinese, GBK for other
// Chinese, UTF-8 for the rest, as gettext chooses the language of messages.
#include "platform/code_page.h"

#include <gtest/gtest.h>

namespace hc::platform {
namespace {

TEST(CodePage, OfTheUsersLanguage) {
  struct Case {
    const char *language, *lcAll, *lcMessages, *lang;
    unsigned codePage;
  } cases[] = {
      {nullptr, nullptr, nullptr, "zh_TW.UTF-8", kBig5CodePage},
      {nullptr, nullptr, nullptr, "zh_HK.UTF-8", kBig5CodePage},
      {nullptr, nullptr, nullptr, "zh_MO", kBig5CodePage},
      {nullptr, nullptr, nullptr, "zh_TW.Big5", kBig5CodePage},
      {nullptr, nullptr, nullptr, "zh_CN.UTF-8", kGbkCodePage},
      {nullptr, nullptr, nullptr, "zh_SG.GB18030", kGbkCodePage},
      {nullptr, nullptr, nullptr, "zh", kGbkCodePage},
      {nullptr, nullptr, nullptr, "en_US.UTF-8", kUtf8CodePage},
      {nullptr, nullptr, nullptr, "zhx_TW", kUtf8CodePage},
      {nullptr, nullptr, nullptr, nullptr, kUtf8CodePage},
      {nullptr, nullptr, nullptr, "C.UTF-8", kUtf8CodePage},
      // A script subtag decides before the region.
      {"zh_Hant", nullptr, nullptr, "en_US.UTF-8", kBig5CodePage},
      {"zh-Hant-HK", nullptr, nullptr, "en_US.UTF-8", kBig5CodePage},
      {"zh_Hans_HK", nullptr, nullptr, "en_US.UTF-8", kGbkCodePage},
      // LANGUAGE's first entry, before the locale; not in the C locale.
      {"zh_TW:zh_CN:en", nullptr, nullptr, "zh_CN.UTF-8", kBig5CodePage},
      {"en:zh_TW", nullptr, nullptr, "zh_TW.UTF-8", kUtf8CodePage},
      {"zh_TW", nullptr, nullptr, "C", kUtf8CodePage},
      {"zh_TW", nullptr, nullptr, nullptr, kUtf8CodePage},
      {"", nullptr, nullptr, "zh_HK.UTF-8", kBig5CodePage},
      // Its empty entries are no languages, as the display languages read them.
      {":zh_TW:", nullptr, nullptr, "zh_CN.UTF-8", kBig5CodePage},
      // LC_ALL, then LC_MESSAGES, then LANG; an empty one does not count.
      {nullptr, "zh_TW.UTF-8", "zh_CN.UTF-8", "en_US.UTF-8", kBig5CodePage},
      {nullptr, "", "zh_TW.UTF-8", "zh_CN.UTF-8", kBig5CodePage},
      {nullptr, nullptr, "", "zh_TW.UTF-8", kBig5CodePage},
      {nullptr, "C", nullptr, "zh_TW.UTF-8", kUtf8CodePage},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CodePageOfLanguage(ReadLanguageVariables(c.language, c.lcAll, c.lcMessages, c.lang)), c.codePage)
        << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
        << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
}

}  // namespace
}  // namespace hc::platform
