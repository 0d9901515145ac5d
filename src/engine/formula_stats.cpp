/*
 * Counts formula lengths, item uses and adjustment numbers, then sets each distribution against an
 * even share. StatisticsCollector takes either text lines, whose item names it numbers as they
 * appear, or ready item indices. Both feed the same counters, and Result turns these into bars
 * without changing them. TableStatistics picks the path by whether the table's rows were
 * generated, and can report progress and be cancelled.
 */
#include "engine/formula_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/translation.h"
#include "engine/formula_line.h"
#include "engine/formula_table.h"
#include "engine/row_key.h"

namespace hc {

namespace {

// Fills in the even share and the chi-square figure of the bars.
Distribution Compare(std::vector<StatBar> bars, bool withChiSquare) {
  // Bars of 10, 20 and 30 give an expected 20 each, a chi-square of 100/20 + 0 + 100/20 = 10 and 2
  // degrees of freedom.
  Distribution d;
  d.bars = std::move(bars);
  uint64_t total = 0;
  for (const StatBar& bar : d.bars) total += bar.observed;
  if (d.bars.empty()) return d;
  const double expected = static_cast<double>(total) / static_cast<double>(d.bars.size());
  for (StatBar& bar : d.bars) bar.expected = expected;
  // An early return keeps the default figures; a total of 0 would otherwise divide 0 by 0, and a
  // single bar has nothing to be compared with.
  if (!withChiSquare || total == 0 || d.bars.size() < 2) return d;
  for (const StatBar& bar : d.bars) {
    const double diff = static_cast<double>(bar.observed) - expected;
    d.chiSquare += diff * diff / expected;
  }
  d.degreesOfFreedom = static_cast<int64_t>(d.bars.size()) - 1;
  d.bound = ChiSquareBound1Percent(d.degreesOfFreedom);
  return d;
}

}  // namespace

// Uses the Wilson-Hilferty approximation, in which the cube root of chi-square over k is nearly
// normal. For k = 10, a is 0.0222 and the bound about 23.2.
double ChiSquareBound1Percent(int64_t degreesOfFreedom) {
  if (degreesOfFreedom <= 0) return 0;
  constexpr double z = 2.3263478740408408;  // the standard normal's 99 % point
  const double k = static_cast<double>(degreesOfFreedom);
  const double a = 2.0 / (9.0 * k);
  return k * std::pow(1.0 - a + z * std::sqrt(a), 3);
}

std::string ChiSquareText(const Distribution& d) {
  if (d.degreesOfFreedom == 0) return Tr("hc::engine", "没有可比较的卡方值");
  auto fixed = [](double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    return std::string(text);
  };
  //: The chi-square figure (%1), its degrees of freedom (%2) and the figure it stays below 99 times in 100 (%3).
  return Fill(d.WithinBound() ? Tr("hc::engine", "卡方 %1，自由度 %2，1% 界限 %3，在界限内")
                              //: The same where the figure is beyond the bound.
                              : Tr("hc::engine", "卡方 %1，自由度 %2，1% 界限 %3，超出界限"),
              {fixed(d.chiSquare), d.degreesOfFreedom, fixed(d.bound)});
}

namespace {

constexpr size_t kShortLengths = 4096;

}  // namespace

StatisticsCollector::StatisticsCollector() : items_({}, true) {}

StatisticsCollector::StatisticsCollector(const std::vector<std::string>& itemNames)
    : items_(itemNames, true), itemUses_(itemNames.size(), 0) {}

void StatisticsCollector::AddLine(std::string_view line) { AddRawLine(line, SourceEncoding::Utf8); }

void StatisticsCollector::AddRawLine(std::string_view raw, SourceEncoding encoding) {
  FormulaLineError error;
  int32_t adjustment = 0;
  if (items_.Read(raw, encoding, lineItems_, error, adjustment) != FormulaItems::Outcome::Formula) {
    ++notFormulas_;
    return;
  }
  // Reading the line may have numbered new names, so the counters must grow before they are
  // indexed by item.
  if (itemUses_.size() < items_.Names().size()) itemUses_.resize(items_.Names().size(), 0);
  ++formulas_;
  CountLength(lineItems_.size());
  for (int32_t item : lineItems_) ++itemUses_[static_cast<size_t>(item)];
  ++adjust_[adjustment];
}

void StatisticsCollector::CountLength(size_t count) {
  // Lengths from 4096 on go to a map, so one enormous line does not stretch the array to its
  // length.
  if (count >= kShortLengths) {
    ++longLengths_[count];
    return;
  }
  if (lengthCounts_.size() <= count) lengthCounts_.resize(count + 1, 0);
  ++lengthCounts_[count];
}

// The items must be indices into the names given to the constructor: unlike AddRawLine, this does
// not grow itemUses_. The caller's indices are not checked.
void StatisticsCollector::AddFormula(const uint32_t* items, size_t count, int32_t adjustment) {
  ++formulas_;
  CountLength(count);
  for (size_t i = 0; i < count; ++i) ++itemUses_[items[i]];
  ++adjust_[adjustment];
}

FormulaStatistics StatisticsCollector::Result() const {
  FormulaStatistics s;
  s.formulas = formulas_;
  s.notFormulas = notFormulas_;

  std::vector<StatBar> bars;
  std::map<size_t, uint64_t> seen(longLengths_);
  for (size_t len = 0; len < lengthCounts_.size(); ++len)
    if (lengthCounts_[len]) seen.emplace(len, lengthCounts_[len]);
  // Gaps are filled with zero bars only while the span is small: lengths 3 and 5 give bars 3, 4
  // and 5. Beyond that only the lengths seen get bars, and the chi-square is left out because the
  // missing lengths would distort it.
  const bool everyLength = seen.empty() || seen.rbegin()->first - seen.begin()->first < kMaxAdjustmentBars;
  if (everyLength) {
    // With nothing seen, the emptiness test comes before rbegin() is read and no bar is made.
    for (size_t len = seen.empty() ? 1 : seen.begin()->first; !seen.empty() && len <= seen.rbegin()->first; ++len) {
      const auto it = seen.find(len);
      bars.push_back({std::to_string(len), it == seen.end() ? 0 : it->second, 0});
    }
  } else {
    for (const auto& [len, count] : seen) bars.push_back({std::to_string(len), count, 0});
  }
  s.lengths = Compare(std::move(bars), everyLength);

  bars.clear();
  const std::vector<std::string>& names = items_.Names();
  // A line rejected partway, such as "a++5", has already numbered its first name, so there can be
  // more names than counters; those names show 0 uses.
  for (size_t i = 0; i < names.size(); ++i) bars.push_back({names[i], i < itemUses_.size() ? itemUses_[i] : 0, 0});
  s.items = Compare(std::move(bars), true);

  bars.clear();
  // Stays at -1 without formulas, so the loop below makes no bars. Otherwise bars start at 0 even
  // if 0 never occurred: numbers 1 and 3 give bars 0 to 3.
  int32_t largest = -1;
  for (const auto& [number, count] : adjust_) largest = std::max(largest, number);
  const bool every = largest < kMaxAdjustmentBars;
  if (every) {
    for (int32_t number = 0; number <= largest; ++number) {
      const auto it = adjust_.find(number);
      bars.push_back({std::to_string(number), it == adjust_.end() ? 0 : it->second, 0});
    }
  } else {
    std::vector<std::pair<int32_t, uint64_t>> seen(adjust_.begin(), adjust_.end());
    // Puts the bars in ascending order whatever order adjust_ yields its entries in.
    std::sort(seen.begin(), seen.end());
    for (const auto& [number, count] : seen) bars.push_back({std::to_string(number), count, 0});
  }
  s.adjustments = Compare(std::move(bars), every);
  return s;
}

namespace {

// How many rows go by between two reports to the progress.
constexpr size_t kRowsPerReport = 4096;

// The statistics of the table, reporting to `progress` when there is one;
// nullopt once it is cancelled.
std::optional<FormulaStatistics> Collect(const FormulaTable& table, Progress* progress) {
  if (progress) progress->SetTotal(table.size());
  const auto goOn = [progress](size_t row) {
    // Cancellation is looked at on rows 0, 4096, 8192 and so on, so up to 4095 further rows may be
    // counted after a request.
    if (progress == nullptr || row % kRowsPerReport != 0) return true;
    progress->SetDone(row);
    return !progress->Cancelled();
  };
  if (!table.IsGenerated()) {
    StatisticsCollector collector;
    std::string line;
    for (size_t i = 0; i < table.size(); ++i) {
      if (!goOn(i)) return std::nullopt;
      line.clear();
      table.AppendLine(i, line);
      collector.AddLine(line);
    }
    return collector.Result();
  }
  const GeneratedRows& rows = table.Rows();
  StatisticsCollector collector(rows.itemNames);
  std::vector<uint32_t> items;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!goOn(i)) return std::nullopt;
    items.clear();
    // Row i's index bytes lie between offsets i and i + 1; they are counted directly, without
    // building or parsing the row's text.
    ForEachIndex(rows.indexBytes.data() + rows.offsets[i], rows.indexBytes.data() + rows.offsets[i + 1],
                 [&](uint32_t index) { items.push_back(index); });
    collector.AddFormula(items.data(), items.size(), rows.adjust[i]);
  }
  return collector.Result();
}

}  // namespace

// Without a progress, Collect has no path to nullopt, so the result can be dereferenced unchecked.
FormulaStatistics TableStatistics(const FormulaTable& table) { return *Collect(table, nullptr); }

std::optional<FormulaStatistics> TableStatistics(const FormulaTable& table, Progress& progress) {
  std::optional<FormulaStatistics> statistics = Collect(table, &progress);
  // The last report inside the loop falls on a multiple of 4096, for example 8192 of 10000 rows,
  // so completion is reported here, and only if not cancelled.
  if (statistics) progress.SetDone(table.size());
  return statistics;
}

}  // namespace hc
