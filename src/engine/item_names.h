#pragma once
// Item names read back from formula text, looked up without a copy: millions
// of formulas of twenty items each are read when earlier files are checked
// or excluded.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace hc {

struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Name → number, found by a string_view.
using NameIndex = std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>>;

}  // namespace hc
