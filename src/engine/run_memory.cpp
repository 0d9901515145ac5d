#include "engine/run_memory.h"

#include <limits>

#include "engine/generation_settings.h"
#include "engine/row_key.h"
#include "platform/memory.h"

namespace hc {

namespace {

// The bytes of one index, at most: the largest difference between two
// neighbouring sorted indices is n - 1.
int BytesPerIndex(uint64_t itemCount) { return Leb128Bytes(itemCount == 0 ? 0 : itemCount - 1); }

double AverageRowBytes(const TGenerationSettings& s, uint64_t itemCount) {
  return (static_cast<double>(s.MinLength) + s.MaxLength) / 2.0 * BytesPerIndex(itemCount);
}

}  // namespace

uint64_t SlotCount(uint64_t rows) {
  uint64_t slots = 16;
  while (slots < rows + rows / 2 + 1) slots <<= 1;
  return slots;
}

double EstimateRunBytes(const TGenerationSettings& s, uint64_t itemCount, uint64_t longestItemBytes) {
  const double rows = s.Count;
  const double perRow = AverageRowBytes(s, itemCount) * 1.25 + sizeof(uint64_t) + sizeof(int32_t);
  if (s.Count == 0) return 0;
  // Each item is followed by "+"; the adjustment number takes at most 10 digits.
  const double longestText = static_cast<double>(s.MaxLength) * (static_cast<double>(longestItemBytes) + 1) + 10;
  return rows * perRow + static_cast<double>(SlotCount(static_cast<uint64_t>(s.Count))) * sizeof(uint64_t) +
         static_cast<double>(s.MaxLength) * (sizeof(int32_t) + 5) + 2 * longestText;
}

uint64_t PhysicalMemoryBytes() {
  const uint64_t bytes = platform::PhysicalMemoryBytes();
  return bytes ? bytes : std::numeric_limits<uint64_t>::max();
}

// The clock-seeded draws do not keep the average length at its middle, so the
// room is for the longest rows when that is not too much address space: pages
// never written take no memory.
size_t IndexBytesToReserve(const TGenerationSettings& s, uint64_t itemCount) {
  const double count = s.Count;
  const double longest = count * s.MaxLength * BytesPerIndex(itemCount);
  const double likely = count * AverageRowBytes(s, itemCount) * 1.25;
  const double room = longest <= static_cast<double>(PhysicalMemoryBytes()) / 2 ? longest : likely;
  return static_cast<size_t>(room) + 64;
}

std::string Megabytes(double bytes) { return std::to_string(static_cast<uint64_t>(bytes / (1024.0 * 1024.0) + 0.5)); }

}  // namespace hc
