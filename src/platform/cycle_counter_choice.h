#pragma once
// Which counter the reseed reads, chosen alike on every system (included by
// each system's system_counter.cpp, after its counters): the processor's
// cycle counter where it runs at a constant rate and never stops (CPUID's
// invariant-TSC bit) and reading it is no slower than the system's own
// counter (under some hypervisors it traps and costs a microsecond); the
// system's counter elsewhere.
#include "platform/system_counter.h"

#if HC_HAVE_CYCLE_COUNTER
#include <cpuid.h>
#endif

namespace hc::detail {

#if HC_HAVE_CYCLE_COUNTER
inline bool InvariantCycleCounter() {
  unsigned a, b, c, d;
  if (!__get_cpuid(0x80000000u, &a, &b, &c, &d) || a < 0x80000007u) return false;
  if (!__get_cpuid(0x80000007u, &a, &b, &c, &d)) return false;
  return (d & (1u << 8)) != 0;  // invariant TSC
}

// The time that `reads` readings of one counter take, in the system
// counter's unit, the best of a few tries.
template <class Read>
uint64_t TimeReads(Read read, int reads) {
  uint64_t best = ~uint64_t{0};
  for (int attempt = 0; attempt < 3; ++attempt) {
    uint64_t sink = 0;
    const uint64_t start = ReadMonotonicCounter();
    for (int i = 0; i < reads; ++i) sink += read();
    const uint64_t spent = ReadMonotonicCounter() - start;
    if (spent < best) best = spent;
    asm volatile("" : : "r"(sink));
  }
  return best;
}

// `monotonicWorks`: whether the system's counter can be read at all (else
// the cycle counter, where it is invariant, without timing).
inline CounterKind ChooseCounter(bool monotonicWorks) {
  if (!InvariantCycleCounter()) return CounterKind::Monotonic;
  if (!monotonicWorks) return CounterKind::Cycles;
  const uint64_t cycles = TimeReads(ReadCycleCounter, 2000);
  const uint64_t monotonic = TimeReads(ReadMonotonicCounter, 2000);
  return cycles <= monotonic ? CounterKind::Cycles : CounterKind::Monotonic;
}
#else
inline CounterKind ChooseCounter(bool) { return CounterKind::Monotonic; }
#endif

}  // namespace hc::detail
