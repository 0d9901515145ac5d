// The integer conversion against a plain reference: every text converts to
// the same value, or fails in both, and the error quotes the text exactly.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "base/convert.h"
#include "fuzz_support.h"

namespace {

// Leading spaces, an optional sign, then decimal digits or "$" and hex
// digits, within signed 32 bits; read with the standard library.
std::optional<int32_t> Reference(std::string_view text) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  text.remove_prefix(start);
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    const bool digit = (c >= '0' && c <= '9') || (base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
    if (!digit) return std::nullopt;
  }
  // Leading zeros do not count towards the size.
  const size_t firstNonZero = text.find_first_not_of('0');
  if (firstNonZero == std::string_view::npos) return 0;
  text.remove_prefix(firstNonZero);
  if (text.size() > 12) return std::nullopt;
  int64_t magnitude = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hc::fuzz::Check;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<int32_t> expected = Reference(text);
  int32_t value = 0;
  const bool converted = hc::TryStrToInt(text, value);
  Check(converted == expected.has_value(), "TryStrToInt accepts exactly what the reference accepts");
  if (converted) Check(value == *expected, "TryStrToInt gives the reference's value");
  try {
    const int32_t thrown = hc::StrToInt(text);
    Check(converted && thrown == value, "StrToInt agrees with TryStrToInt");
  } catch (const hc::InputError& e) {
    Check(!converted, "StrToInt throws only where TryStrToInt fails");
    // (A message is a C string: a zero byte would end it early.)
    if (text.find('\0') == std::string::npos)
      Check(e.what() == "'" + text + "' is not a valid integer value", "the error quotes the text");
  }
  return 0;
}
