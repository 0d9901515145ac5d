// The selection by size: the input is the typed rule, a zero byte, then one
// byte per attribute giving its size. The selection is what the rule says
// ("3,5" exact sizes, "lo-hi" a range, "N" at least N), or the rule fails
// with one of its two messages.
#include <algorithm>
#include <string>

#include "base/convert.h"
#include "elements/items.h"
#include "elements/split_delimited.h"
#include "fuzz_support.h"

namespace {

bool IsExpectedError(const std::string& message) {
  const std::string tail = "' is not a valid integer value";
  if (message.size() >= tail.size() + 1 && message.front() == '\'' &&
      message.compare(message.size() - tail.size(), tail.size(), tail) == 0)
    return true;
  return message == "List index out of bounds (0)" || message == "List index out of bounds (1)";
}

// The parts of a list or range after one final delimiter is dropped.
std::vector<std::string> Parts(std::string spec, char delimiter) {
  if (!spec.empty() && spec.back() == delimiter) spec.pop_back();
  return hc::SplitDelimited(spec, delimiter);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hc::fuzz::Check;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t zero = input.find('\0');
  if (zero == std::string_view::npos) return 0;
  const std::string spec(input.substr(0, zero));
  const std::string_view sizeBytes = input.substr(zero + 1);

  std::vector<std::string> attributes;
  std::vector<size_t> sizes;
  for (size_t i = 0; i < sizeBytes.size(); ++i) {
    attributes.push_back("属性" + std::to_string(i));
    sizes.push_back(static_cast<unsigned char>(sizeBytes[i]));
  }
  std::vector<bool> selected(attributes.size(), true);
  auto sizeOf = [&](std::string_view name) {
    const auto at = std::find(attributes.begin(), attributes.end(), name);
    return sizes[static_cast<size_t>(at - attributes.begin())];
  };
  try {
    hc::SelectByAttributeSize(spec, attributes, selected, sizeOf);
  } catch (const hc::InputError& e) {
    Check(IsExpectedError(e.what()), "a failing rule says why in one of its two messages");
    Check(selected.size() == attributes.size(), "a failing rule keeps one flag per attribute");
    return 0;
  }
  Check(selected.size() == attributes.size(), "one flag per attribute");

  // What the rule means, read from its parts with the plain conversion.
  const bool hasComma = spec.find(',') != std::string::npos;
  const bool hasDash = spec.find('-') != std::string::npos;
  for (size_t a = 0; a < attributes.size(); ++a) {
    const int64_t s = static_cast<int64_t>(sizes[a]);
    bool expected;
    if (hasDash) {
      const std::vector<std::string> range = Parts(spec, '-');
      const int64_t lo = hc::StrToInt(range.at(0));
      expected = s >= lo && hc::StrToInt(range.at(1)) >= s;
    } else if (hasComma) {
      expected = false;
      for (const std::string& part : Parts(spec, ','))  // the first equal part ends the search
        if (hc::StrToInt(part) == s) {
          expected = true;
          break;
        }
    } else {
      expected = s >= hc::StrToInt(spec);
    }
    Check(selected[a] == expected, "the selection is what the rule says");
  }
  return 0;
}
