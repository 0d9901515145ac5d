#include "engine/repeat_check.h"

#include <algorithm>

#include "engine/accepted_rows.h"
#include "engine/row_key.h"

namespace hc {

void RepeatCheck::Add(LinePlace place, std::string_view text) {
  ParseFormulaLine(text, parsed_);
  if (parsed_.error != FormulaLineError::None) {
    notFormulas_.push_back({place, parsed_.error});
    return;
  }
  idsOfLine_.clear();
  for (std::string_view name : parsed_.items) {
    auto it = ids_.find(name);
    if (it == ids_.end()) it = ids_.emplace(std::string(name), static_cast<int32_t>(ids_.size())).first;
    idsOfLine_.push_back(it->second);
  }
  std::sort(idsOfLine_.begin(), idsOfLine_.end());
  key_.resize(RowKeyRoom(idsOfLine_.size()));
  const size_t len = EncodeRowKey(idsOfLine_.data(), static_cast<uint32_t>(idsOfLine_.size()), key_.data());
  keys_.AppendKey(key_.data(), len, 0);
  places_.push_back(place);
}

void RepeatCheck::Finish() {
  repeats_.clear();
  AcceptedRows seen(keys_.size());
  StoreRows(
      keys_, seen, [&](size_t row, uint64_t first) { repeats_.push_back({places_[first], places_[row]}); },
      [](size_t, const uint8_t*, size_t) {});
}

}  // namespace hc
