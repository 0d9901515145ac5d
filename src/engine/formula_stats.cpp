#include "engine/formula_stats.h"

#include <algorithm>
#include <cmath>

#include "engine/formula_line.h"
#include "engine/formula_table.h"
#include "engine/row_key.h"

namespace hc {

namespace {

// Fills in the even share and the chi-square figure of the bars.
Distribution Compare(std::vector<StatBar> bars, bool withChiSquare) {
  Distribution d;
  d.bars = std::move(bars);
  uint64_t total = 0;
  for (const StatBar& bar : d.bars) total += bar.observed;
  if (d.bars.empty()) return d;
  const double expected = static_cast<double>(total) / static_cast<double>(d.bars.size());
  for (StatBar& bar : d.bars) bar.expected = expected;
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

double ChiSquareBound1Percent(int64_t degreesOfFreedom) {
  if (degreesOfFreedom <= 0) return 0;
  constexpr double z = 2.3263478740408408;  // the standard normal's 99 % point
  const double k = static_cast<double>(degreesOfFreedom);
  const double a = 2.0 / (9.0 * k);
  return k * std::pow(1.0 - a + z * std::sqrt(a), 3);
}

StatisticsCollector::StatisticsCollector(const std::vector<std::string>& itemNames)
    : names_(itemNames), itemUses_(itemNames.size(), 0) {
  // Item i is names_[i] even if a name comes twice; text finds the first.
  for (size_t i = 0; i < names_.size(); ++i) numbers_.try_emplace(names_[i], static_cast<uint32_t>(i));
}

uint32_t StatisticsCollector::ItemNumber(std::string_view name) {
  auto [it, inserted] = numbers_.try_emplace(std::string(name), static_cast<uint32_t>(names_.size()));
  if (inserted) {
    names_.emplace_back(name);
    itemUses_.push_back(0);
  }
  return it->second;
}

void StatisticsCollector::AddLine(std::string_view line) {
  const FormulaLine formula = ParseFormulaLine(line);
  if (formula.error != FormulaLineError::None) {
    ++notFormulas_;
    return;
  }
  lineItems_.clear();
  for (std::string_view name : formula.items) lineItems_.push_back(ItemNumber(name));
  AddFormula(lineItems_.data(), lineItems_.size(), formula.adjustment);
}

void StatisticsCollector::AddFormula(const uint32_t* items, size_t count, int32_t adjustment) {
  ++formulas_;
  if (lengthCounts_.size() <= count) lengthCounts_.resize(count + 1, 0);
  ++lengthCounts_[count];
  for (size_t i = 0; i < count; ++i) ++itemUses_[items[i]];
  ++adjust_[adjustment];
}

FormulaStatistics StatisticsCollector::Result() const {
  FormulaStatistics s;
  s.formulas = formulas_;
  s.notFormulas = notFormulas_;

  std::vector<StatBar> bars;
  size_t shortest = 0;
  while (shortest < lengthCounts_.size() && lengthCounts_[shortest] == 0) ++shortest;
  for (size_t len = shortest; len < lengthCounts_.size(); ++len)
    bars.push_back({std::to_string(len), lengthCounts_[len], 0});
  s.lengths = Compare(std::move(bars), true);

  bars.clear();
  for (size_t i = 0; i < names_.size(); ++i) bars.push_back({names_[i], itemUses_[i], 0});
  s.items = Compare(std::move(bars), true);

  bars.clear();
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
    std::sort(seen.begin(), seen.end());
    for (const auto& [number, count] : seen) bars.push_back({std::to_string(number), count, 0});
  }
  s.adjustments = Compare(std::move(bars), every);
  return s;
}

FormulaStatistics TableStatistics(const FormulaTable& table) {
  if (!table.IsGenerated()) {
    StatisticsCollector collector;
    std::string line;
    for (size_t i = 0; i < table.size(); ++i) {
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
    items.clear();
    ForEachIndex(rows.indexBytes.data() + rows.offsets[i], rows.indexBytes.data() + rows.offsets[i + 1],
                 [&](uint32_t index) { items.push_back(index); });
    collector.AddFormula(items.data(), items.size(), rows.adjust[i]);
  }
  return collector.Result();
}

}  // namespace hc
