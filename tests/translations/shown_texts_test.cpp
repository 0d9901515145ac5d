// Every Chinese text in src/ is in the catalogue: each is the text of a
// translation call (which lupdate takes into translations/*.ts, checked by
// catalogue_test.sh), or a text that is never shown (texts_not_shown.txt).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "translations/string_literals.h"

namespace hc::test {
namespace {

// The sample is a raw string, so its quotes and backslashes reach the scanner as a source file
// would hold them. The literals with Chinese in them must come back in source order, each with its
// translated flag.
TEST(StringLiterals, FindsTheTextsLupdateTakesAndTheOthers) {
  const std::string code = R"code(
    // "注释" and /* "注释" */ are no texts
    auto a = Tr("hc::cli", "第一行\n"
                "第二行");
    auto b = HC_TRANSLATE_NOOP(
        "hc::cli", "表");
    auto c = QCoreApplication::translate("hc::MainWindow", "标题");
    auto d = tr("按钮") + QStringLiteral("标签") + u8"属性.ini";
    auto e = Tr(kContext, "上下文不是文字");
    char f = '"'; int g = 1'000'000; auto h = "‘引号’\"";
    auto i = R"x(原始 "文字")x" + Fill(Tr("hc::files", "%1 个"), {"个"});
  )code";
  std::vector<std::pair<std::string, bool>> found;
  // Contexts such as "hc::cli" have no Chinese and are dropped here, but they still count in the
  // indexes used below.
  for (const StringLiteral& literal : StringLiterals(code))
    if (HasChinese(literal.text)) found.emplace_back(literal.text, literal.translated);
  // Adjacent pieces are joined into one text, and escapes stay as written: \n is a backslash and
  // an n, not a line break.
  const std::vector<std::pair<std::string, bool>> expected{
      {"第一行\\n第二行", true},
      {"表", true},
      {"标题", true},
      {"按钮", true},
      {"标签", false},
      {"属性.ini", false},
      {"上下文不是文字", false},
      {"‘引号’\\\"", false},
      {"原始 \"文字\"", false},
      {"%1 个", true},
      {"个", false},
  };
  EXPECT_EQ(found, expected);
  EXPECT_EQ(StringLiterals(code)[1].line, 3);
  EXPECT_EQ(StringLiterals(code)[3].line, 6);
  // Curly quotes, an ellipsis or an accented letter alone do not count as Chinese; Chinese
  // punctuation does, and so does a character of four UTF-8 bytes.
  EXPECT_FALSE(HasChinese("abc … “+” é"));
  EXPECT_TRUE(HasChinese("a、b"));
  EXPECT_TRUE(HasChinese("（"));
  EXPECT_TRUE(HasChinese("\xF0\xA0\x80\x80"));  // 𠀀
}

// Lines are kept untrimmed, so an entry must match a literal's text exactly, escapes included. A
// file that cannot be opened gives an empty set, which exempts nothing.
std::set<std::string> ListIn(const std::filesystem::path& file) {
  std::set<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') lines.insert(line);
  return lines;
}

TEST(ShownTexts, EveryChineseTextInTheCodeGoesThroughTheCatalogue) {
  const std::filesystem::path root = HC_SOURCE_DIR;
  const std::filesystem::path here = root / "tests" / "translations";
  const std::set<std::string> notShown = ListIn(here / "texts_not_shown.txt");
  std::ostringstream untranslated;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "src")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string name = entry.path().lexically_relative(root).generic_string();
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string code((std::istreambuf_iterator<char>(in)), {});
    for (const StringLiteral& literal : StringLiterals(code)) {
      // The exemption goes by text alone: one listed entry covers that text wherever it stands in
      // src/.
      if (literal.translated || !HasChinese(literal.text) || notShown.count(literal.text)) continue;
      untranslated << name << ":" << literal.line << ": \"" << literal.text << "\"\n";
    }
  }
  // The finds are gathered first, so one failure names them all.
  if (!untranslated.str().empty())
    ADD_FAILURE() << "Texts shown outside the catalogue: mark them with tr() or hc::Tr (src/base/translation.h) "
                     "and run tools/translations/update.sh, or, where a text is never shown, add it to "
                     "tests/translations/texts_not_shown.txt:\n"
                  << untranslated.str();
}

}  // namespace
}  // namespace hc::test
