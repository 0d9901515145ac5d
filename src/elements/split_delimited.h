#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace hc {

// Splits a typed list. Blanks (codes 1 to 32) separate items just as the
// delimiter does; a delimiter that is the very last character yields an empty
// last item; a double-quoted item may hold blanks and delimiters ("" stands
// for one quote; an unclosed quote runs to the end of the text). Text is
// UTF-8, whose multi-byte characters never contain a blank, quote or
// delimiter byte.
std::vector<std::string> SplitDelimited(std::string_view text, char delimiter);

}  // namespace hc
