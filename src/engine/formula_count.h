#pragma once
// How many distinct formulas a run can make: the item multisets of the
// allowed lengths.
#include <cstdint>

namespace hc {

// The number of distinct item multisets of the allowed lengths from n items,
// the sum over k = minLength … maxLength of C(n + k − 1, k), or `cap` when it
// is at least `cap`. Never overflows.
uint64_t CountDistinctFormulas(uint64_t n, int32_t minLength, int32_t maxLength, uint64_t cap);

}  // namespace hc
