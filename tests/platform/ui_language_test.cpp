/*
 * Compares what UiLanguages() returns with the system's settings. On Windows the first entry must
 * be zh-CN and the list must give the Simplified edition; elsewhere each case sets the
 * process-wide locale variables, checks the whole list, and restores them before the next case.
 */
#include "platform/ui_language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "base/edition.h"

namespace hc::platform {
namespace {

#ifdef _WIN32
// The tests' Wine prefix is Chinese Windows (tests/windows/wine.sh).
TEST(UiLanguages, AreWindowsDisplayLanguages) {
  const std::vector<std::string> languages = UiLanguages();
  ASSERT_FALSE(languages.empty());
  EXPECT_EQ(languages[0], "zh-CN");
  EXPECT_EQ(EditionFor(languages), Edition::Simplified);
}
#else
// Sets the locale's variables for a test and puts them back after it.
class LocaleVariables {
 public:
  LocaleVariables() {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      // Copied, since the unsetenv below may invalidate getenv's pointer; nullopt keeps an unset
      // variable apart from an empty one.
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  ~LocaleVariables() {
    for (size_t i = 0; i < saved_.size(); ++i)
      if (saved_[i])
        setenv(kNames[i], saved_[i]->c_str(), 1);
      else
        unsetenv(kNames[i]);
  }
  void Set(const char* name, const char* value) { setenv(name, value, 1); }

  // saved_ and the test's values array match these names by index, so the order matters.
  static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

 private:
  std::vector<std::optional<std::string> > saved_;
};

TEST(UiLanguages, AreLanguagesListThenTheLocaleOfMessages) {
  // A null leaves its variable unset, while "" sets it empty. In the third row LC_ALL's
  // zh_TW.UTF-8 beats both zh_CN.UTF-8 values and is listed alone.
  struct Case {
    const char *language, *all, *messages, *lang;
    std::vector<std::string> languages;
  } cases[] = {
      {"zh_TW:en", nullptr, nullptr, "zh_CN.UTF-8", {"zh_TW", "en", "zh_CN.UTF-8"}},
      {nullptr, nullptr, "zh_HK.UTF-8", "en_US.UTF-8", {"zh_HK.UTF-8"}},
      {nullptr, "zh_TW.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", {"zh_TW.UTF-8"}},
      {"::zh_MO:", "", "", "C.UTF-8", {"zh_MO", "C.UTF-8"}},  // empty ones are not set
      {nullptr, nullptr, nullptr, nullptr, {}},
  };
  for (const Case& c : cases) {
    LocaleVariables variables;
    const char* values[] = {c.language, c.all, c.messages, c.lang};
    for (size_t i = 0; i < 4; ++i)
      if (values[i]) variables.Set(LocaleVariables::kNames[i], values[i]);
    // A null char pointer must not be streamed, hence the empty strings.
    EXPECT_EQ(UiLanguages(), c.languages) << (c.language ? c.language : "") << " " << (c.lang ? c.lang : "");
  }
}
#endif

}  // namespace
}  // namespace hc::platform
