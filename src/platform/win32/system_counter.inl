// Part of platform/system_counter.h: the Windows counter. The reseed reads
// the performance counter itself, and the tick count when it cannot.
#include <windows.h>

namespace hc::detail {

inline uint64_t ReadMonotonicCounter() {
  LARGE_INTEGER counter;
  if (QueryPerformanceCounter(&counter)) return static_cast<uint64_t>(counter.QuadPart);
  return MillisecondTick();
}

inline uint64_t ReadCycleCounter() { return ReadMonotonicCounter(); }

inline uint64_t ReadSystemCounter(CounterKind) { return ReadMonotonicCounter(); }

}  // namespace hc::detail
