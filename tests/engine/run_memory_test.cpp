#include "engine/run_memory.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/generation_settings.h"

namespace hc {
namespace {

TEST(RunMemory, LookupStaysAtMostTwoThirdsFull) {
  for (uint64_t rows : {0ull, 1ull, 10ull, 11ull, 1000ull, 1000000ull, 10000000ull}) {
    const uint64_t slots = SlotCount(rows);
    EXPECT_EQ(slots & (slots - 1), 0u) << rows;
    EXPECT_GE(slots * 2, rows * 3) << rows;
    EXPECT_LE(slots, std::max<uint64_t>(16, rows * 3 + 3)) << rows;
  }
}

TEST(RunMemory, EstimateGrowsWithCountAndItemBytes) {
  const TGenerationSettings small{10, 30, 1000, 12}, large{10, 30, 1000000, 12};
  EXPECT_EQ(EstimateRunBytes(TGenerationSettings{10, 30, 0, 12}, 14), 0);
  EXPECT_GT(EstimateRunBytes(large, 14), 900 * EstimateRunBytes(small, 14));
  // Beyond 128 items an index difference may take two bytes.
  EXPECT_GT(EstimateRunBytes(large, 200), EstimateRunBytes(large, 14));
  // The room for the index bytes holds rows of the longest length.
  EXPECT_GE(IndexBytesToReserve(large, 14), 30u * 1000000u);
  EXPECT_EQ(Megabytes(3 * 1024.0 * 1024.0), "3");
  EXPECT_GT(PhysicalMemoryBytes(), 0u);
}

}  // namespace
}  // namespace hc
