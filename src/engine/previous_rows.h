#pragma once
// The rows of the previous table that a run has not yet overwritten and that a
// candidate could equal, counted by row key. They take part in the
// distinctness check until the run writes their position: row p of the
// previous table leaves when the run accepts its row p.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hc {

class FormulaTable;

class PreviousRows {
 public:
  // Reads rows 0 … min(count, table.size()) − 1 of `table` that read as index
  // forms of n items and these lengths.
  PreviousRows(const FormulaTable& table, size_t count, uint64_t n, int32_t minLength, int32_t maxLength);

  bool empty() const { return counts_.empty(); }
  // The distinct keys still held.
  size_t Distinct() const { return counts_.size(); }

  bool Contains(const uint8_t* key, size_t len);

  // The run has written its row `position` (called for 0, 1, 2, ... in turn).
  void Overwritten(size_t position);

 private:
  using Map = std::unordered_map<std::string, uint32_t>;
  using Entry = Map::value_type;
  Map counts_;
  std::vector<std::pair<size_t, Entry*>> at_;  // by position
  size_t next_ = 0;
  std::string probe_;
};

}  // namespace hc
