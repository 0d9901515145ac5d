#pragma once
// The formulas a run has not yet accepted, listed once most of them are taken:
// drawing from all formulas would then mostly find taken ones, drawing from
// this list never does. Every item multiset of the allowed lengths that is not
// among the accepted rows, as its row key (engine/row_key.h).
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace hc {

class AcceptedRows;
class ExcludedFormulas;
struct GeneratedRows;

class RemainingFormulas {
 public:
  // Lists them in lexicographic order of their sorted indices, lengths
  // ascending. Takes time and memory in proportion to all distinct formulas:
  // for when they are not many more than the run's Count.
  // Formulas of `excluded` (when not null) are not listed either.
  RemainingFormulas(const GeneratedRows& rows, const AcceptedRows& accepted, const ExcludedFormulas* excluded,
                    uint32_t n, int32_t minLength, int32_t maxLength);

  size_t size() const { return at_.size(); }
  // Copies entry i's key to out, followed by 8 zero bytes (room: RowKeyRoom of
  // the longest length); returns the key's length.
  size_t Key(size_t i, uint8_t* out) const;
  // Removes entry i; the last entry takes its place.
  void Remove(size_t i);

 private:
  std::vector<uint8_t> bytes_;
  std::vector<std::pair<uint64_t, uint32_t>> at_;  // begin in bytes_, length
};

}  // namespace hc
