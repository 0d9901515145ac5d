/*
 * Supplies the readings for a reseed: the machine's counter, or a SplitMix64 sequence fixed
 * entirely by its starting state.
 */
#include "engine/random.h"

#include "platform/system_counter.h"

namespace hc {

uint64_t SystemClock::Read() { return detail::ReadSystemCounter(detail::SystemCounterKind()); }

uint64_t SplitMix64Clock::Read() {
  state_ += 0x9E3779B97F4A7C15ull;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace hc
