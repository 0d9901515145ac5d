#pragma once
// The random source: a 32-bit linear congruential generator whose whole state
// is RandomSeed, reseeded from a clock before every index draw of a run.
#include <cstdint>
#include <memory>

namespace hc {

// The clock that ReseedFromClock reads. The program reads the finest counter
// the machine has; tests and `--seed` put their own in its place.
class ReseedClock {
 public:
  virtual ~ReseedClock() = default;
  // A fresh reading on every call; the reseed keeps its low 32 bits.
  virtual uint64_t Read() = 0;
  // How many readings fall in one tick of the clock when it is read as fast
  // as a run reads it: 0.04 for the cycle counter, 1 and more where readings
  // repeat; 0 for the stand-ins, whose every reading is new. A clock that
  // moves only a few ticks between readings gives a run fewer different
  // candidates (PrepareRun warns: kCoarseClockReadings).
  virtual double ReadingsPerTick() { return 0; }
};

// The machine's finest counter: the processor's cycle counter where it runs
// at a constant rate and is cheap to read, nanoseconds of the monotonic clock
// elsewhere, falling back to a millisecond tick when that clock cannot be read.
class SystemClock final : public ReseedClock {
 public:
  uint64_t Read() override;
  // Measured once per process, on the first call (a millisecond at most).
  double ReadingsPerTick() override;
};

// A repeatable stand-in: SplitMix64 started from a given state, one output
// per reading.
class SplitMix64Clock final : public ReseedClock {
 public:
  explicit SplitMix64Clock(uint64_t state) : state_(state) {}
  uint64_t Read() override;

 private:
  uint64_t state_;
};

// One step of the generator, the only place it is written: advances `seed`
// and returns the high 32 bits of the new seed × range (0 … range − 1 for
// range ≥ 1; 0 for range 0).
inline uint32_t StepBelow(uint32_t& seed, uint32_t range) {
  seed = seed * 134775813u + 1u;
  return static_cast<uint32_t>((static_cast<uint64_t>(seed) * range) >> 32);
}

struct RandomSource {
  // The whole state of the generator; 0 when the program starts.
  uint32_t RandomSeed = 0;
  // Not owned. Never null while the source is used.
  ReseedClock* clock = nullptr;

  // Advances the state and returns the high 32 bits of state × range.
  int32_t RandomBelow(int32_t range) {
    return static_cast<int32_t>(StepBelow(RandomSeed, static_cast<uint32_t>(range)));
  }
  void ReseedFromClock() { RandomSeed = static_cast<uint32_t>(clock->Read()); }
};

}  // namespace hc
