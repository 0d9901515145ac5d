/*
 * Pins down the random generator and the clocks that reseed it. The generator's whole state is
 * RandomSeed, so the tests set or read it directly and compare exact draws. ReseedFromClock
 * replaces that state with a reading from whatever clock the source points to, which lets a
 * scripted clock make reseeding repeatable.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace hc {
namespace {

TEST(RandomBelow, KnownDrawsAndStates) {
  RandomSource r;
  EXPECT_EQ(r.RandomBelow(31), 0);
  EXPECT_EQ(r.RandomSeed, 1u);
  // The state goes from 1 to 134775813 + 1 = 134775814, and 134775814 * 100 / 2^32 is about 3.14,
  // giving 3.
  EXPECT_EQ(r.RandomBelow(100), 3);
  EXPECT_EQ(r.RandomSeed, 134775814u);
  EXPECT_EQ(r.RandomBelow(100), 86);
  EXPECT_EQ(r.RandomSeed, 3698175007u);

  r.RandomSeed = 12345;
  std::vector<int32_t> draws;
  for (int i = 0; i < 5; ++i) draws.push_back(r.RandomBelow(10));
  EXPECT_EQ(draws, (std::vector<int32_t>{3, 2, 0, 5, 6}));
}

TEST(RandomBelow, RangesOneAndZeroGiveZeroAndStillAdvance) {
  for (int32_t range : {0, 1}) {
    RandomSource r;
    r.RandomSeed = 0xFFFFFFFFu;
    for (int i = 0; i < 100; ++i) {
      const uint32_t before = r.RandomSeed;
      EXPECT_EQ(r.RandomBelow(range), 0);
      // The unsigned product wraps modulo 2^32: from 0xFFFFFFFF the first step gives 4160191484.
      EXPECT_EQ(r.RandomSeed, before * 134775813u + 1u);
    }
  }
}

// Returns the given readings in turn.
class ScriptedClock : public ReseedClock {
 public:
  explicit ScriptedClock(std::vector<uint64_t> readings) : readings_(std::move(readings)) {}
  // at() throws once the script runs out, so an unexpected extra reading fails the test.
  uint64_t Read() override { return readings_.at(next_++); }

 private:
  std::vector<uint64_t> readings_;
  size_t next_ = 0;
};

TEST(ReseedFromClock, KeepsTheLowHalfAndRepeatsWithinOneTick) {
  ScriptedClock clock({0x123456789ABCDEF0ull, 0x123456789ABCDEF0ull});
  RandomSource r;
  r.clock = &clock;
  r.ReseedFromClock();
  EXPECT_EQ(r.RandomSeed, 0x9ABCDEF0u);
  const int32_t first = r.RandomBelow(1000);
  r.ReseedFromClock();
  EXPECT_EQ(r.RandomSeed, 0x9ABCDEF0u);
  // Equal readings give equal seeds, so the sequence starts over with the same draw.
  EXPECT_EQ(r.RandomBelow(1000), first);
}

TEST(SplitMix64Clock, FirstOutputsFromStateZero) {
  SplitMix64Clock clock(0);
  EXPECT_EQ(clock.Read(), 0xE220A8397B1DCDAFull);
  EXPECT_EQ(clock.Read(), 0x6E789E6AA1B965F4ull);
  EXPECT_EQ(clock.Read(), 0x06C45D188009454Full);
  EXPECT_EQ(clock.Read(), 0xF88BB8A8724C81ECull);
}

TEST(SystemClock, MovesBetweenReadings) {
  SystemClock clock;
  const uint64_t first = clock.Read();
  // The pause gives a clock with coarse ticks time to move on.
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_NE(clock.Read(), first);
}

}  // namespace
}  // namespace hc
