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
  // Asks for the memory of the first slot a key of this hash probes, ahead
  // of its Find.
  void Prefetch(uint64_t hash) const { __builtin_prefetch(slots_ + (hash & mask_)); }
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
  // Each row's hash is taken kAhead rows before the row is stored, and the
  // memory of its slot asked for then: with millions of rows a slot is a
  // random place in a large table, and waiting for it took most of the time.
  constexpr size_t kAhead = 16;
  std::vector<uint8_t> key;
  const uint8_t* bytes = rows.indexBytes.data();
  const auto hashOf = [&](size_t row) {
    const uint64_t begin = rows.offsets[row], len = rows.offsets[row + 1] - begin;
    // The hash reads the key a word at a time, up to 7 bytes past its end.
    if (key.size() < len + 8) key.resize(len + 8);
    std::memcpy(key.data(), bytes + begin, len);
    std::memset(key.data() + len, 0, 8);
    const uint64_t hash = HashRowKey(key.data(), len);
    lookup.Prefetch(hash);
    return hash;
  };
  uint64_t ahead[kAhead];
  const size_t n = rows.size();
  for (size_t row = 0; row < kAhead && row < n; ++row) ahead[row] = hashOf(row);
  for (size_t row = 0; row < n; ++row) {
    const uint64_t hash = ahead[row % kAhead];
    if (row + kAhead < n) ahead[row % kAhead] = hashOf(row + kAhead);
    const uint64_t begin = rows.offsets[row], len = rows.offsets[row + 1] - begin;
    const size_t slot = lookup.Find(rows, bytes + begin, len, hash);
    if (lookup.Occupied(slot)) {
      repeat(row, lookup.Row(slot));
    } else {
      lookup.Store(slot, hash, row);
      fresh(row, bytes + begin, len);
    }
  }
}

}  // namespace hc
