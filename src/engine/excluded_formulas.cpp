/*
 * Turns lines of text into row keys gathered in keys_, then builds one lookup over them all.
 * AddLine runs for every line first; Seal then stores the keys in lookup_ and counts the distinct
 * ones by length, and Contains and DistinctWithin answer from that. Repeats stay in keys_, so
 * lookup_ is sized for all the lines used, not for the distinct ones.
 */
#include "engine/excluded_formulas.h"

#include <algorithm>
#include <stdexcept>

#include "engine/row_key.h"

namespace hc {

ExcludedFormulas::ExcludedFormulas(const std::vector<std::string>& itemNames) : items_(itemNames, false) {}

void ExcludedFormulas::AddLine(std::string_view raw, SourceEncoding encoding) {
  // A key appended after Seal would not be in lookup_, so Contains would miss it.
  if (lookup_) throw std::logic_error("ExcludedFormulas::AddLine after Seal");
  FormulaLineError error;
  const FormulaItems::Outcome outcome = items_.Read(raw, encoding, indices_, error);
  // A formula naming an unlisted item counts in both formulas_ and skipped_.
  if (outcome != FormulaItems::Outcome::NotAFormula) ++formulas_;
  if (outcome != FormulaItems::Outcome::Formula) {
    ++skipped_;
    return;
  }
  key_.resize(RowKeyRoom(indices_.size()));
  const size_t len = EncodeRowKey(indices_.data(), static_cast<uint32_t>(indices_.size()), key_.data());
  keys_.AppendKey(key_.data(), len, 0);
  ++used_;
}

void ExcludedFormulas::ExpectLines(uint64_t lines) { keys_.ReserveMore(lines); }

void ExcludedFormulas::Seal() {
  lookup_ = std::make_unique<AcceptedRows>(keys_.size());
  StoreRows(
      keys_, *lookup_, [](size_t, uint64_t) {},
      [&](size_t, const uint8_t* key, size_t len) {
        ++distinct_;
        size_t items = 0;
        ForEachIndex(key, key + len, [&](uint32_t) { ++items; });
        // Far longer formulas than a run makes (a line of a hundred million
        // items) are counted by length in a map, not in a vector that long.
        if (items >= kShortLengths) {
          ++longDistinct_[items];
          return;
        }
        if (distinctByLength_.size() <= items) distinctByLength_.resize(items + 1, 0);
        ++distinctByLength_[items];
      });
}

uint64_t ExcludedFormulas::DistinctWithin(int32_t minLength, int32_t maxLength) const {
  uint64_t total = 0;
  // A negative minLength would turn into a huge size_t and skip every length, hence the clamp to
  // 0.
  for (size_t k = static_cast<size_t>(std::max(minLength, 0)); k < distinctByLength_.size(); ++k)
    if (static_cast<int64_t>(k) <= maxLength) total += distinctByLength_[k];
  for (const auto& [length, count] : longDistinct_)
    if (static_cast<int64_t>(length) >= minLength && static_cast<int64_t>(length) <= maxLength) total += count;
  return total;
}

}  // namespace hc
