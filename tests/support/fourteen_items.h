#pragma once
// The 14 items of the window's default positions with the attributes 生肖 and
// 地支 (平一生肖 … 特码地支), in the order the window composes them.
#include <string>
#include <vector>

namespace hc::test {

inline std::vector<std::string> FourteenItems() {
  std::vector<std::string> names;
  for (const char* attribute : {"生肖", "地支"})
    for (const char* position : {"平一", "平二", "平三", "平四", "平五", "平六", "特码"})
      names.push_back(std::string(position) + attribute);
  return names;
}

}  // namespace hc::test
