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

// Chosen once per process, alike on Linux and Windows
// (platform/cycle_counter_choice.h): the cycle counter when the processor
// says it runs at a constant rate and reading it is no slower than the
// monotonic counter (under some hypervisors it traps and costs a
// microsecond). On Windows the performance counter ticks at 10 MHz, which a
// run reads several times a tick: every candidate then draws the same index
// several times in a row, and a long run slows to a crawl (bench/README.md).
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
