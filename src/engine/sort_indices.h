#pragma once
// Sorting a candidate's drawn indices.
#include <cstdint>

namespace hc {

// Sorts array[low .. high] ascending in place (middle pivot, exchanging from
// both ends, left part first).
void SortIndices(int32_t* array, int32_t low, int32_t high);

// Sorts a[0 .. len) ascending. Any correct sort gives the same formulas; short
// draws sort fastest by insertion, long ones by SortIndices.
void SortDraws(int32_t* a, uint32_t len);

}  // namespace hc
