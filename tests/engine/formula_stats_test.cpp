#include "engine/formula_stats.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/formula_table.h"
#include "engine/generation.h"
#include "support/counting_progress.h"
#include "support/fourteen_items.h"
#include "support/quiet_progress.h"

namespace hc {
namespace {

std::vector<std::string> Labels(const Distribution& d) {
  std::vector<std::string> labels;
  for (const StatBar& bar : d.bars) labels.push_back(bar.label);
  return labels;
}

std::vector<uint64_t> Observed(const Distribution& d) {
  std::vector<uint64_t> counts;
  for (const StatBar& bar : d.bars) counts.push_back(bar.observed);
  return counts;
}

std::map<std::string, uint64_t> ByLabel(const Distribution& d) {
  std::map<std::string, uint64_t> counts;
  for (const StatBar& bar : d.bars) counts[bar.label] = bar.observed;
  return counts;
}

TEST(FormulaStatistics, CountsLengthsItemsAndAdjustmentsOfText) {
  const FormulaTable table(std::vector<std::string>{"甲+乙+3", "乙+乙+乙+丙+0", "", "甲+x", "丙+3", "+甲+1"});
  const FormulaStatistics s = TableStatistics(table);
  EXPECT_EQ(s.formulas, 3u);
  EXPECT_EQ(s.notFormulas, 3u);

  // Lengths 1 to 4 (none of 3): 1, 1, 0, 1 against 0.75 each.
  EXPECT_EQ(Labels(s.lengths), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(Observed(s.lengths), (std::vector<uint64_t>{1, 1, 0, 1}));
  EXPECT_DOUBLE_EQ(s.lengths.bars[0].expected, 0.75);
  EXPECT_DOUBLE_EQ(s.lengths.chiSquare, 3 * (0.25 * 0.25 / 0.75) + 0.75);
  EXPECT_EQ(s.lengths.degreesOfFreedom, 3);

  EXPECT_EQ(Labels(s.items), (std::vector<std::string>{"甲", "乙", "丙"}));
  EXPECT_EQ(Observed(s.items), (std::vector<uint64_t>{1, 4, 2}));
  EXPECT_DOUBLE_EQ(s.items.bars[1].expected, 7.0 / 3);

  // Every number from 0 to the largest, seen or not.
  EXPECT_EQ(Observed(s.adjustments), (std::vector<uint64_t>{1, 0, 0, 2}));
  EXPECT_EQ(s.adjustments.degreesOfFreedom, 3);
}

TEST(FormulaStatistics, EdgesOfTheData) {
  EXPECT_EQ(TableStatistics(FormulaTable()).lengths.bars.size(), 0u);
  // One bar: nothing to compare.
  const FormulaStatistics one = TableStatistics(FormulaTable(std::vector<std::string>{"甲+1", "甲+1"}));
  EXPECT_EQ(one.items.degreesOfFreedom, 0);
  EXPECT_TRUE(one.items.WithinBound());
  // Adjustment numbers too large for a bar each: the ones seen, no figure.
  const FormulaStatistics large =
      TableStatistics(FormulaTable(std::vector<std::string>{"甲+2147483647", "乙+5", "甲+5"}));
  EXPECT_EQ(Labels(large.adjustments), (std::vector<std::string>{"5", "2147483647"}));
  EXPECT_EQ(large.adjustments.degreesOfFreedom, 0);
}

TEST(ChiSquareBound1Percent, NearTheTabulatedPoints) {
  // Tabulated 99 % points of the chi-square distribution.
  const std::vector<std::pair<int64_t, double>> points = {{3, 11.345}, {13, 27.688}, {20, 37.566}, {100, 135.807}};
  for (const auto& [df, point] : points) EXPECT_NEAR(ChiSquareBound1Percent(df), point, point * 0.01) << df;
  EXPECT_EQ(ChiSquareBound1Percent(0), 0);
}

using test::FourteenItems;

TEST(FormulaStatistics, UniformRunIsEvenAndTextGivesTheSameFigures) {
  test::QuietProgress progress;
  UniformSource uniform(20261215);
  FormulaTable generated;
  GenerateFormulas(FourteenItems(), TGenerationSettings{10, 30, 50000, 12}, progress, uniform, generated);
  const FormulaStatistics s = TableStatistics(generated);
  EXPECT_EQ(s.formulas, 50000u);
  EXPECT_EQ(s.lengths.bars.size(), 21u);
  EXPECT_EQ(s.items.bars.size(), 14u);
  EXPECT_EQ(s.adjustments.bars.size(), 12u);
  for (const Distribution* d : {&s.lengths, &s.items, &s.adjustments})
    EXPECT_TRUE(d->WithinBound()) << d->chiSquare << " > " << d->bound;

  std::vector<std::string> lines;
  for (size_t i = 0; i < generated.size(); ++i) lines.push_back(generated.Line(i));
  const FormulaStatistics fromText = TableStatistics(FormulaTable(lines));
  EXPECT_EQ(Observed(fromText.lengths), Observed(s.lengths));
  // Text lists the items as they first appear, the table in its order.
  EXPECT_EQ(ByLabel(fromText.items), ByLabel(s.items));
  EXPECT_EQ(Observed(fromText.adjustments), Observed(s.adjustments));
  EXPECT_NEAR(fromText.items.chiSquare, s.items.chiSquare, 1e-9 * s.items.chiSquare);

  // With progress: the same figures, the rows as the total and as done; a
  // cancel stops it with no figures at all, for text and generated tables.
  test::CountingProgress whole;
  const std::optional<FormulaStatistics> reported = TableStatistics(generated, whole);
  ASSERT_TRUE(reported);
  EXPECT_EQ(Observed(reported->items), Observed(s.items));
  EXPECT_EQ(whole.total, 50000u);
  EXPECT_EQ(whole.done, 50000u);
  FormulaTable text(lines);
  for (FormulaTable* table : {&generated, &text}) {
    test::CountingProgress stopped;
    stopped.cancelAfter = 2;
    EXPECT_FALSE(TableStatistics(*table, stopped).has_value());
    EXPECT_EQ(stopped.questions, 3);
  }
}

// A formula of 200,000 items beside one of two: the lengths seen, not the
// 199,999 between them, and a GB18030 line read from its bytes.
TEST(FormulaStatistics, FarApartLengthsShowOnlyTheLengthsSeen) {
  StatisticsCollector collector;
  std::string longLine;
  for (int i = 0; i < 200000; ++i) longLine += "甲+";
  collector.AddLine(longLine + "1");
  collector.AddRawLine(EncodeFileText("甲+乙+2", FileEncoding::Gb18030), SourceEncoding::Gb18030);
  collector.AddLine("");
  const FormulaStatistics s = collector.Result();
  EXPECT_EQ(s.formulas, 2u);
  EXPECT_EQ(s.notFormulas, 1u);
  ASSERT_EQ(s.lengths.bars.size(), 2u);
  EXPECT_EQ(s.lengths.bars[1].label, "200000");
  EXPECT_EQ(s.lengths.degreesOfFreedom, 0);
  EXPECT_EQ(ByLabel(s.items), (std::map<std::string, uint64_t>{{"甲", 200001}, {"乙", 1}}));
}

}  // namespace
}  // namespace hc
