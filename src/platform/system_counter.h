#pragma once
// The machine's counters behind SystemClock, inline so that a run reading the
// system clock twenty million times pays for the reading and nothing else.
#include <cstdint>

namespace hc::detail {

enum class CounterKind {
  Cycles,     // the processor's time-stamp counter (constant rate, never stops)
  Monotonic,  // the system's monotonic counter: nanoseconds of CLOCK_MONOTONIC,
              // or on Windows the performance counter (QueryPerformanceCounter)
};

// Chosen once per process: the cycle counter when the processor says it runs
// at a constant rate and reading it is no slower than the monotonic clock
// (under some hypervisors it traps and costs a microsecond). On Windows
// always the performance counter, which is what the reseed is defined on.
CounterKind SystemCounterKind();

// A millisecond tick, for when the monotonic counter cannot be read
// (gettimeofday, or GetTickCount on Windows).
uint64_t MillisecondTick();

}  // namespace hc::detail

// uint64_t ReadMonotonicCounter(), ReadCycleCounter(), ReadSystemCounter(kind).
#ifdef _WIN32
#include "platform/win32/system_counter.inl"
#else
#include "platform/posix/system_counter.inl"
#endif
