#pragma once
// Statistics of a formula table, to see how evenly a run spread its formulas:
// how many formulas, how many items each has, how often each item is used and
// each adjustment number comes, each against an even share with a chi-square
// figure and its 1 % bound. Any formula text serves (a generated table, an
// imported file): a line is split at "+", the last part is the adjustment
// number (engine/formula_line.h).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/text_codec.h"
#include "engine/formula_items.h"
#include "engine/progress.h"

namespace hc {

class FormulaTable;

struct StatBar {
  std::string label;  // the length, the item name or the adjustment number
  uint64_t observed = 0;
  double expected = 0;  // the even share
};

// Observed counts against an even share of their total.
struct Distribution {
  std::vector<StatBar> bars;
  double chiSquare = 0;          // Σ (observed − expected)² / expected
  int64_t degreesOfFreedom = 0;  // bars − 1; 0 when there is nothing to compare
  double bound = 0;              // exceeded by chance once in a hundred evens
  bool WithinBound() const { return degreesOfFreedom == 0 || chiSquare <= bound; }
};

struct FormulaStatistics {
  uint64_t formulas = 0;
  uint64_t notFormulas = 0;  // lines that do not read as formulas (blank ones too)
  // Items a formula has, every length from the shortest to the longest seen;
  // when they are more than kMaxAdjustmentBars apart, only the lengths
  // seen, with no chi-square figure.
  Distribution lengths;
  // Uses of each item (an item twice in a formula counts twice): for a
  // generated table every item of the run in its order, used or not; for text
  // the names in the order they first appear.
  Distribution items;
  // Every adjustment number from 0 to the largest seen; when that is above
  // kMaxAdjustmentBars, only the numbers seen, with no chi-square figure.
  Distribution adjustments;
};

inline constexpr int64_t kMaxAdjustmentBars = 100000;

// The chi-square value that a chi-square variable with `degreesOfFreedom`
// exceeds with probability 1 % (Wilson and Hilferty's approximation, within
// 1 % of the exact point from 3 degrees of freedom on); 0 for 0.
double ChiSquareBound1Percent(int64_t degreesOfFreedom);

// The comparison in words, as the statistics dialog's charts and
// `hengchuan-cli stats` show it after the name of what is counted:
// "卡方 12.3，自由度 20，1% 界限 37.6，在界限内" (or "超出界限"), or
// "没有可比较的卡方值" when there is nothing to compare.
std::string ChiSquareText(const Distribution& d);

// Collects the statistics line by line.
class StatisticsCollector {
 public:
  StatisticsCollector();
  // Items known in advance (a generated table's), so that unused ones show.
  explicit StatisticsCollector(const std::vector<std::string>& itemNames);

  // A line of UTF-8 text.
  void AddLine(std::string_view line);
  // A line of a formula file, its bytes without the line end in `encoding`
  // (GB18030 or UTF-8); each name is decoded once.
  void AddRawLine(std::string_view raw, SourceEncoding encoding);
  // n empty lines: lines that are no formulas.
  void AddEmptyLines(uint64_t n) { notFormulas_ += n; }
  // One formula given by its item numbers (into the names given or seen).
  void AddFormula(const uint32_t* items, size_t count, int32_t adjustment);

  FormulaStatistics Result() const;

 private:
  void CountLength(size_t count);

  FormulaItems items_;  // numbers the names of text lines
  std::vector<uint64_t> itemUses_;
  // By length: a vector for the usual lengths, a map beyond (a formula of a
  // hundred million items costs one entry).
  std::vector<uint64_t> lengthCounts_;
  std::map<size_t, uint64_t> longLengths_;
  std::unordered_map<int32_t, uint64_t> adjust_;  // by number
  uint64_t formulas_ = 0;
  uint64_t notFormulas_ = 0;
  std::vector<int32_t> lineItems_;
};

// The statistics of every row of the table; a generated table is read from
// its item numbers, without rendering its text.
FormulaStatistics TableStatistics(const FormulaTable& table);
// The same, with the rows as `progress`'s total and the rows read as done;
// nullopt once it is cancelled.
std::optional<FormulaStatistics> TableStatistics(const FormulaTable& table, Progress& progress);

}  // namespace hc
