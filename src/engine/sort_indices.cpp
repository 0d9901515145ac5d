/*
 * Sorts drawn indices in place, by insertion up to 32 entries and by recursive partitioning around
 * a middle pivot beyond that.
 */
#include "engine/sort_indices.h"

#include <utility>

namespace hc {

void SortIndices(int32_t* array, int32_t low, int32_t high) {
  while (low < high) {
    int32_t i = low;
    int32_t j = high;
    const int32_t pivot = array[low + (high - low) / 2];
    do {
      while (array[i] < pivot) ++i;
      while (array[j] > pivot) --j;
      // Entries equal to the pivot are swapped too, so both indices move on and the loop ends even
      // when all are equal.
      if (i <= j) {
        std::swap(array[i], array[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (low < j) SortIndices(array, low, j);
    low = i;  // then the right part
  }
}

void SortDraws(int32_t* a, uint32_t len) {
  if (len > 32) {
    SortIndices(a, 0, static_cast<int32_t>(len) - 1);
    return;
  }
  for (uint32_t i = 1; i < len; ++i) {
    const int32_t v = a[i];
    uint32_t k = i;
    while (k > 0 && a[k - 1] > v) {
      a[k] = a[k - 1];
      --k;
    }
    a[k] = v;
  }
}

}  // namespace hc
