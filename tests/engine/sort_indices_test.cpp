/*
 * Checks two in-place sorts of indices against the standard library. SortIndices takes the first
 * and the last position, both included, and must leave everything outside them alone; SortDraws
 * takes a pointer and a count.
 */
#include "engine/sort_indices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/random.h"

namespace hc {
namespace {

TEST(SortIndices, SortsTheRangeOnly) {
  // The last array holds both ends of int32_t, where comparing by subtraction would overflow.
  const std::vector<std::vector<int32_t>> arrays = {{5},
                                                    {2, 1},
                                                    {3, 3, 3},
                                                    {5, 4, 3, 2, 1},
                                                    {1, 2, 3, 4, 5, 6},
                                                    {0, 13, 0, 13, 7, 7, 2},
                                                    {-4, INT32_MAX, INT32_MIN, 0}};
  for (const std::vector<int32_t>& array : arrays) {
    std::vector<int32_t> sorted = array;
    SortIndices(sorted.data(), 0, static_cast<int32_t>(sorted.size()) - 1);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
    EXPECT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), array.begin()));
  }
  std::vector<int32_t> partly = {9, 8, 7, 6, 5, 4};
  // Positions 1 to 4 hold 8, 7, 6, 5 and are reversed; the 9 and the 4 outside stay, though out of
  // order.
  SortIndices(partly.data(), 1, 4);
  EXPECT_EQ(partly, (std::vector<int32_t>{9, 5, 6, 7, 8, 4}));
  RandomSource random;
  for (int round = 0; round < 200; ++round) {
    // Lengths of 1 to 60 reach both ways of SortDraws, and above 20 values some must be equal.
    std::vector<int32_t> array(static_cast<size_t>(random.RandomBelow(60)) + 1);
    for (int32_t& v : array) v = random.RandomBelow(20);
    std::vector<int32_t> expected = array, byDraws = array;
    std::sort(expected.begin(), expected.end());
    SortIndices(array.data(), 0, static_cast<int32_t>(array.size()) - 1);
    ASSERT_EQ(array, expected);
    SortDraws(byDraws.data(), static_cast<uint32_t>(byDraws.size()));  // insertion up to 32, SortIndices beyond
    ASSERT_EQ(byDraws, expected);
  }
}

}  // namespace
}  // namespace hc
