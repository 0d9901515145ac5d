/*
 * Exercises the lookup that tells whether a generated row already exists. A row is encoded to a
 * key and hashed, Find yields a slot, and an unoccupied slot means the row is new. One test drives
 * these steps by hand, the other through StoreRows at a larger scale.
 */
#include "engine/accepted_rows.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/row_key.h"

namespace hc {
namespace {

TEST(AcceptedRows, FindsEveryStoredRowAndOnlyThose) {
  // Every multiset of 1 to 2 items of 40: 860 rows, filled to the lookup's limit.
  std::vector<std::vector<int32_t>> all;
  // Starting b at a yields each pair once: 40 single items plus 820 pairs.
  for (int32_t a = 0; a < 40; ++a) {
    all.push_back({a});
    for (int32_t b = a; b < 40; ++b) all.push_back({a, b});
  }
  GeneratedRows rows;
  AcceptedRows accepted(all.size() / 2);
  std::vector<uint8_t> key(RowKeyRoom(2));
  for (size_t i = 0; i < all.size(); ++i) {
    const size_t len = EncodeRowKey(all[i].data(), static_cast<uint32_t>(all[i].size()), key.data());
    const uint64_t hash = HashRowKey(key.data(), len);
    const size_t slot = accepted.Find(rows, key.data(), len, hash);
    if (i % 2 == 0) {
      ASSERT_FALSE(accepted.Occupied(slot)) << i;
      // Store records the index the row is about to get, so it must run before AppendKey increases
      // rows.size().
      accepted.Store(slot, hash, rows.size());
      rows.AppendKey(key.data(), len, 0);
    }
  }
  for (size_t i = 0; i < all.size(); ++i) {
    const size_t len = EncodeRowKey(all[i].data(), static_cast<uint32_t>(all[i].size()), key.data());
    EXPECT_EQ(accepted.Occupied(accepted.Find(rows, key.data(), len, HashRowKey(key.data(), len))), i % 2 == 0) << i;
  }
}

TEST(AcceptedRows, FindsRowsThatMovedToTheLargeTable) {
  // 12,000 distinct pairs, then each again: the repeats come after thousands
  // of rows, when their first rows have long left the recent table.
  constexpr size_t kDistinct = 12000;
  GeneratedRows rows;
  // Both copies run in the same order, so the repeat of row r is row r + 12000.
  for (size_t copy = 0; copy < 2; ++copy)
    for (int32_t a = 0, made = 0; made < static_cast<int32_t>(kDistinct); ++a)
      for (int32_t b = a; b < 200 && made < static_cast<int32_t>(kDistinct); ++b, ++made) {
        const int32_t pair[] = {a, b};
        rows.Append(pair, 2, 0);
      }
  AcceptedRows lookup(rows.size());
  size_t fresh = 0, repeats = 0;
  StoreRows(
      rows, lookup,
      [&](size_t row, uint64_t earlier) {
        ++repeats;
        EXPECT_EQ(earlier, row - kDistinct) << row;
      },
      [&](size_t row, const uint8_t*, size_t) {
        ++fresh;
        EXPECT_LT(row, kDistinct);
      });
  EXPECT_EQ(fresh, kDistinct);
  EXPECT_EQ(repeats, kDistinct);
  // A key never stored is not found.
  std::vector<uint8_t> key(RowKeyRoom(2));
  // Generation stops at the pair {73, 100}, so {199, 199} is well formed but was not appended.
  const int32_t absent[] = {199, 199};
  const size_t len = EncodeRowKey(absent, 2, key.data());
  EXPECT_FALSE(lookup.Occupied(lookup.Find(rows, key.data(), len, HashRowKey(key.data(), len))));
}

}  // namespace
}  // namespace hc
