#pragma once
// A generated table's rows in one call, as a run leaves them: the item names,
// then each row as its sorted item indices and its adjustment number.
//   GeneratedRowsOf({"甲", "乙"}, {{{0, 0, 1}, 7}, {{1}, 0}})   甲+甲+乙+7, 乙+0
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/formula_table.h"

namespace hc::test {

struct Row {
  std::vector<int32_t> indices;  // ascending
  int32_t adjustment = 0;
};

inline GeneratedRows GeneratedRowsOf(std::vector<std::string> itemNames, const std::vector<Row>& rows) {
  GeneratedRows generated;
  generated.itemNames = std::move(itemNames);
  for (const Row& row : rows) generated.Append(row.indices.data(), row.indices.size(), row.adjustment);
  return generated;
}

}  // namespace hc::test
