/*
 * Supplies the tick from GetTickCount, in milliseconds, and labels the counter Monotonic.
 */
#include "platform/system_counter.h"

namespace hc::detail {

CounterKind SystemCounterKind() { return CounterKind::Monotonic; }

uint64_t MillisecondTick() { return GetTickCount(); }

}  // namespace hc::detail
