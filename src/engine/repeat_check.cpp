#include "engine/repeat_check.h"

#include <algorithm>

namespace hc {

uint32_t RepeatCheck::Intern(std::string_view name) {
  if (auto it = ids_.find(name); it != ids_.end()) return it->second;
  const uint32_t id = static_cast<uint32_t>(names_.size());
  names_.emplace_back(name);
  ids_.emplace(names_.back(), id);
  return id;
}

void RepeatCheck::Add(LinePlace place, std::string_view text) {
  const FormulaLine formula = ParseFormulaLine(text);
  if (formula.error != FormulaLineError::None) {
    notFormulas_.push_back({place, formula.error});
    return;
  }
  ++formulas_;
  ids_of_line_.clear();
  for (std::string_view name : formula.items) ids_of_line_.push_back(Intern(name));
  std::sort(ids_of_line_.begin(), ids_of_line_.end());
  // The key: each id as the difference from the one before, 7 bits a byte.
  key_.clear();
  uint32_t previous = 0;
  for (uint32_t id : ids_of_line_) {
    uint32_t delta = id - previous;
    previous = id;
    while (delta >= 0x80) {
      key_.push_back(static_cast<char>(delta | 0x80));
      delta >>= 7;
    }
    key_.push_back(static_cast<char>(delta));
  }
  auto [it, fresh] = firstSeen_.try_emplace(key_, place);
  if (!fresh) repeats_.push_back({it->second, place});
}

}  // namespace hc
