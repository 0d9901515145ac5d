#include "engine/excluded_formulas.h"

#include <gtest/gtest.h>

#include <set>

#include "base/errors.h"
#include "engine/formula_line.h"
#include "engine/generation.h"
#include "files/formula_line_reader.h"
#include "support/counting_progress.h"
#include "support/quiet_progress.h"
#include "support/temp_dir.h"

namespace hc {
namespace {

std::vector<std::string> PositionItems(int n) {
  std::vector<std::string> items;
  for (int i = 0; i < n; ++i) items.push_back("平" + std::to_string(i) + "生肖");
  return items;
}

// The items of a formula as a sorted multiset: what makes two formulas repeat.
std::multiset<std::string> ItemsOf(const std::string& line) {
  const FormulaLine f = ParseFormulaLine(line);
  return {f.items.begin(), f.items.end()};
}

// Lines of UTF-8 text, CR LF after each.
std::string FileText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

TEST(ExcludedFormulas, UsesFormulasOfTheItemsAndSkipsTheRest) {
  test::TempDir dir;
  test::WriteBytes(dir / "old.txt", FileText({"平1生肖+平2生肖+3", "平2生肖+平1生肖+9",  // the same items: one formula
                                              "平0生肖+0", "平1生肖+平1生肖+平1生肖+5",
                                              "平1生肖+平99生肖+3",  // an item outside the list
                                              "不是公式", "", "", "平1生肖+"}));
  ExcludedFormulas excluded(PositionItems(10));
  EXPECT_EQ(ReadExcludedFile(dir / "old.txt", excluded).zeroByte, std::nullopt);
  excluded.Seal();
  EXPECT_EQ(excluded.Used(), 4u);
  EXPECT_EQ(excluded.Skipped(), 5u);   // the two blank lines among them
  EXPECT_EQ(excluded.Formulas(), 5u);  // what the file holds, whatever the items
  EXPECT_EQ(excluded.Distinct(), 3u);
  EXPECT_EQ(excluded.DistinctWithin(1, 1), 1u);
  EXPECT_EQ(excluded.DistinctWithin(2, 3), 2u);
  EXPECT_EQ(excluded.DistinctWithin(4, 30), 0u);
}

// All formulas of 1 to 2 items from 10 (65), with 20 of them excluded: a run
// asking for the other 45 makes exactly those, with either source; a run
// asking for one more is refused, naming what is left.
TEST(ExcludedFormulas, ARunMakesNoExcludedFormulaAndCountsThemOut) {
  const std::vector<std::string> items = PositionItems(10);
  TGenerationSettings settings;
  settings.MinLength = 1;
  settings.MaxLength = 2;
  settings.MaxAdjust = 12;

  std::set<std::multiset<std::string>> all;
  {
    test::QuietProgress progress;
    UniformSource source(1);
    FormulaTable table;
    settings.Count = 65;
    GenerateFormulas(items, settings, progress, source, table);
    for (size_t i = 0; i < table.size(); ++i) all.insert(ItemsOf(table.Line(i)));
    ASSERT_EQ(all.size(), 65u);
  }

  ExcludedFormulas excluded(items);
  std::vector<std::string> lines;
  std::set<std::multiset<std::string>> excludedSets;
  int taken = 0;
  for (const auto& formula : all) {
    if (taken++ % 3 != 0) continue;
    // Written in reverse order with another number: still the same formula.
    std::string line;
    for (auto it = formula.rbegin(); it != formula.rend(); ++it) line += *it + "+";
    lines.push_back(line + "7");
    excludedSets.insert(formula);
  }
  // A third of them from a GB18030 file, a third from a Big5 one: the same
  // names, other bytes.
  const size_t third = lines.size() / 3;
  std::string gb18030, big5;
  for (size_t i = third; i < 2 * third; ++i) gb18030 += EncodeFileText(lines[i], FileEncoding::Gb18030) + "\r\n";
  for (size_t i = 2 * third; i < lines.size(); ++i) big5 += EncodeFileText(lines[i], FileEncoding::Big5) + "\r\n";
  lines.resize(third);
  test::TempDir dir;
  test::WriteBytes(dir / "utf8.txt", FileText(lines));
  test::WriteBytes(dir / "gb18030.txt", gb18030);
  test::WriteBytes(dir / "big5.txt", big5);
  for (const char* file : {"utf8.txt", "gb18030.txt"}) ReadExcludedFile(dir / file, excluded);
  ReadExcludedFile(dir / "big5.txt", excluded, nullptr, ReadingRuleFor(950));
  excluded.Seal();
  ASSERT_EQ(excluded.Distinct(), 22u);

  settings.Count = 65 - 22;
  for (int source = 0; source < 2; ++source) {
    test::QuietProgress progress;
    FormulaTable table;
    if (source == 0) {
      UniformSource uniform(5);
      GenerateFormulas(items, settings, progress, uniform, table, &excluded);
    } else {
      SplitMix64Clock clock(5);
      RandomSource random{0, &clock};
      GenerateFormulas(items, settings, progress, random, table, &excluded);
    }
    ASSERT_EQ(table.size(), 43u);
    std::set<std::multiset<std::string>> made;
    for (size_t i = 0; i < table.size(); ++i) {
      const auto formula = ItemsOf(table.Line(i));
      EXPECT_EQ(excludedSets.count(formula), 0u) << table.Line(i);
      made.insert(formula);
    }
    EXPECT_EQ(made.size(), 43u);
  }

  settings.Count = 44;
  test::QuietProgress progress;
  UniformSource uniform(5);
  FormulaTable table;
  try {
    GenerateFormulas(items, settings, progress, uniform, table, &excluded);
    FAIL() << "a Count above what the excluded formulas leave was accepted";
  } catch (const InputError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find(" 65 "), std::string::npos) << message;
    EXPECT_NE(message.find(" 22 "), std::string::npos) << message;
    EXPECT_NE(message.find(" 43 "), std::string::npos) << message;
  }
}

// Reading reports the lines read, blank ones counted in bulk, and stops when
// the user asks.
TEST(ExcludedFormulas, ReadingReportsItsLinesAndStopsWhenCancelled) {
  test::TempDir dir;
  std::string text = FileText({"平1生肖+平2生肖+3"});
  text += std::string(20000, '\n');  // a file of blank lines is counted, not handed over line by line
  for (int i = 0; i < 9000; ++i) text += "平1生肖+平" + std::to_string(i % 10) + "生肖+" + std::to_string(i) + "\r\n";
  test::WriteBytes(dir / "old.txt", text);

  test::CountingProgress whole;
  ExcludedFormulas excluded(PositionItems(10));
  ReadExcludedFile(dir / "old.txt", excluded, &whole);
  EXPECT_EQ(excluded.Used() + excluded.Skipped(), 29001u);
  EXPECT_GT(whole.total, 0u);
  EXPECT_GT(whole.done, 24000u);  // reported every 4096 lines
  EXPECT_GE(whole.questions, 3);  // once for the blank lines, then every 4096 lines

  test::CountingProgress stopped;
  stopped.cancelAfter = 1;
  ExcludedFormulas partial(PositionItems(10));
  EXPECT_THROW(ReadExcludedFile(dir / "old.txt", partial, &stopped), WorkCancelled);
  EXPECT_EQ(stopped.questions, 2);
  EXPECT_LT(partial.Used() + partial.Skipped(), 29001u);
}

}  // namespace
}  // namespace hc
