#include "engine/mersenne_twister.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace hc {
namespace {

// The run's own engine makes std::mt19937_64's outputs, so a seed keeps its
// formulas: from plain seeds (the 10,000th output of the default seed is the
// standard's own check) and from seed sequences, as FromEntropy seeds it.
TEST(MersenneTwister64, MakesTheStandardEnginesOutputs) {
  for (uint64_t seed : {uint64_t{5489}, uint64_t{0}, uint64_t{1}, uint64_t{42}, UINT64_MAX}) {
    MersenneTwister64 ours(seed);
    std::mt19937_64 standard(seed);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours(), standard()) << "seed " << seed << ", output " << i;
  }
  MersenneTwister64 byDefault(5489);
  for (int i = 1; i < 10000; ++i) byDefault();
  EXPECT_EQ(byDefault(), 9981545732273789042ull);

  for (const std::vector<uint32_t>& words :
       {std::vector<uint32_t>{}, std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8}, std::vector<uint32_t>{0xFFFFFFFFu}}) {
    std::seed_seq a(words.begin(), words.end()), b(words.begin(), words.end());
    MersenneTwister64 ours(a);
    std::mt19937_64 standard(b);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(ours(), standard()) << words.size() << " words, output " << i;
  }
}

}  // namespace
}  // namespace hc
