#pragma once
// The machine's counters behind SystemClock, inline so that a run reading the
// system clock twenty million times pays for the reading and nothing else.
#include <time.h>

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#define HC_HAVE_CYCLE_COUNTER 1
#else
#define HC_HAVE_CYCLE_COUNTER 0
#endif

namespace hc::detail {

enum class CounterKind {
  Cycles,     // the processor's time-stamp counter (constant rate, never stops)
  Monotonic,  // nanoseconds of CLOCK_MONOTONIC
};

// Chosen once per process: the cycle counter when the processor says it runs
// at a constant rate and reading it is no slower than the monotonic clock
// (under some hypervisors it traps and costs a microsecond).
CounterKind SystemCounterKind();

// A millisecond tick, for when the monotonic clock cannot be read.
uint64_t MillisecondTick();

inline uint64_t ReadMonotonicCounter() {
  timespec ts;
  if (clock_gettime(CLOCK_MONOTONIC, &ts) == 0)
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000u + static_cast<uint64_t>(ts.tv_nsec);
  return MillisecondTick();
}

#if HC_HAVE_CYCLE_COUNTER
inline uint64_t ReadCycleCounter() { return __rdtsc(); }
#else
inline uint64_t ReadCycleCounter() { return ReadMonotonicCounter(); }
#endif

inline uint64_t ReadSystemCounter(CounterKind kind) {
  return kind == CounterKind::Cycles ? ReadCycleCounter() : ReadMonotonicCounter();
}

}  // namespace hc::detail
