#pragma once
// Participating items: every position name joined with every selected
// attribute, and the selection of attributes by their size.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/translation.h"

namespace hc {

// The position names the window and the command-line tool start with, as
// written; DefaultPositions() in the user's edition (平一 … 特碼 in
// Traditional), to match the Traditional sample attribute file.
inline constexpr std::string_view kDefaultPositions =
    HC_TRANSLATE_NOOP("hc::elements", "平一,平二,平三,平四,平五,平六,特码");
std::string DefaultPositions();

// The items for the selected attributes (outer loop, list order) and the
// position names of `positionText` (inner loop). nullopt when the text is
// blank: the items stay as they were. One final "," is dropped before the
// names are split.
std::optional<std::vector<std::string>> ComposeItems(std::string_view positionText,
                                                     const std::vector<std::string>& attributes,
                                                     const std::vector<bool>& selected);

// Refuses items whose formulas would repeat or could not be read back: two
// items of the same text (a position name given twice, or pairs such as
// 平 + 一生肖 and 平一 + 生肖), an item holding "+" (the separator of a
// formula's items), an empty item. InputError naming the items; called
// before a run, on the items it would use.
void CheckItemNames(const std::vector<std::string>& items);

// Refuses selected attributes whose names hold "+", naming them (an
// attribute file may have such sections; their items could not be read
// back from a formula file).
void CheckSelectedAttributeNames(const std::vector<std::string>& attributes, const std::vector<bool>& selected);

// The size of an attribute, asked once per attribute and comparison round, in
// list order.
using SizeLookup = std::function<size_t(std::string_view attribute)>;

// Applies a typed size rule to the selection (one flag per attribute):
// "3,5" exact sizes, "lo-hi" a range, "N" a minimum size. Parts are
// converted as they are compared, so a bad part raises its InputError
// ("'x' is not a valid integer value", or "List index out of bounds (1)" for a
// range without its second part) at the first attribute that reaches it; the
// selection is then left as far as it got.
void SelectByAttributeSize(std::string_view spec, const std::vector<std::string>& attributes,
                           std::vector<bool>& selected, const SizeLookup& sizeOf);

}  // namespace hc
