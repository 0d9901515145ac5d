#include "engine/accepted_rows.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/row_key.h"

namespace hc {
namespace {

TEST(AcceptedRows, FindsEveryStoredRowAndOnlyThose) {
  // Every multiset of 1 to 2 items of 40: 860 rows, filled to the lookup's limit.
  std::vector<std::vector<int32_t>> all;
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
      accepted.Store(slot, hash, rows.size());
      rows.AppendKey(key.data(), len, 0);
    }
  }
  for (size_t i = 0; i < all.size(); ++i) {
    const size_t len = EncodeRowKey(all[i].data(), static_cast<uint32_t>(all[i].size()), key.data());
    EXPECT_EQ(accepted.Occupied(accepted.Find(rows, key.data(), len, HashRowKey(key.data(), len))), i % 2 == 0) << i;
  }
}

}  // namespace
}  // namespace hc
