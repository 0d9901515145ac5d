/*
 * Checks how a list of language names picks an Edition, that the code page chosen for a name
 * agrees with it, and where that edition's translation catalogue is looked for. The first two run
 * over tables of names; the last builds a small folder tree and asks again after each change.
 */
#include "base/edition.h"

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "support/temp_dir.h"

namespace hc {
namespace {

// A script outranks a region: "zh-Hans-HK" is Simplified although "zh-HK" is Hong Kong. Names that
// are not Chinese are passed over, and a list without a Chinese one, even an empty list, falls
// back to Simplified.
TEST(Edition, TheFirstChineseLanguageDecides) {
  struct Case {
    std::vector<std::string> languages;
    Edition edition;
  } cases[] = {
      {{"zh_TW.UTF-8"}, Edition::Taiwan},
      {{"zh-TW"}, Edition::Taiwan},  // as Windows names it
      {{"ZH_tw"}, Edition::Taiwan},
      {{"zh_TW.Big5@cjk"}, Edition::Taiwan},
      {{"zh-Hant"}, Edition::Taiwan},
      {{"zh-Hant-TW"}, Edition::Taiwan},
      {{"zh_HK.UTF-8"}, Edition::HongKong},
      {{"zh-MO"}, Edition::HongKong},
      {{"zh-Hant-HK"}, Edition::HongKong},
      {{"zh_Hant_MO"}, Edition::HongKong},
      {{"zh-Hans-HK"}, Edition::Simplified},  // Simplified in Hong Kong
      {{"zh_CN.GB18030"}, Edition::Simplified},
      {{"zh-SG"}, Edition::Simplified},
      {{"zh"}, Edition::Simplified},
      {{"zh-CN", "zh-TW"}, Edition::Simplified},
      {{"en_US.UTF-8", "de", "zh_TW"}, Edition::Taiwan},  // no English edition: the first Chinese one
      {{"en-GB", "zh-HK"}, Edition::HongKong},
      {{"C"}, Edition::Simplified},
      {{"POSIX", ""}, Edition::Simplified},
      {{"zhx_TW"}, Edition::Simplified},
      {{}, Edition::Simplified},
  };
  for (const Case& c : cases) {
    std::string names;
    for (const std::string& name : c.languages) names += name + " ";
    EXPECT_EQ(EditionFor(c.languages), c.edition) << names;
  }
}

// The edition of the texts and the code page that stands for the language
// (Big5 for Traditional Chinese) read a name alike, odd ones too.
TEST(Edition, TheCodePageAgreesWithTheEdition) {
  for (const char* name : {"zh_TW.UTF-8", "zh-Hant", "zh_Hant_MO", "zh-Hans-HK", "zh_CN", "zh", "zh_SG", "zh_CN_TW",
                           "zh-HK-Hans", "zh_419", "zh-Latn-TW", "zhx_TW", "en_US"}) {
    const unsigned codePage =
        platform::CodePageOfLanguage(platform::ReadLanguageVariables(nullptr, nullptr, nullptr, name));
    const Edition edition = EditionFor({name});
    // This code page tells nothing about the script, so the edition has to be the fallback.
    if (codePage == platform::kUtf8CodePage) {
      EXPECT_EQ(edition, Edition::Simplified) << name;
    } else {
      // Compares two yes-or-no answers: Big5 must go with Taiwan and Hong Kong alike, and any
      // other code page with Simplified.
      EXPECT_EQ(codePage == platform::kBig5CodePage, edition != Edition::Simplified) << name;
    }
  }
}

// The steps build on each other: files made early stay for the later checks, so their order
// matters.
TEST(Edition, TheCatalogueIsBesideTheProgramOrWhereItIsInstalled) {
  test::TempDir dir;
  const std::filesystem::path bin = dir / "bin", share = dir / "share" / "hengchuan" / "translations";
  std::filesystem::create_directories(bin);
  std::filesystem::create_directories(share);
  EXPECT_EQ(CatalogueFile(Edition::Taiwan, bin), std::filesystem::path());
  // An empty file is enough to be found: the lookup does not judge the contents.
  test::WriteBytes(share / "hengchuan_zh_TW.qm", "");
  EXPECT_EQ(CatalogueFile(Edition::Taiwan, bin), (share / "hengchuan_zh_TW.qm").lexically_normal());
  // Taiwan's catalogue does not stand in for the missing Hong Kong one.
  EXPECT_EQ(CatalogueFile(Edition::HongKong, bin), std::filesystem::path());
  // Beside the program first (the portable folder, the build folder).
  std::filesystem::create_directories(bin / "translations" / "hengchuan_zh_HK.qm");  // a folder is no file
  EXPECT_EQ(CatalogueFile(Edition::HongKong, bin), std::filesystem::path());
  test::WriteBytes(bin / "translations" / "hengchuan_zh_TW.qm", "");
  // The installed copy still exists here, so this shows which place wins.
  EXPECT_EQ(CatalogueFile(Edition::Taiwan, bin), (bin / "translations" / "hengchuan_zh_TW.qm").lexically_normal());
  // Simplified needs none.
  test::WriteBytes(bin / "translations" / "hengchuan_zh_CN.qm", "");
  // The path stays empty even though a file of the matching name now lies beside the program.
  EXPECT_EQ(CatalogueFile(Edition::Simplified, bin), std::filesystem::path());
}

}  // namespace
}  // namespace hc
