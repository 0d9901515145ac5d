/*
 * Checks the list of formulas still free once some are accepted. For each case a full list is
 * built with nothing accepted, a third of it is accepted, and a second list is drained and
 * compared with the accepted set. The row keys are decoded to index vectors so that sets can
 * detect duplicates and overlaps.
 */
#include "engine/remaining_formulas.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/accepted_rows.h"
#include "engine/formula_count.h"
#include "engine/formula_table.h"
#include "engine/row_key.h"

namespace hc {
namespace {

std::vector<uint32_t> Indices(const uint8_t* key, size_t len) {
  std::vector<uint32_t> out;
  ForEachIndex(key, key + len, [&](uint32_t index) { out.push_back(index); });
  return out;
}

TEST(RemainingFormulas, ListsEveryMultisetNotAcceptedOnce) {
  struct Case {
    uint32_t n;
    int32_t minLength, maxLength;
  };
  // For 10 items and lengths 1 to 2 there are 10 + 55 = 65 multisets; taking positions 0, 3, ...
  // 63 accepts 22 and leaves 43.
  for (const Case& c : std::vector<Case>{{1, 1, 3}, {3, 1, 1}, {10, 1, 2}, {14, 4, 4}, {5, 2, 5}}) {
    SCOPED_TRACE(std::to_string(c.n) + " items, " + std::to_string(c.minLength) + ".." + std::to_string(c.maxLength));
    const uint64_t distinct = CountDistinctFormulas(c.n, c.minLength, c.maxLength, UINT64_MAX);
    // Accept every third formula of the full list first.
    GeneratedRows rows;
    AcceptedRows accepted(distinct);
    std::set<std::vector<uint32_t>> taken;
    std::vector<uint8_t> key(RowKeyRoom(static_cast<size_t>(c.maxLength)));
    {
      const RemainingFormulas all(rows, accepted, nullptr, c.n, c.minLength, c.maxLength);
      ASSERT_EQ(all.size(), distinct);
      for (size_t i = 0; i < all.size(); i += 3) {
        const size_t len = all.Key(i, key.data());
        const uint64_t hash = HashRowKey(key.data(), len);
        // Store records rows.size() as the row's number, so it must run before AppendKey adds that
        // row and raises the size.
        accepted.Store(accepted.Find(rows, key.data(), len, hash), hash, rows.size());
        rows.AppendKey(key.data(), len, 0);
        taken.insert(Indices(key.data(), len));
      }
    }
    RemainingFormulas remaining(rows, accepted, nullptr, c.n, c.minLength, c.maxLength);
    ASSERT_EQ(remaining.size(), distinct - taken.size());
    std::set<std::vector<uint32_t>> seen;
    while (remaining.size() > 0) {
      // Key and Remove must name the same position, so the size may not change between them.
      // Drawing from the middle also exercises removal away from the ends.
      const size_t len = remaining.Key(remaining.size() / 2, key.data());
      const std::vector<uint32_t> indices = Indices(key.data(), len);
      EXPECT_GE(indices.size(), static_cast<size_t>(c.minLength));
      EXPECT_LE(indices.size(), static_cast<size_t>(c.maxLength));
      EXPECT_TRUE(std::is_sorted(indices.begin(), indices.end()));
      EXPECT_LT(indices.back(), c.n);
      EXPECT_EQ(taken.count(indices), 0u);
      // The insertion fails if a formula is listed twice.
      EXPECT_TRUE(seen.insert(indices).second);
      remaining.Remove(remaining.size() / 2);
    }
    EXPECT_EQ(seen.size(), distinct - taken.size());
  }
}

}  // namespace
}  // namespace hc
