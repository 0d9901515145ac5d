#include "base/translation.h"

#include <gtest/gtest.h>

#include <map>

namespace hc {
namespace {

TEST(Fill, PutsEachArgumentInItsPlaceOnce) {
  struct Case {
    std::string_view pattern;
    std::string filled;
  } cases[] = {
      {"无法打开文件 \"%1\"：%2。", "无法打开文件 \"a%2.txt\"：没有权限。"},  // an argument's own %2 stays
      {"%2 在前，%1 在后", "没有权限 在前，a%2.txt 在后"},
      {"%1%1",
       "a%2.txt"
       "a%2.txt"},
      {"%3 与 %0 和 100%", "%3 与 %0 和 100%"},  // no third argument, no %0; a % at the end
      {"%10",
       "a%2.txt"
       "0"},  // one digit only
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Fill(c.pattern, {"a%2.txt", std::string("没有权限")}), c.filled) << c.pattern;
  EXPECT_EQ(Fill("已生成 %1 条，共 %2 条", {size_t{12}, -3}), "已生成 12 条，共 -3 条");
  EXPECT_EQ(Fill("%1", {}), "%1");
}

// A catalogue of two texts, counting how often it is asked.
class TwoTexts final : public Translator {
 public:
  std::optional<std::string> Translate(std::string_view context, std::string_view source) const override {
    ++asked;
    const auto it = texts.find({std::string(context), std::string(source)});
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
  std::map<std::pair<std::string, std::string>, std::string> texts{{{"hc::files", "文件"}, "檔案"},
                                                                   {{"hc::cli", "文件"}, "文件"}};
  mutable int asked = 0;
};

TEST(Tr, AsksTheInstalledTranslatorAndFallsBackToTheSource) {
  EXPECT_EQ(Tr("hc::files", "文件"), "文件");  // none installed
  TwoTexts catalogue;
  const Translator* before = InstallTranslator(&catalogue);
  EXPECT_EQ(before, nullptr);
  EXPECT_EQ(Tr("hc::files", "文件"), "檔案");
  EXPECT_EQ(Tr("hc::cli", "文件"), "文件");         // the context tells the two apart
  EXPECT_EQ(Tr("hc::engine", "文件夹"), "文件夹");  // not in the catalogue
  EXPECT_EQ(catalogue.asked, 3);
  EXPECT_EQ(InstallTranslator(before), &catalogue);
  EXPECT_EQ(Tr("hc::files", "文件"), "文件");
}

}  // namespace
}  // namespace hc
