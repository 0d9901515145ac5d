#pragma once
// Reading a table line back as an index form ("0+3+3+17"): the text a run
// leaves after a stop, or an imported line, that a candidate could equal.
#include <cstdint>
#include <string>
#include <string_view>

namespace hc {

// Whether `text` is an index form that a candidate of these settings could
// equal: ascending decimal indices below n without leading zeros, joined by
// "+", minLength to maxLength of them. Writes its row key (engine/row_key.h)
// to `key`.
bool ParseIndexForm(std::string_view text, uint64_t n, int32_t minLength, int32_t maxLength, std::string& key);

// Whether an item name could be part of an index form: only digits and "+".
bool CouldAppearInIndexForm(std::string_view name);

}  // namespace hc
