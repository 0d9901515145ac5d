/*
 * Checks the byte key of a row of sorted indices: the first index, then each one's difference to
 * the index before it, in LEB128. Two encoders must agree on it, one given sorted indices and one
 * given unsorted draws with a count per item. ForEachIndex turns a key back into indices, and
 * HashRowKey must tell apart keys that differ only in their number of zero bytes.
 */
#include "engine/row_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "engine/random.h"

namespace hc {
namespace {

std::vector<uint8_t> Key(const std::vector<int32_t>& sorted) {
  std::vector<uint8_t> out(RowKeyRoom(sorted.size()));
  out.resize(EncodeRowKey(sorted.data(), static_cast<uint32_t>(sorted.size()), out.data()));
  return out;
}

std::vector<uint32_t> Decode(const std::vector<uint8_t>& key) {
  std::vector<uint32_t> out;
  ForEachIndex(key.data(), key.data() + key.size(), [&](uint32_t index) { out.push_back(index); });
  return out;
}

TEST(RowKey, DifferencesInLeb128) {
  EXPECT_EQ(Key({0, 0, 5}), (std::vector<uint8_t>{0, 0, 5}));
  // 197 = 0x45 | 1 << 7; 70000 − 200 = 69800 = 0x28 | 0x21 << 7 | 4 << 14.
  EXPECT_EQ(Key({3, 200, 200, 70000}), (std::vector<uint8_t>{3, 0xC5, 0x01, 0, 0xA8, 0xA1, 0x04}));
  // 31 one bits fill four groups of 7 and leave 3, hence 0x07 in the fifth byte.
  EXPECT_EQ(Key({INT32_MAX}), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0x07}));
  // Values on both sides of a change in size: 127 takes one byte and 128 two, 16383 two and 16384
  // three.
  for (uint64_t v : {0ull, 127ull, 128ull, 16383ull, 16384ull, 0xFFFFFFFFull}) {
    uint8_t bytes[5];
    EXPECT_EQ(PutLeb128(static_cast<uint32_t>(v), bytes) - bytes, Leb128Bytes(v)) << v;
  }
  EXPECT_EQ(Decode(Key({3, 200, 200, 70000})), (std::vector<uint32_t>{3, 200, 200, 70000}));
}

TEST(RowKey, CountingGivesTheSortedKeyAndLeavesCountsZero) {
  RandomSource random;
  random.RandomSeed = 7;
  for (uint32_t n : {1u, 2u, 14u, 128u}) {
    std::vector<uint32_t> counts(n, 0);
    for (int round = 0; round < 300; ++round) {
      std::vector<int32_t> draws(static_cast<size_t>(random.RandomBelow(40)) + 1);
      for (int32_t& d : draws) d = random.RandomBelow(static_cast<int32_t>(n));
      // Filled with 0xEE, so that a byte counted in the length but not written shows up in the
      // comparison.
      std::vector<uint8_t> key(RowKeyRoom(draws.size()), 0xEE);
      key.resize(
          EncodeRowKeyByCounting(draws.data(), static_cast<uint32_t>(draws.size()), n, counts.data(), key.data()));
      std::sort(draws.begin(), draws.end());
      ASSERT_EQ(key, Key(draws)) << n << " items";
      // The next round uses the same counts, so one left over would put an extra index into its
      // key.
      ASSERT_EQ(counts, std::vector<uint32_t>(n, 0));
    }
  }
}

TEST(RowKey, HashSeparatesKeysThatDifferOnlyInLengthOrPadding) {
  // Keys of zeros of different lengths, and keys whose words cancel the
  // length when it is mixed in first.
  std::set<uint64_t> hashes;
  std::vector<std::vector<uint8_t>> keys;
  for (size_t zeros = 0; zeros < 40; ++zeros) keys.push_back(std::vector<uint8_t>(zeros, 0));
  keys.push_back({2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  keys.push_back({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  for (std::vector<uint8_t> key : keys) {
    const size_t len = key.size();
    // Zero bytes follow the key in memory while len stays its own, so keys of zeros differ for the
    // hash in len alone.
    key.resize(len + 8, 0);
    EXPECT_TRUE(hashes.insert(HashRowKey(key.data(), len)).second) << len << " bytes";
  }
}

}  // namespace
}  // namespace hc
