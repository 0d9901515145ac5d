/*
 * Tries the monotonic clock once to choose the process's counter, and supplies a wall-clock tick
 * in milliseconds.
 */
#include "platform/system_counter.h"

#include <sys/time.h>

#include "platform/cycle_counter_choice.h"

namespace hc::detail {

CounterKind SystemCounterKind() {
  static const CounterKind kind = [] {
    timespec ts;
    return ChooseCounter(clock_gettime(CLOCK_MONOTONIC, &ts) == 0);
  }();
  return kind;
}

uint64_t MillisecondTick() {
  timeval tv;
  (void)gettimeofday(&tv, nullptr);  // fails only for a bad pointer
  // 2 s and 345678 µs give 2345; the rest is cut off.
  return static_cast<uint64_t>(tv.tv_sec) * 1000u + static_cast<uint64_t>(tv.tv_usec) / 1000u;
}

}  // namespace hc::detail
