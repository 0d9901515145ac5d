#include "engine/repeat_check.h"

#include <algorithm>
#include <stdexcept>

#include "engine/accepted_rows.h"
#include "engine/row_key.h"

namespace hc {

void RepeatCheck::BeginFile(uint32_t file) {
  files_.push_back({file, keys_.size(), runs_.size()});
  line_ = formulasInFile_ = notFormulasInFile_ = 0;
}

void RepeatCheck::AddLine(std::string_view raw, SourceEncoding encoding) {
  if (files_.empty()) throw std::logic_error("RepeatCheck::AddLine before BeginFile");
  ++line_;
  FormulaLineError error;
  // Every name gets a number, so a line is a formula or it is not.
  if (items_.Read(raw, encoding, idsOfLine_, error) != FormulaItems::Outcome::Formula) {
    --line_;
    AddNotFormulas(1, error);
    return;
  }
  ++formulasInFile_;
  key_.resize(RowKeyRoom(idsOfLine_.size()));
  const size_t len = EncodeRowKey(idsOfLine_.data(), static_cast<uint32_t>(idsOfLine_.size()), key_.data());
  keys_.AppendKey(key_.data(), len, 0);
}

void RepeatCheck::AddEmptyLines(uint64_t n) {
  if (files_.empty()) throw std::logic_error("RepeatCheck::AddEmptyLines before BeginFile");
  AddNotFormulas(n, FormulaLineError::NoPlus);
}

void RepeatCheck::AddNotFormulas(uint64_t n, FormulaLineError error) {
  for (uint64_t i = 1; i <= n && notFormulas_.size() < kept_; ++i)
    notFormulas_.push_back({{files_.back().file, line_ + i}, error});
  line_ += n;
  notFormulaCount_ += n;
  notFormulasInFile_ += n;
  if (runs_.size() > files_.back().firstRun && runs_.back().formulasBefore == formulasInFile_)
    runs_.back().linesThrough = notFormulasInFile_;
  else
    runs_.push_back({formulasInFile_, notFormulasInFile_});
}

LinePlace RepeatCheck::PlaceOf(uint64_t formula) const {
  // The last file whose formulas begin at or before this one (a file without
  // formulas begins where the next does).
  const auto file = std::prev(std::upper_bound(files_.begin(), files_.end(), formula,
                                               [](uint64_t f, const FileStart& s) { return f < s.firstFormula; }));
  const uint64_t k = formula - file->firstFormula;  // its formulas before this one
  const auto first = runs_.begin() + static_cast<ptrdiff_t>(file->firstRun);
  const auto end =
      std::next(file) == files_.end() ? runs_.end() : runs_.begin() + static_cast<ptrdiff_t>(std::next(file)->firstRun);
  // The runs before this formula are those with at most k formulas before them.
  const auto after = std::partition_point(first, end, [&](const Run& r) { return r.formulasBefore <= k; });
  return {file->file, k + 1 + (after == first ? 0 : std::prev(after)->linesThrough)};
}

void RepeatCheck::Finish() {
  repeats_.clear();
  repeatCount_ = 0;
  AcceptedRows seen(keys_.size());
  StoreRows(
      keys_, seen,
      [&](size_t row, uint64_t first) {
        if (repeats_.size() < kept_) repeats_.push_back({PlaceOf(first), PlaceOf(row)});
        ++repeatCount_;
      },
      [](size_t, const uint8_t*, size_t) {});
}

}  // namespace hc
