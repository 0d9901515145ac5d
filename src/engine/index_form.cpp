#include "engine/index_form.h"

#include "engine/row_key.h"

namespace hc {

bool ParseIndexForm(std::string_view text, uint64_t n, int32_t minLength, int32_t maxLength, std::string& key) {
  key.clear();
  if (text.empty()) return false;
  uint64_t previous = 0;
  int64_t items = 0;
  size_t pos = 0;
  for (;;) {
    const size_t start = pos;
    uint64_t value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      if (pos - start >= 10) return false;  // beyond any index
      value = value * 10 + static_cast<uint64_t>(text[pos] - '0');
      ++pos;
    }
    const size_t digits = pos - start;
    if (digits == 0 || (digits > 1 && text[start] == '0')) return false;
    if (value >= n || value < previous) return false;
    if (++items > maxLength) return false;
    uint8_t bytes[5];
    const uint8_t* end = PutLeb128(static_cast<uint32_t>(value - previous), bytes);
    key.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(end - bytes));
    previous = value;
    if (pos == text.size()) break;
    if (text[pos] != '+') return false;
    ++pos;  // a "+" at the end leaves an empty index, refused above
  }
  return items >= minLength;
}

bool CouldAppearInIndexForm(std::string_view name) {
  for (char c : name)
    if (c != '+' && (c < '0' || c > '9')) return false;
  return true;
}

}  // namespace hc
