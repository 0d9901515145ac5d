#pragma once
// What a generation run holds in memory, estimated before it starts so that a
// Count the machine cannot hold is refused instead of failing midway.
#include <cstddef>
#include <cstdint>
#include <string>

namespace hc {

struct TGenerationSettings;

// Slots of the lookup of accepted rows: a power of two, at most two thirds full.
uint64_t SlotCount(uint64_t rows);

// What a run and its result hold at their peak: every accepted row (index
// bytes, offset, adjustment number), the lookup, one candidate's draws and
// key, the text of a formula of the longest length made of the longest item
// (`longestItemBytes`, UTF-8) twice over (the rows are kept as indices and
// made text one at a time, but a shown or saved row is its text and one
// converted copy), and the list of formulas not yet accepted that a uniform
// run may turn to. `excludedWithin`: the excluded formulas of the allowed
// lengths, which the run cannot make.
double EstimateRunBytes(const TGenerationSettings& s, uint64_t itemCount, uint64_t longestItemBytes = 0,
                        uint64_t excludedWithin = 0);

// The part of EstimateRunBytes for the list of formulas not yet accepted: 0
// when the run never turns to it.
double RemainingFormulasBytes(const TGenerationSettings& s, uint64_t itemCount, uint64_t excludedWithin = 0);

// Room for the index bytes of all rows, so that the vector never grows (a
// doubling would hold the old and the new copy at once).
size_t IndexBytesToReserve(const TGenerationSettings& s, uint64_t itemCount);

// Bytes as whole megabytes, for messages.
std::string Megabytes(double bytes);

}  // namespace hc
