#include "engine/run_memory.h"

#include <limits>

#include <algorithm>

#include "engine/accepted_rows.h"
#include "engine/formula_count.h"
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

double EstimateRunBytes(const TGenerationSettings& s, uint64_t itemCount, uint64_t longestItemBytes,
                        uint64_t excludedWithin) {
  const double rows = s.Count;
  const double perRow = AverageRowBytes(s, itemCount) * 1.25 + sizeof(uint64_t) + sizeof(int32_t);
  if (s.Count == 0) return 0;
  // Each item is followed by "+"; the adjustment number takes at most 10 digits.
  const double longestText = static_cast<double>(s.MaxLength) * (static_cast<double>(longestItemBytes) + 1) + 10;
  return rows * perRow + AcceptedRows::MemoryBytes(static_cast<uint64_t>(s.Count)) +
         static_cast<double>(s.MaxLength) * (sizeof(int32_t) + 5) + 2 * longestText +
         RemainingFormulasBytes(s, itemCount, excludedWithin);
}

// A uniform run turns to the list of formulas not yet accepted only when
// Count is at least half of those it may make (engine/generation.cpp; the
// estimate does not know the source, and counts the list for a clock run
// too), and the list holds at most all of them, each its key (at most
// MaxLength indices) and its place (16 bytes). The list grows by doubling,
// holding its old and new room at once: three times that at the peak.
double RemainingFormulasBytes(const TGenerationSettings& s, uint64_t itemCount, uint64_t excludedWithin) {
  // Counted up to a cap that still tells "more than twice Count".
  const uint64_t cap = 2 * static_cast<uint64_t>(std::max(s.Count, 0)) + excludedWithin + 2;
  const uint64_t distinct = CountDistinctFormulas(itemCount, s.MinLength, s.MaxLength, cap);
  const uint64_t possible = distinct - std::min(distinct, excludedWithin);
  if (s.Count <= 0 || possible / 2 > static_cast<uint64_t>(s.Count)) return 0;
  const double perFormula = static_cast<double>(s.MaxLength) * BytesPerIndex(itemCount) + 16;
  return 3 * static_cast<double>(possible) * perFormula;
}

// The clock-seeded draws do not keep the average length at its middle, so the
// room is for the longest rows when that is not too much address space: pages
// never written take no memory.
size_t IndexBytesToReserve(const TGenerationSettings& s, uint64_t itemCount) {
  const double count = s.Count;
  const double longest = count * s.MaxLength * BytesPerIndex(itemCount);
  const double likely = count * AverageRowBytes(s, itemCount) * 1.25;
  const double room = longest <= static_cast<double>(platform::PhysicalMemoryBytes()) / 2 ? longest : likely;
  return static_cast<size_t>(room) + 64;
}

std::string Megabytes(double bytes) { return std::to_string(static_cast<uint64_t>(bytes / (1024.0 * 1024.0) + 0.5)); }

}  // namespace hc
