#include "engine/repeat_check.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/formula_line.h"

namespace hc {
namespace {

// The lines of file number `file`, UTF-8, handed over as the file reader
// hands them (ReadCheckedFile).
void AddFile(RepeatCheck& check, uint32_t file, const std::vector<std::string>& lines) {
  check.BeginFile(file);
  for (const std::string& line : lines) check.AddLine(line, SourceEncoding::Utf8);
}

TEST(RepeatCheck, SameItemsInAnyOrderWithAnyNumberRepeat) {
  RepeatCheck check;
  const std::vector<std::vector<std::string>> files = {
      {"甲+乙+乙+1", "乙+丙+2", "不是公式", "乙+甲+乙+9"},           // line 4 repeats line 1
      {"甲+乙+3", "丙+乙+0", "", "甲+乙+乙+乙+1", "+5", "甲+乙+x"},  // line 2 repeats file 0 line 2
  };
  for (uint32_t f = 0; f < files.size(); ++f) AddFile(check, f, files[f]);
  check.Finish();

  EXPECT_EQ(check.Formulas(), 6u);
  ASSERT_EQ(check.Repeats().size(), 2u);
  EXPECT_EQ(check.Repeats()[0].first, (LinePlace{0, 1}));
  EXPECT_EQ(check.Repeats()[0].again, (LinePlace{0, 4}));
  EXPECT_EQ(check.Repeats()[1].first, (LinePlace{0, 2}));
  EXPECT_EQ(check.Repeats()[1].again, (LinePlace{1, 2}));
  ASSERT_EQ(check.NotFormulas().size(), 4u);
  EXPECT_EQ(check.NotFormulas()[0].place, (LinePlace{0, 3}));
  EXPECT_EQ(check.NotFormulas()[0].error, FormulaLineError::NoPlus);
  EXPECT_EQ(check.NotFormulas()[1].place, (LinePlace{1, 3}));
  EXPECT_EQ(check.NotFormulas()[2].error, FormulaLineError::EmptyItem);
  EXPECT_EQ(check.NotFormulas()[3].error, FormulaLineError::BadAdjustment);
}

// Lines that are no formulas, one by one or as a count of empty lines, in
// runs between formulas: the places of repeats count them all; only the
// first `kept` are listed.
TEST(RepeatCheck, EmptyLinesCountAndPlacesStayRight) {
  RepeatCheck check(2);
  check.BeginFile(0);
  check.AddEmptyLines(1000000000);
  check.AddLine("甲+1", SourceEncoding::Utf8);
  check.AddLine("x", SourceEncoding::Utf8);
  check.AddEmptyLines(3);
  check.AddLine("甲+2", SourceEncoding::Utf8);
  check.BeginFile(1);
  check.AddLine("", SourceEncoding::Utf8);
  check.AddLine("甲+3", SourceEncoding::Utf8);
  check.Finish();
  EXPECT_EQ(check.NotFormulaCount(), 1000000005u);
  ASSERT_EQ(check.NotFormulas().size(), 2u);
  EXPECT_EQ(check.NotFormulas()[1].place, (LinePlace{0, 2}));
  EXPECT_EQ(check.RepeatCount(), 2u);
  ASSERT_EQ(check.Repeats().size(), 2u);
  EXPECT_EQ(check.Repeats()[0].first, (LinePlace{0, 1000000001}));
  EXPECT_EQ(check.Repeats()[0].again, (LinePlace{0, 1000000006}));
  EXPECT_EQ(check.Repeats()[1].again, (LinePlace{1, 2}));
}

TEST(RepeatCheck, ManyNamesAndNoFalseRepeats) {
  // 300 names need two key bytes an id; every pair {a, b} once.
  std::vector<std::string> lines;
  for (int a = 0; a < 300; a += 7)
    for (int b = a; b < 300; b += 11)
      lines.push_back("项" + std::to_string(a) + "+项" + std::to_string(b) + "+" + std::to_string(lines.size() % 12));
  RepeatCheck check;
  AddFile(check, 0, lines);
  check.Finish();
  EXPECT_TRUE(check.Repeats().empty());
  AddFile(check, 1, {"项11+项0+5"});  // items 0 and 11 came as line 2
  check.Finish();
  ASSERT_EQ(check.Repeats().size(), 1u);
  EXPECT_EQ(check.Repeats()[0].first.line, 2u);
}

// Lines of several files, formulas and lines that are not, checked against a
// literal count: the places of the repeats follow from the lines that are no
// formulas and from where each file begins (a file of no formulas, an empty
// file). Names share their first 8 or 16 bytes, or are longer than 16, so
// that they are told apart by all their bytes.
TEST(RepeatCheck, PlacesOfRepeatsAcrossFilesAndLinesThatAreNoFormulas) {
  const std::vector<std::string> names = {"甲",
                                          "abcdefgh1",
                                          "abcdefgh2",
                                          "abcdefghijklmnoA",
                                          "abcdefghijklmnoB",
                                          "abcdefghijklmnopA",
                                          "abcdefghijklmnopB",
                                          "甲甲甲甲甲甲乙"};
  const std::vector<std::string> bad = {"", "无", "+1", "甲+x", "甲++1"};
  std::vector<std::vector<std::string>> files(4);
  uint32_t state = 7;
  const auto next = [&](uint32_t below) { return (state = state * 1103515245u + 12345u) / 65536u % below; };
  for (int i = 0; i < 300; ++i) files[0].push_back(next(4) == 0 ? bad[next(5)] : "");
  for (int f : {0, 2, 3})
    for (int i = 0; i < 300; ++i) {
      if (next(5) == 0) {
        files[static_cast<size_t>(f)].push_back(bad[next(5)]);
        continue;
      }
      std::string line;
      for (uint32_t k = 1 + next(3); k > 0; --k) line += names[next(8)] + "+";
      files[static_cast<size_t>(f)].push_back(line + std::to_string(next(10)));
    }
  files[0].resize(40);  // file 0: no formula at all; file 1: empty

  std::map<std::multiset<std::string>, LinePlace> first;
  std::vector<RepeatPair> expected;
  uint64_t formulas = 0, notFormulas = 0;
  RepeatCheck check;
  for (uint32_t f = 0; f < files.size(); ++f) {
    AddFile(check, f, files[f]);
    for (uint64_t l = 0; l < files[f].size(); ++l) {
      const FormulaLine parsed = ParseFormulaLine(files[f][l]);
      if (parsed.error != FormulaLineError::None) {
        ++notFormulas;
        continue;
      }
      ++formulas;
      const LinePlace place{f, l + 1};
      const auto [it, fresh] = first.try_emplace({parsed.items.begin(), parsed.items.end()}, place);
      if (!fresh) expected.push_back({it->second, place});
    }
  }
  check.Finish();
  EXPECT_EQ(check.Formulas(), formulas);
  EXPECT_EQ(check.NotFormulas().size(), notFormulas);
  ASSERT_EQ(check.Repeats().size(), expected.size());
  ASSERT_GT(expected.size(), 100u);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(check.Repeats()[i].first, expected[i].first) << i;
    EXPECT_EQ(check.Repeats()[i].again, expected[i].again) << i;
  }
}

}  // namespace
}  // namespace hc
