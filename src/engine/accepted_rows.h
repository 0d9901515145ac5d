#pragma once
// The rows a run has accepted, found by row key: open addressing over row
// numbers, each slot holding the high half of its row's hash and the row
// number + 1 (0: empty). The keys themselves stay in the GeneratedRows the
// run fills, so the lookup costs 8 bytes a slot.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/formula_table.h"
#include "engine/row_key.h"

namespace hc {

class AcceptedRows {
 public:
  // Room for `rows` rows; throws std::bad_alloc when the memory is not there.
  explicit AcceptedRows(uint64_t rows);
  ~AcceptedRows();
  AcceptedRows(const AcceptedRows&) = delete;
  AcceptedRows& operator=(const AcceptedRows&) = delete;

  // The slot of the row of `rows` equal to the key, or the empty slot where
  // it goes. `hash` is HashRowKey(key, len).
  size_t Find(const GeneratedRows& rows, const uint8_t* key, size_t len, uint64_t hash) const {
    const uint64_t tag = hash >> 32;
    const uint8_t* bytes = rows.indexBytes.data();
    const uint64_t* offsets = rows.offsets.data();
    for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const uint64_t slot = slots_[i];
      if (slot == 0) return i;
      if ((slot >> 32) == tag) {
        const uint64_t row = (slot & 0xFFFFFFFFu) - 1;
        const uint64_t begin = offsets[row];
        if (offsets[row + 1] - begin == len && std::memcmp(bytes + begin, key, len) == 0) return i;
      }
    }
  }
  bool Occupied(size_t slot) const { return slots_[slot] != 0; }
  // The row stored in an occupied slot.
  uint64_t Row(size_t slot) const { return (slots_[slot] & 0xFFFFFFFFu) - 1; }
  void Store(size_t slot, uint64_t hash, uint64_t row) { slots_[slot] = (hash >> 32 << 32) | (row + 1); }

 private:
  size_t mask_;
  size_t bytes_;
  uint64_t* slots_ = nullptr;
};

// Puts every row of `rows` into `lookup` (which has room for them all), in
// order: a row equal to an earlier one is not stored, and repeat(row,
// earlierRow) is called; for any other, fresh(row, its key bytes) is.
template <class Repeat, class Fresh>
void StoreRows(const GeneratedRows& rows, AcceptedRows& lookup, Repeat&& repeat, Fresh&& fresh) {
  std::vector<uint8_t> key;
  const uint8_t* bytes = rows.indexBytes.data();
  for (size_t row = 0; row < rows.size(); ++row) {
    const uint64_t begin = rows.offsets[row], len = rows.offsets[row + 1] - begin;
    // The hash reads the key a word at a time, up to 7 bytes past its end.
    key.assign(bytes + begin, bytes + begin + len);
    key.resize(len + 8, 0);
    const uint64_t hash = HashRowKey(key.data(), len);
    const size_t slot = lookup.Find(rows, key.data(), len, hash);
    if (lookup.Occupied(slot)) {
      repeat(row, lookup.Row(slot));
    } else {
      lookup.Store(slot, hash, row);
      fresh(row, key.data(), len);
    }
  }
}

}  // namespace hc
