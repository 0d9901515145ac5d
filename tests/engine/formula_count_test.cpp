/*
 * Checks the count of distinct formulas, taken as multisets of items over a range of lengths and
 * capped by the last argument. Small inputs are compared with an independent table, large ones
 * with closed forms.
 */
#include "engine/formula_count.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace hc {
namespace {

TEST(CountDistinctFormulas, MatchesPascalsTriangle) {
  // multisets[n][k] = C(n + k - 1, k), from multisets[n][k] = multisets[n - 1][k] + multisets[n][k - 1].
  constexpr int kItems = 20, kLength = 14;
  uint64_t multisets[kItems + 1][kLength + 1] = {};
  for (int n = 0; n <= kItems; ++n) {
    multisets[n][0] = 1;
    // With no items only the empty multiset exists, hence 0 for every k above 0. For example, two
    // items give 1 + 1 = 2 multisets of length 1.
    for (int k = 1; k <= kLength; ++k) multisets[n][k] = n == 0 ? 0 : multisets[n - 1][k] + multisets[n][k - 1];
  }
  for (int n = 0; n <= kItems; ++n) {
    for (int lo = 1; lo <= kLength; ++lo) {
      uint64_t sum = 0;
      for (int hi = lo; hi <= kLength; ++hi) {
        sum += multisets[n][hi];
        ASSERT_EQ(CountDistinctFormulas(n, lo, hi, UINT64_MAX), sum) << n << " items, " << lo << ".." << hi;
        ASSERT_EQ(CountDistinctFormulas(n, lo, hi, 1000), std::min<uint64_t>(sum, 1000));
      }
    }
  }
}

TEST(CountDistinctFormulas, LargeAndEmptyRanges) {
  const uint64_t m = INT32_MAX - 1;
  EXPECT_EQ(CountDistinctFormulas(1, 1, INT32_MAX - 1, UINT64_MAX), m);
  // Two items: k + 1 formulas of length k, up to about 2^61 in all.
  EXPECT_EQ(CountDistinctFormulas(2, 1, INT32_MAX - 1, UINT64_MAX), m * (m + 3) / 2);
  EXPECT_EQ(CountDistinctFormulas(14, 1, INT32_MAX - 1, 12345), 12345u);
  // The true count exceeds 64 bits, so the result must stop at the cap instead of wrapping.
  EXPECT_EQ(CountDistinctFormulas(1000000000, 1, 3, UINT64_MAX), UINT64_MAX);
  EXPECT_EQ(CountDistinctFormulas(UINT64_MAX, 1, 1, UINT64_MAX), UINT64_MAX);
  // The window's defaults: C(44, 30) - C(23, 9).
  EXPECT_EQ(CountDistinctFormulas(14, 10, 30, UINT64_MAX), UINT64_C(114954991338));
  EXPECT_EQ(CountDistinctFormulas(14, 5, 4, UINT64_MAX), 0u);
  EXPECT_EQ(CountDistinctFormulas(0, 1, 30, UINT64_MAX), 0u);
}

}  // namespace
}  // namespace hc
