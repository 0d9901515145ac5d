#pragma once
// The rows a run has accepted, found by row key. The keys themselves stay in
// the GeneratedRows the run fills; the lookup holds row numbers, in two
// open-addressing tables:
//
// - the large table, with room for every row: a byte a slot for a tag (8 bits
//   of the row's hash; 0: empty) and, apart, 4 bytes a slot for the row
//   number, read only when the tag matches;
// - the recent table, small enough to stay in the processor's cache: the
//   latest rows, each slot holding the high half of its row's hash and the
//   row number + 1 (0: empty). When it is full, its rows move to the large
//   table together, in the order of their large-table slots.
//
// Why: at ten million rows a lookup of 8 bytes a slot is 128 MB, and a
// candidate that reads one random place in it and writes another costs a
// page walk as well as a cache miss, more than drawing the candidate. Now a
// candidate reads one byte in 16 MB, and the row numbers are written in
// passes that walk the table from one end to the other.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/huge_pages.h"
#include "engine/formula_table.h"
#include "engine/row_key.h"

namespace hc {

class AcceptedRows {
 public:
  // Room for `rows` rows (fewer than 2^32); throws std::bad_alloc when the
  // memory is not there.
  explicit AcceptedRows(uint64_t rows);
  AcceptedRows(const AcceptedRows&) = delete;
  AcceptedRows& operator=(const AcceptedRows&) = delete;

  // The bytes the lookup for `rows` rows holds.
  static double MemoryBytes(uint64_t rows);

  // The slot of the row of `rows` equal to the key, or the empty slot where
  // it goes. `hash` is HashRowKey(key, len). A slot stays good until the
  // next Store.
  size_t Find(const GeneratedRows& rows, const uint8_t* key, size_t len, uint64_t hash) const {
    const uint8_t tag = Tag(hash);
    for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const uint8_t t = tags_[i];
      if (t == 0) break;
      if (t == tag && SameKey(rows, rows_[i], key, len)) return i;
    }
    const uint64_t high = hash >> 32;
    for (size_t i = hash & recentMask_;; i = (i + 1) & recentMask_) {
      const uint64_t slot = recent_[i];
      if (slot == 0 || ((slot >> 32) == high && SameKey(rows, (slot & 0xFFFFFFFFu) - 1, key, len)))
        return kRecentSlot | i;
    }
  }
  // Asks for the memory of the first slot a key of this hash probes, ahead
  // of its Find (the recent table stays in the cache).
  void Prefetch(uint64_t hash) const { __builtin_prefetch(tags_ + (hash & mask_)); }
  bool Occupied(size_t slot) const {
    return (slot & kRecentSlot) != 0 ? recent_[slot & ~kRecentSlot] != 0 : tags_[slot] != 0;
  }
  // The row stored in an occupied slot.
  uint64_t Row(size_t slot) const {
    return (slot & kRecentSlot) != 0 ? (recent_[slot & ~kRecentSlot] & 0xFFFFFFFFu) - 1 : rows_[slot];
  }
  // Stores `row` in the empty slot that Find gave for its key.
  void Store(size_t slot, uint64_t hash, uint64_t row) {
    recent_[slot & ~kRecentSlot] = (hash >> 32 << 32) | (row + 1);
    recentRows_.push_back({hash, static_cast<uint32_t>(row)});
    if (recentRows_.size() == recentCapacity_) MoveRecentRows();
  }

 private:
  // Marks a slot of the recent table.
  static constexpr size_t kRecentSlot = size_t{1} << (sizeof(size_t) * 8 - 1);
  struct RecentRow {
    uint64_t hash;
    uint32_t row;
  };

  static uint8_t Tag(uint64_t hash) {
    const auto tag = static_cast<uint8_t>(hash >> 56);
    return tag != 0 ? tag : 1;
  }
  static bool SameKey(const GeneratedRows& rows, uint64_t row, const uint8_t* key, size_t len) {
    const uint64_t begin = rows.offsets[row];
    return rows.offsets[row + 1] - begin == len && std::memcmp(rows.indexBytes.data() + begin, key, len) == 0;
  }
  // Moves every row of the recent table to the large one and empties it.
  void MoveRecentRows();

  size_t mask_;
  HugePageMemory large_;
  uint32_t* rows_;
  uint8_t* tags_;
  size_t recentMask_;
  std::vector<uint64_t> recent_;
  size_t recentCapacity_;              // rows the recent table takes before they move
  std::vector<RecentRow> recentRows_;  // in the order stored
  std::vector<RecentRow> sorted_;      // recentRows_ in the order of their large-table slots
  std::vector<uint32_t> bucketStarts_;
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
