#include "engine/random.h"

#include <algorithm>

#include "platform/system_counter.h"

namespace hc {

uint64_t SystemClock::Read() { return detail::ReadSystemCounter(detail::SystemCounterKind()); }

double SystemClock::ReadingsPerTick() {
  // Read as a run's index draws read it: each reading through the
  // generator's step. The most readings a tick of a few tries: one the
  // system interrupted counts fewer.
  static const double measured = [] {
    constexpr int kReadings = 4000;
    const detail::CounterKind kind = detail::SystemCounterKind();
    double most = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
      uint32_t drawn = 0;
      const uint64_t first = detail::ReadSystemCounter(kind);
      uint64_t last = first;
      for (int i = 0; i < kReadings; ++i) {
        last = detail::ReadSystemCounter(kind);
        uint32_t seed = static_cast<uint32_t>(last);
        drawn += StepBelow(seed, 140);
      }
      volatile uint32_t kept = drawn;  // the draws are made, as in a run
      (void)kept;
      most = std::max(most, kReadings / static_cast<double>(last - first + 1));
    }
    return most;
  }();
  return measured;
}

uint64_t SplitMix64Clock::Read() {
  state_ += 0x9E3779B97F4A7C15ull;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace hc
