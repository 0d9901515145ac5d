// Part of platform/system_counter.h: the POSIX counters.
#include <time.h>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#define HC_HAVE_CYCLE_COUNTER 1
#else
#define HC_HAVE_CYCLE_COUNTER 0
#endif

namespace hc::detail {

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
