#pragma once
// The four settings of a generation run, and the check that refuses settings
// no run can honour before anything changes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hc {

struct TGenerationSettings {
  int32_t MinLength = 10;
  int32_t MaxLength = 30;
  int32_t Count = 1000;
  int32_t MaxAdjust = 12;
};

// A run needs at least this many participating items; the window does nothing
// below it.
inline constexpr size_t kMinimumItems = 10;

// Refuses (InputError, a Chinese message) settings no run can honour: lengths
// outside 1 ≤ MinLength ≤ MaxLength with MaxLength + 1 fitting in 32 bits, a
// negative Count or MaxAdjust, a Count above the number of distinct formulas
// (the message names that number), or a run too large for memory, counting
// the text of the longest formula made of items of `longestItemBytes` (the
// longest item name in UTF-8; 0 leaves the text out). `excluded` distinct
// formulas of these lengths (from earlier files) are taken out of the number
// of distinct formulas.
void ValidateSettings(const TGenerationSettings& settings, size_t itemCount, uint64_t excluded = 0,
                      size_t longestItemBytes = 0);

// The length in bytes of the longest of `itemNames`.
size_t LongestItemBytes(const std::vector<std::string>& itemNames);

}  // namespace hc
