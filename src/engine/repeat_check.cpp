#include "engine/repeat_check.h"

#include "engine/accepted_rows.h"
#include "engine/row_key.h"

namespace hc {

void RepeatCheck::AddFile(uint32_t file, const ImportedLines& lines) {
  FormulaLineError error;
  for (size_t i = 0; i < lines.size(); ++i) {
    const LinePlace place{file, i + 1};
    // Every name gets a number, so a line is a formula or it is not.
    if (items_.Read(lines, i, idsOfLine_, error) != FormulaItems::Outcome::Formula) {
      notFormulas_.push_back({place, error});
      continue;
    }
    key_.resize(RowKeyRoom(idsOfLine_.size()));
    const size_t len = EncodeRowKey(idsOfLine_.data(), static_cast<uint32_t>(idsOfLine_.size()), key_.data());
    keys_.AppendKey(key_.data(), len, 0);
    places_.push_back(place);
  }
}

void RepeatCheck::Finish() {
  repeats_.clear();
  AcceptedRows seen(keys_.size());
  StoreRows(
      keys_, seen, [&](size_t row, uint64_t first) { repeats_.push_back({places_[first], places_[row]}); },
      [](size_t, const uint8_t*, size_t) {});
}

}  // namespace hc
