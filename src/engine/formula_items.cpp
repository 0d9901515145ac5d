#include "engine/formula_items.h"

#include <algorithm>

namespace hc {

FormulaItems::FormulaItems(const std::vector<std::string>& names, bool numberNewNames)
    : next_(static_cast<int32_t>(names.size())), numberNewNames_(numberNewNames) {
  byText_.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) byText_.try_emplace(names[i], static_cast<int32_t>(i));
}

int32_t FormulaItems::NumberOf(std::string_view raw, SourceEncoding encoding) {
  NameIndex& cache = byRaw_[encoding == SourceEncoding::Gb18030 ? 0 : 1];
  if (auto it = cache.find(raw); it != cache.end()) return it->second;
  text_.clear();
  AppendDecoded(raw, encoding == SourceEncoding::Gb18030 ? SourceEncoding::Gb18030 : SourceEncoding::Utf8, text_);
  int32_t number = -1;
  if (auto it = byText_.find(text_); it != byText_.end()) {
    number = it->second;
  } else if (numberNewNames_) {
    number = next_++;
    byText_.emplace(text_, number);
  }
  cache.emplace(std::string(raw), number);
  return number;
}

FormulaItems::Outcome FormulaItems::Read(const ImportedLines& lines, size_t i, std::vector<int32_t>& sorted,
                                         FormulaLineError& error) {
  ParseFormulaLine(lines.Raw(i), parsed_);
  error = parsed_.error;
  if (error != FormulaLineError::None) return Outcome::NotAFormula;
  sorted.clear();
  for (std::string_view name : parsed_.items) {
    const int32_t number = NumberOf(name, lines.encoding());
    if (number < 0) return Outcome::UnknownItem;
    sorted.push_back(number);
  }
  std::sort(sorted.begin(), sorted.end());
  return Outcome::Formula;
}

}  // namespace hc
