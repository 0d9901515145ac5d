/*
 * Picks the counter kind once per process, from whether QueryPerformanceCounter succeeds.
 */
#include "platform/system_counter.h"

#include "platform/cycle_counter_choice.h"

namespace hc::detail {

CounterKind SystemCounterKind() {
  static const CounterKind kind = [] {
    LARGE_INTEGER counter;
    return ChooseCounter(QueryPerformanceCounter(&counter) != 0);
  }();
  return kind;
}

// Wraps to 0 after 2^32 ms, about 49.7 days.
uint64_t MillisecondTick() { return GetTickCount(); }

}  // namespace hc::detail
