// Part of platform/system_counter.h: the Windows counters. The reseed reads
// the processor's cycle counter where SystemCounterKind() chose it, else the
// performance counter (QueryPerformanceCounter), and the tick count when
// that cannot be read.
#include <windows.h>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#define HC_HAVE_CYCLE_COUNTER 1
#else
#define HC_HAVE_CYCLE_COUNTER 0
#endif

namespace hc::detail {

inline uint64_t ReadMonotonicCounter() {
  LARGE_INTEGER counter;
  if (QueryPerformanceCounter(&counter)) return static_cast<uint64_t>(counter.QuadPart);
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
