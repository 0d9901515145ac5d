#include "elements/items.h"

#include "base/convert.h"
#include "elements/split_delimited.h"
#include "base/errors.h"

namespace hc {

namespace {

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }

void DropFinal(std::string& s, char c) {
  if (!s.empty() && s.back() == c) s.pop_back();
}

}  // namespace

std::optional<std::vector<std::string>> ComposeItems(std::string_view positionText,
                                                     const std::vector<std::string>& attributes,
                                                     const std::vector<bool>& selected) {
  bool blank = true;
  for (char c : positionText) blank = blank && IsBlankOrControl(c);
  if (blank) return std::nullopt;

  std::string text(positionText);
  DropFinal(text, ',');
  const std::vector<std::string> positions = SplitDelimited(text, ',');

  std::vector<std::string> items;
  for (size_t a = 0; a < attributes.size(); ++a) {
    if (!selected[a]) continue;
    for (const std::string& p : positions) items.push_back(p + attributes[a]);
  }
  return items;
}

void SelectByAttributeSize(std::string_view specText, const std::vector<std::string>& attributes,
                           std::vector<bool>& selected, const SizeLookup& sizeOf) {
  std::string spec(specText);
  const bool hasComma = spec.find(',') != std::string::npos;
  const bool hasDash = spec.find('-') != std::string::npos;
  // Sizes are compared as signed 32-bit numbers, as the parts are.
  auto size = [&](size_t a) { return static_cast<int64_t>(sizeOf(attributes[a])); };

  if (hasComma || hasDash) {
    if (hasComma) {
      std::string list = spec;
      DropFinal(list, ',');
      const std::vector<std::string> parts = SplitDelimited(list, ',');
      selected.assign(attributes.size(), false);
      for (size_t a = 0; a < attributes.size(); ++a) {
        const int64_t s = size(a);
        for (const std::string& part : parts) {
          if (StrToInt(part) == s) {
            selected[a] = true;
            break;
          }
        }
      }
    }
    if (hasDash) {
      std::string range = spec;
      DropFinal(range, '-');
      const std::vector<std::string> parts = SplitDelimited(range, '-');
      selected.assign(attributes.size(), false);
      for (size_t a = 0; a < attributes.size(); ++a) {
        const int64_t s = size(a);
        if (parts.empty()) throw InputError("List index out of bounds (0)");
        if (s >= StrToInt(parts[0])) {
          if (parts.size() < 2) throw InputError("List index out of bounds (1)");
          if (StrToInt(parts[1]) >= s) selected[a] = true;
        }
      }
    }
    return;
  }

  for (size_t a = 0; a < attributes.size(); ++a) selected[a] = !(size(a) < StrToInt(spec));
}

}  // namespace hc
