/*
 * Builds item names from position text and flagged attributes, sets those flags from a typed size
 * rule, and refuses names that a formula file could not carry. The functions share no state:
 * `selected` runs parallel to `attributes` and is indexed without a bounds check, so the two must
 * match in length. SelectByAttributeSize writes the flags, ComposeItems and
 * CheckSelectedAttributeNames read them, and CheckItemNames takes finished items.
 */
#include "elements/items.h"

#include <unordered_map>

#include "base/convert.h"
#include "base/errors.h"
#include "base/translation.h"
#include "elements/split_delimited.h"

namespace hc {

namespace {

// Without the cast, UTF-8 bytes from 0x80 up are negative where char is signed and would count as
// blank.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }

void DropFinal(std::string& s, char c) {
  if (!s.empty() && s.back() == c) s.pop_back();
}

// “a”、“b”、“c” …, the first few of `names` and how many there are in all.
std::string NameList(const std::vector<std::string>& names) {
  constexpr size_t kShown = 5;
  std::vector<std::string> quoted(names.size());  // only the shown ones are read
  for (size_t i = 0; i < names.size() && i < kShown; ++i) quoted[i] = Quoted(names[i]);
  return ShortList(quoted, kShown);
}

}  // namespace

std::string DefaultPositions() { return Tr("hc::elements", kDefaultPositions); }

std::optional<std::vector<std::string>> ComposeItems(std::string_view positionText,
                                                     const std::vector<std::string>& attributes,
                                                     const std::vector<bool>& selected) {
  // Empty text counts as blank too, as the loop never clears the flag. With names given but
  // nothing selected, the result is an empty list, not nullopt.
  bool blank = true;
  for (char c : positionText) blank = blank && IsBlankOrControl(c);
  if (blank) return std::nullopt;

  std::string text(positionText);
  // Otherwise "A,B," would yield a third, empty position and add each selected attribute's bare
  // name as an item.
  DropFinal(text, ',');
  const std::vector<std::string> positions = SplitDelimited(text, ',');

  std::vector<std::string> items;
  for (size_t a = 0; a < attributes.size(); ++a) {
    if (!selected[a]) continue;
    // Positions A,B with attributes x,y give Ax, Bx, Ay, By.
    for (const std::string& p : positions) items.push_back(p + attributes[a]);
  }
  return items;
}

void CheckItemNames(const std::vector<std::string>& items) {
  std::vector<std::string> withPlus, repeated;
  // The keys are views into `items`, which stays unchanged during the call.
  std::unordered_map<std::string_view, size_t> seen;
  bool empty = false;
  for (const std::string& item : items) {
    empty = empty || item.empty();
    if (item.find('+') != std::string::npos) withPlus.push_back(item);
    // Testing for exactly 2 lists a name once even if it occurs three times; empty names are left
    // to their own message.
    if (++seen[item] == 2 && !item.empty()) repeated.push_back(item);
  }
  if (!withPlus.empty())
    throw InputError(
        Fill(Tr("hc::elements", "参与项 %1 含有“+”，公式文件中的这些公式无法读回，请改名。"), {NameList(withPlus)}));
  if (empty) throw InputError(Tr("hc::elements", "有空的参与项（码位名和属性名都是空的）。"));
  if (!repeated.empty())
    throw InputError(
        Fill(Tr("hc::elements", "参与项 %1 不止一个（码位名重复，或码位名与属性名连起来相同），生成的公式会重复。"),
             {NameList(repeated)}));
}

void CheckSelectedAttributeNames(const std::vector<std::string>& attributes, const std::vector<bool>& selected) {
  std::vector<std::string> withPlus;
  for (size_t a = 0; a < attributes.size(); ++a)
    if (selected[a] && attributes[a].find('+') != std::string::npos) withPlus.push_back(attributes[a]);
  if (!withPlus.empty())
    throw InputError(
        Fill(Tr("hc::elements", "属性 %1 的名字含有“+”，公式文件中用到它的公式无法读回，请在属性文件中改名。"),
             {NameList(withPlus)}));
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
        // With "3,x", a size of 3 matches before x is converted, while a size of 4 reaches x and
        // throws.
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
        // Both ends are inclusive: "3-5" flags 3, 4 and 5. The second part is needed only once the
        // lower bound holds, so "5-" passes over a size of 4 and throws at 5.
        if (s >= StrToInt(parts[0])) {
          if (parts.size() < 2) throw InputError("List index out of bounds (1)");
          if (StrToInt(parts[1]) >= s) selected[a] = true;
        }
      }
    }
    return;
  }

  // A lone number is a minimum: "3" clears a size of 2 and sets 3 and above. The flags are
  // overwritten in place, and a bad number throws at the first attribute, before any flag changes.
  for (size_t a = 0; a < attributes.size(); ++a) selected[a] = !(size(a) < StrToInt(spec));
}

}  // namespace hc
