/*
 * Picks a random entry of the remaining list, runs its key through Accept, and takes the entry out
 * once it has become row j, so list and table never share a formula.
 */
#include "engine/remaining_loop.h"

#include <vector>

#include "engine/remaining_formulas.h"
#include "engine/row_key.h"

namespace hc::generation {

void RemainingLoop(UniformSource& source, Run& run) {
  const TGenerationSettings& s = run.settings;
  const int64_t count = s.Count;
  RemainingFormulas remaining(run.rows, run.accepted, run.excluded, run.itemCount, s.MinLength, s.MaxLength);
  std::vector<uint8_t> key(RowKeyRoom(static_cast<size_t>(s.MaxLength)));
  int64_t j = static_cast<int64_t>(run.rows.size());
  while (j < count) {
    // Without this the loop could spin forever on held formulas: with 10 distinct, 7 accepted and
    // 3 held by previous rows, 3 >= 10 - 7 throws.
    ThrowIfNothingLeft(run, j);
    // Not empty: every formula not accepted is listed, and j < Count ≤ all of them.
    const size_t pick = static_cast<size_t>(source.Below(remaining.size()));
    const size_t keyLength = remaining.Key(pick, key.data());
    // Only a previous row can refuse a key here, since accepted and excluded formulas are not
    // listed.
    if (Accept(run, key.data(), keyLength, HashRowKey(key.data(), keyLength), j)) {
      ++j;
      remaining.Remove(pick);
    }
    if (!AfterCandidate(run, j)) return;
  }
}

}  // namespace hc::generation
