#pragma once
// The rows a run has accepted, found by row key: open addressing over row
// numbers, each slot holding the high half of its row's hash and the row
// number + 1 (0: empty). The keys themselves stay in the GeneratedRows the
// run fills, so the lookup costs 8 bytes a slot.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/formula_table.h"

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
  void Store(size_t slot, uint64_t hash, uint64_t row) { slots_[slot] = (hash >> 32 << 32) | (row + 1); }

 private:
  size_t mask_;
  size_t bytes_;
  uint64_t* slots_ = nullptr;
};

}  // namespace hc
