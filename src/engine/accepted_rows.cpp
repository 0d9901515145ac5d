#include "engine/accepted_rows.h"

#include <algorithm>
#include <bit>

#include "engine/run_memory.h"

namespace hc {

namespace {

// Rows in the recent table at most: its slots (8 bytes, at most half full)
// and its two lists of rows (16 bytes a row each) take 192 KiB, which the
// cache holds. Measured at ten million rows: 1,024 and 65,536 rows were
// slower, 16,384 about the same.
constexpr uint64_t kRecentRows = uint64_t{1} << 12;

// The large table's slots are moved to in buckets of this many: a bucket's
// tags are one 4 KiB page and its row numbers four.
constexpr unsigned kBucketBits = 12;

uint64_t RecentRows(uint64_t rows) { return std::clamp<uint64_t>(rows, 1, kRecentRows); }
uint64_t RecentSlots(uint64_t rows) { return std::max<uint64_t>(16, std::bit_ceil(2 * RecentRows(rows))); }

}  // namespace

double AcceptedRows::MemoryBytes(uint64_t rows) {
  const double recent = static_cast<double>(RecentRows(rows));
  return static_cast<double>(SlotCount(rows)) * (sizeof(uint8_t) + sizeof(uint32_t)) +
         static_cast<double>(RecentSlots(rows)) * sizeof(uint64_t) + 2 * recent * sizeof(RecentRow);
}

AcceptedRows::AcceptedRows(uint64_t rows)
    : mask_(SlotCount(rows) - 1),
      large_((mask_ + 1) * (sizeof(uint32_t) + sizeof(uint8_t))),
      rows_(static_cast<uint32_t*>(large_.data())),
      tags_(reinterpret_cast<uint8_t*>(rows_ + mask_ + 1)),
      recentMask_(RecentSlots(rows) - 1),
      recent_(recentMask_ + 1, 0),
      recentCapacity_(RecentRows(rows)) {
  recentRows_.reserve(recentCapacity_);
  sorted_.resize(recentCapacity_);
  bucketStarts_.resize(((mask_ + 1) >> kBucketBits) + 2);
}

// A counting sort by bucket, then each row into its slot: the writes move
// through the table from one end to the other instead of jumping about.
void AcceptedRows::MoveRecentRows() {
  std::fill(bucketStarts_.begin(), bucketStarts_.end(), 0);
  for (const RecentRow& r : recentRows_) ++bucketStarts_[((r.hash & mask_) >> kBucketBits) + 1];
  for (size_t b = 1; b < bucketStarts_.size(); ++b) bucketStarts_[b] += bucketStarts_[b - 1];
  for (const RecentRow& r : recentRows_) sorted_[bucketStarts_[(r.hash & mask_) >> kBucketBits]++] = r;
  for (size_t k = 0; k < recentRows_.size(); ++k) {
    const RecentRow& r = sorted_[k];
    size_t i = r.hash & mask_;
    while (tags_[i] != 0) i = (i + 1) & mask_;
    tags_[i] = Tag(r.hash);
    rows_[i] = r.row;
  }
  recentRows_.clear();
  std::fill(recent_.begin(), recent_.end(), 0);
}

}  // namespace hc
