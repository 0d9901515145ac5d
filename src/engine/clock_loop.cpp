#include "engine/clock_loop.h"

#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "engine/candidate_maker.h"
#include "engine/row_key.h"
#include "platform/system_counter.h"

namespace hc::generation {

namespace {

// The candidate draws of the clock-reseeded source: a length below
// MaxLength + 1, redrawn after a reseed until it is at least MinLength, then
// a reseed before each index draw. `readClock` reads the clock behind
// ReseedFromClock; the seed stays in a local while a candidate is drawn.
template <class ReadClock>
struct ClockDraws {
  RandomSource& random;
  ReadClock readClock;

  uint32_t Length(uint32_t lengthRange, uint32_t minLength) {
    uint32_t seed = random.RandomSeed;
    uint32_t len = StepBelow(seed, lengthRange);
    while (len < minLength) {
      seed = static_cast<uint32_t>(readClock());
      len = StepBelow(seed, lengthRange);
    }
    random.RandomSeed = seed;
    return len;
  }
  void Indices(int32_t* draws, uint32_t len, uint32_t n) {
    uint32_t seed = random.RandomSeed;
    for (uint32_t i = 0; i < len; ++i) {
      seed = static_cast<uint32_t>(readClock());
      draws[i] = static_cast<int32_t>(StepBelow(seed, n));
    }
    random.RandomSeed = seed;
  }
};

// The loop itself, each candidate drawn just before it is checked: the
// source's state after a stop must show every draw made, and no more.
template <class Draws>
void MainLoop(Draws& draw, Run& run) {
  CandidateMaker<Draws> maker(draw, run.settings, run.itemCount);
  Checks checks(run, false);
  std::vector<uint8_t> key;
  while (checks.GoOn()) {
    const size_t length = maker.Make(key, 0);
    if (!checks.Check(key.data(), length, HashRowKey(key.data(), length))) break;
  }
}

}  // namespace

// A run reads the clock twenty times a candidate, and a virtual call for
// each costs more than the reading itself, so the system clock (the one the
// program uses) is read inline; any other clock (the seeded stand-in of
// tests and `--seed`) through ReseedClock.
void ClockMainLoop(RandomSource& random, Run& run) {
  ReseedClock* clock = random.clock;
  if (clock == nullptr) throw std::logic_error("GenerateFormulas: the random source has no clock");
  const auto loop = [&run, &random](auto readClock) {
    ClockDraws<decltype(readClock)> draws{random, readClock};
    MainLoop(draws, run);
  };
  if (typeid(*clock) == typeid(SystemClock)) {
    if (detail::SystemCounterKind() == detail::CounterKind::Cycles)
      loop([] { return detail::ReadCycleCounter(); });
    else
      loop([] { return detail::ReadMonotonicCounter(); });
  } else {
    loop([clock] { return clock->Read(); });
  }
}

}  // namespace hc::generation
