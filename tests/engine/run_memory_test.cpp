#include "engine/run_memory.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/errors.h"
#include "engine/accepted_rows.h"
#include "engine/generation_settings.h"
#include "platform/memory.h"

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
  // Nearly in proportion: the lookup's recent table is a fixed part (up to
  // 192 KiB), as large as the rest of a run of 1,000 formulas.
  EXPECT_GT(EstimateRunBytes(large, 14), 400 * EstimateRunBytes(small, 14));
  // Beyond 128 items an index difference may take two bytes.
  EXPECT_GT(EstimateRunBytes(large, 200), EstimateRunBytes(large, 14));
  // The room for the index bytes holds rows of the longest length.
  EXPECT_GE(IndexBytesToReserve(large, 14), 30u * 1000000u);
  EXPECT_EQ(Megabytes(3 * 1024.0 * 1024.0), "3");
  EXPECT_GT(platform::PhysicalMemoryBytes(), 0u);
}

TEST(RunMemory, CountsTheRemainingFormulasWhereARunMayTurnToThem) {
  // 4 of 14 items: 2,380 formulas. A uniform run lists those not yet accepted
  // once Count is at least half of the formulas it may make.
  struct Case {
    int32_t count;
    uint64_t excluded;
    bool listed;
  };
  for (const Case& c : {Case{1190, 0, true}, Case{1189, 0, false}, Case{2380, 0, true}, Case{1189, 2, true},
                        Case{1000, 380, true}, Case{999, 380, false}}) {
    const TGenerationSettings s{4, 4, c.count, 12};
    const double list = RemainingFormulasBytes(s, 14, c.excluded);
    EXPECT_EQ(list > 0, c.listed) << c.count << " " << c.excluded;
    // Each formula's key (4 bytes) and place (16 bytes), three times over.
    if (c.listed) {
      EXPECT_GE(list, 3.0 * (2380 - c.excluded) * 20);
    }
    EXPECT_GE(EstimateRunBytes(s, 14, 0, c.excluded), list + AcceptedRows::MemoryBytes(s.Count));
  }
  // Far more formulas than Count (too many to count them all): never listed.
  EXPECT_EQ(RemainingFormulasBytes(TGenerationSettings{10, 30, 1000000, 12}, 14), 0);
}

TEST(RunMemory, CountsTheTextOfTheLongestFormula) {
  // One formula of the longest length: its index form is small next to its
  // text (an item name of 12 bytes and "+" per item).
  const TGenerationSettings one{1, INT32_MAX - 1, 1, 12};
  EXPECT_GE(EstimateRunBytes(one, 14, 12) - EstimateRunBytes(one, 14), 2.0 * (INT32_MAX - 1) * 12);
  if (EstimateRunBytes(one, 14, 12) > static_cast<double>(platform::PhysicalMemoryBytes())) {
    EXPECT_THROW(ValidateSettings(one, 14, 0, 12), InputError);
    EXPECT_THROW(ValidateSettings(one, 14, 0, LongestItemBytes({"平一生肖", "特码波色"})), InputError);
  }
  EXPECT_EQ(LongestItemBytes({"a", "平一生肖", ""}), 12u);
}

}  // namespace
}  // namespace hc
