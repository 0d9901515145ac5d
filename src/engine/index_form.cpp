#include "engine/index_form.h"

#include <algorithm>

#include "base/convert.h"
#include "engine/row_key.h"

namespace hc {

bool ParseIndexForm(std::string_view text, uint64_t n, int32_t minLength, int32_t maxLength, std::string& key) {
  key.clear();
  if (n == 0) return false;
  // Decimal indices below n as a run writes them: no sign, no leading zero.
  const IntegerRule index{.leadingZeros = false, .maxPositive = n - 1};
  uint64_t previous = 0;
  int64_t items = 0;
  size_t pos = 0;
  for (;;) {
    const size_t plus = std::min(text.find('+', pos), text.size());
    uint64_t value = 0;
    bool negative = false;
    // An empty index (a "+" first, last or doubled) does not read.
    if (!ReadInteger(text.substr(pos, plus - pos), index, value, negative) || value < previous) return false;
    if (++items > maxLength) return false;
    uint8_t bytes[5];
    const uint8_t* end = PutLeb128(static_cast<uint32_t>(value - previous), bytes);
    key.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(end - bytes));
    previous = value;
    if (plus == text.size()) break;
    pos = plus + 1;
  }
  return items >= minLength;
}

bool CouldAppearInIndexForm(std::string_view name) {
  for (char c : name)
    if (c != '+' && (c < '0' || c > '9')) return false;
  return true;
}

}  // namespace hc
