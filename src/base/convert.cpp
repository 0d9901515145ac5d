/*
 * Reads integers from text with one digit loop that takes its permissions and bounds from an
 * IntegerRule. TryStrToInt runs it with kTypedInteger and applies the sign; StrToInt turns a
 * failure there into the exception NotAnInteger builds.
 */
#include "base/convert.h"

#include <string>

namespace hc {

bool ReadInteger(std::string_view text, const IntegerRule& rule, uint64_t& magnitude, bool& negative) {
  size_t i = 0;
  if (rule.leadingSpaces)
    while (i < text.size() && text[i] == ' ') ++i;
  bool minus = false;
  if (rule.sign && i < text.size() && (text[i] == '+' || text[i] == '-')) minus = text[i++] == '-';
  unsigned base = 10;
  if (rule.dollarHex && i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == text.size()) return false;
  // Tested after the sign and "$", so without leadingZeros "-07" and "$0F" fail as "07" does.
  if (!rule.leadingZeros && text[i] == '0' && i + 1 < text.size()) return false;
  const uint64_t limit = minus ? rule.maxNegative : rule.maxPositive;
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    unsigned digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<unsigned>(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = static_cast<unsigned>(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = static_cast<unsigned>(c - 'A' + 10);
    else
      return false;
    // Testing before multiplying keeps value from wrapping. With limit 2147483647 and value
    // 214748364, a next digit 7 passes, but 8 fails because (limit - 8) / 10 is 214748363. The
    // first test keeps limit - digit from wrapping when the limit is below 9.
    if (digit > limit || value > (limit - digit) / base) return false;  // value * base + digit > limit
    value = value * base + digit;
  }
  magnitude = value;
  negative = minus && value != 0;
  return true;
}

bool TryStrToInt(std::string_view text, int32_t& value) {
  uint64_t magnitude;
  bool negative;
  if (!ReadInteger(text, kTypedInteger, magnitude, negative)) return false;
  // Negated in 64 bits because the magnitude may be 2147483648, which int32_t holds only as a
  // negative.
  value = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
  return true;
}

InputError NotAnInteger(std::string_view text) {
  // Appended one piece at a time: GCC 12 warns (-Wrestrict) of an overlap it
  // imagines in "'" + std::string(text) + "…", inlined at -O2.
  constexpr std::string_view kTail = "' is not a valid integer value";
  std::string message;
  message.reserve(1 + text.size() + kTail.size());
  message.append(1, '\'').append(text).append(kTail);
  return InputError(message);
}

int32_t StrToInt(std::string_view text) {
  int32_t value;
  if (!TryStrToInt(text, value)) throw NotAnInteger(text);
  return value;
}

}  // namespace hc
