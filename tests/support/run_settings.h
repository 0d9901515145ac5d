#pragma once
// A run's settings in one call: lengths, count and the largest adjustment.
#include <cstdint>

#include "engine/generation_settings.h"

namespace hc::test {

inline TGenerationSettings Settings(int32_t minLength, int32_t maxLength, int32_t count, int32_t maxAdjust = 12) {
  return TGenerationSettings{minLength, maxLength, count, maxAdjust};
}

}  // namespace hc::test
