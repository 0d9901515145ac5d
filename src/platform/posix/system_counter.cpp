/*
 * Picks the counter the process reads time from and offers a millisecond tick beside it. With
 * cycle counter support, the processor is asked first whether its counter is invariant, then both
 * counters are timed and the cheaper one wins; otherwise the choice is the monotonic one.
 */
#include "platform/system_counter.h"

#include <sys/time.h>

#if HC_HAVE_CYCLE_COUNTER
#include <cpuid.h>
#endif

namespace hc {

namespace detail {

namespace {

#if HC_HAVE_CYCLE_COUNTER
bool InvariantCycleCounter() {
  unsigned a, b, c, d;
  // Leaf 0x80000000 returns the highest extended leaf, so 0x80000007 is asked for only where it
  // exists.
  if (!__get_cpuid(0x80000000u, &a, &b, &c, &d) || a < 0x80000007u) return false;
  if (!__get_cpuid(0x80000007u, &a, &b, &c, &d)) return false;
  return (d & (1u << 8)) != 0;  // invariant TSC
}

// Nanoseconds that `reads` readings of one counter take, the best of a few tries.
template <class Read>
uint64_t TimeReads(Read read, int reads) {
  uint64_t best = ~uint64_t{0};
  for (int attempt = 0; attempt < 3; ++attempt) {
    uint64_t sink = 0;
    const uint64_t start = ReadMonotonicCounter();
    for (int i = 0; i < reads; ++i) sink += read();
    const uint64_t spent = ReadMonotonicCounter() - start;
    if (spent < best) best = spent;
    // Uses the sum, so that the compiler cannot drop the readings being timed.
    asm volatile("" : : "r"(sink));
  }
  return best;
}

CounterKind ChooseCounter() {
  if (!InvariantCycleCounter()) return CounterKind::Monotonic;
  timespec ts;
  if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0) return CounterKind::Cycles;
  const uint64_t cycles = TimeReads(ReadCycleCounter, 2000);
  const uint64_t monotonic = TimeReads(ReadMonotonicCounter, 2000);
  return cycles <= monotonic ? CounterKind::Cycles : CounterKind::Monotonic;
}
#else
CounterKind ChooseCounter() { return CounterKind::Monotonic; }
#endif

}  // namespace

CounterKind SystemCounterKind() {
  // Measured on the first call only; later calls, from other threads too, get the same kind.
  static const CounterKind kind = ChooseCounter();
  return kind;
}

uint64_t MillisecondTick() {
  timeval tv;
  (void)gettimeofday(&tv, nullptr);  // fails only for a bad pointer
  // 12 s and 345678 us give 12345.
  return static_cast<uint64_t>(tv.tv_sec) * 1000u + static_cast<uint64_t>(tv.tv_usec) / 1000u;
}

}  // namespace detail

}  // namespace hc
