#include "engine/previous_rows.h"

#include <algorithm>

#include "engine/formula_table.h"
#include "engine/index_form.h"

namespace hc {

PreviousRows::PreviousRows(const FormulaTable& table, size_t count, uint64_t n, int32_t minLength, int32_t maxLength) {
  const size_t limit = std::min(count, table.size());
  bool namesOnlyDigits = false;
  if (table.IsGenerated()) {
    for (const std::string& name : table.ItemNames()) namesOnlyDigits = namesOnlyDigits || CouldAppearInIndexForm(name);
  }
  std::string line, key;
  for (size_t i = 0; i < limit; ++i) {
    std::string_view text;
    if (table.IsGenerated()) {
      // A generated row names at least one item, so it reads as an index form
      // only if some item name does.
      if (!namesOnlyDigits && table.Rows().offsets[i + 1] != table.Rows().offsets[i]) continue;
      line.clear();
      table.AppendLine(i, line);
      text = line;
    } else {
      // An index form is digits and "+" alone, the same bytes in every
      // encoding a file is kept in, and no part of a longer character there:
      // a line with any other byte is passed over without being decoded (a
      // million imported formulas took seconds to decode).
      text = table.Imported().Raw(i);
      if (text.find_first_not_of("0123456789+") != std::string_view::npos) continue;
    }
    if (ParseIndexForm(text, n, minLength, maxLength, key)) {
      auto [it, inserted] = counts_.try_emplace(key, 0);
      ++it->second;
      at_.emplace_back(i, &*it);
    }
  }
}

bool PreviousRows::Contains(const uint8_t* key, size_t len) {
  probe_.assign(reinterpret_cast<const char*>(key), len);
  return counts_.find(probe_) != counts_.end();
}

void PreviousRows::Overwritten(size_t position) {
  if (next_ < at_.size() && at_[next_].first == position) {
    Entry* entry = at_[next_++].second;
    if (--entry->second == 0) counts_.erase(counts_.find(entry->first));
  }
}

}  // namespace hc
