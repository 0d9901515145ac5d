/*
 * Walks through every nondecreasing index sequence of each allowed length and keeps the row keys
 * found in neither the accepted rows nor the excluded formulas. The keys lie end to end in one
 * byte buffer, and a second list holds where each begins and its length. Drawing and removing work
 * through that list.
 */
#include "engine/remaining_formulas.h"

#include <cstring>

#include "engine/accepted_rows.h"
#include "engine/excluded_formulas.h"
#include "engine/formula_table.h"
#include "engine/row_key.h"

namespace hc {

RemainingFormulas::RemainingFormulas(const GeneratedRows& rows, const AcceptedRows& accepted,
                                     const ExcludedFormulas* excluded, uint32_t n, int32_t minLength,
                                     int32_t maxLength) {
  // Without items there is nothing to list, and n − 1 below would wrap.
  if (n == 0) return;
  std::vector<int32_t> a;
  std::vector<uint8_t> key;
  for (int32_t k = minLength; k <= maxLength; ++k) {
    a.assign(static_cast<size_t>(k), 0);
    key.resize(RowKeyRoom(a.size()));
    for (;;) {
      const size_t len = EncodeRowKey(a.data(), static_cast<uint32_t>(k), key.data());
      const uint64_t hash = HashRowKey(key.data(), len);
      if (!accepted.Occupied(accepted.Find(rows, key.data(), len, hash)) &&
          (excluded == nullptr || !excluded->Contains(key.data(), len, hash))) {
        at_.emplace_back(bytes_.size(), static_cast<uint32_t>(len));
        bytes_.insert(bytes_.end(), key.data(), key.data() + len);
      }
      // The next nondecreasing sequence: raise the last index below n − 1,
      // and everything after it to the same.
      int32_t i = k - 1;
      while (i >= 0 && a[static_cast<size_t>(i)] == static_cast<int32_t>(n - 1)) --i;
      // Every index is n − 1, so this length is finished.
      if (i < 0) break;
      // With n = 3, the sequence 0, 0, 2 becomes 0, 1, 1.
      const int32_t raised = a[static_cast<size_t>(i)] + 1;
      for (size_t t = static_cast<size_t>(i); t < a.size(); ++t) a[t] = raised;
    }
  }
}

size_t RemainingFormulas::Key(size_t i, uint8_t* out) const {
  const auto [begin, len] = at_[i];
  std::memcpy(out, bytes_.data() + begin, len);
  std::memset(out + len, 0, 8);
  return len;
}

void RemainingFormulas::Remove(size_t i) {
  // Constant time, but the order changes and the key's bytes stay in bytes_; i must be below
  // size().
  at_[i] = at_.back();
  at_.pop_back();
}

}  // namespace hc
