#include "engine/excluded_formulas.h"

#include <algorithm>
#include <stdexcept>

#include "engine/row_key.h"

namespace hc {

ExcludedFormulas::ExcludedFormulas(const std::vector<std::string>& itemNames) {
  indexOf_.reserve(itemNames.size());
  for (size_t i = 0; i < itemNames.size(); ++i) indexOf_.try_emplace(itemNames[i], static_cast<int32_t>(i));
}

void ExcludedFormulas::Add(std::string_view line) {
  if (lookup_) throw std::logic_error("ExcludedFormulas::Add after Seal");
  ParseFormulaLine(line, parsed_);
  if (parsed_.error != FormulaLineError::None) {
    ++skipped_;
    return;
  }
  indices_.clear();
  for (std::string_view item : parsed_.items) {
    name_.assign(item);
    auto it = indexOf_.find(name_);
    if (it == indexOf_.end()) {
      ++skipped_;
      return;
    }
    indices_.push_back(it->second);
  }
  std::sort(indices_.begin(), indices_.end());
  key_.resize(RowKeyRoom(indices_.size()));
  const size_t len = EncodeRowKey(indices_.data(), static_cast<uint32_t>(indices_.size()), key_.data());
  keys_.AppendKey(key_.data(), len, 0);
  ++used_;
}

void ExcludedFormulas::Seal() {
  lookup_ = std::make_unique<AcceptedRows>(keys_.size());
  const uint8_t* bytes = keys_.indexBytes.data();
  for (size_t row = 0; row < keys_.size(); ++row) {
    const uint64_t begin = keys_.offsets[row], len = keys_.offsets[row + 1] - begin;
    // The hash reads the key a word at a time, up to 7 bytes past its end.
    key_.assign(bytes + begin, bytes + begin + len);
    key_.resize(len + 8, 0);
    const uint64_t hash = HashRowKey(key_.data(), len);
    const size_t slot = lookup_->Find(keys_, key_.data(), len, hash);
    if (lookup_->Occupied(slot)) continue;
    lookup_->Store(slot, hash, row);
    ++distinct_;
    size_t items = 0;
    ForEachIndex(key_.data(), key_.data() + len, [&](uint32_t) { ++items; });
    if (distinctByLength_.size() <= items) distinctByLength_.resize(items + 1, 0);
    ++distinctByLength_[items];
  }
}

uint64_t ExcludedFormulas::DistinctWithin(int32_t minLength, int32_t maxLength) const {
  uint64_t total = 0;
  for (size_t k = static_cast<size_t>(std::max(minLength, 0)); k < distinctByLength_.size(); ++k)
    if (static_cast<int64_t>(k) <= maxLength) total += distinctByLength_[k];
  return total;
}

}  // namespace hc
