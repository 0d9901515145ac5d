#pragma once
#include <cstdint>
#include <string_view>

#include "base/errors.h"

namespace hc {

// The one integer reader: every number the program reads from text (typed
// settings, command-line options, adjustment numbers and index forms in
// formula files) goes through it, each caller saying what it allows beside
// decimal digits.
struct IntegerRule {
  bool leadingSpaces = false;  // spaces (code 32 only) before everything else
  bool sign = false;           // one "+" or "-" after them
  bool dollarHex = false;      // "$" then hexadecimal digits instead of decimal ones
  bool leadingZeros = true;    // false: "0" alone, never "07"
  uint64_t maxPositive = UINT64_MAX;
  uint64_t maxNegative = 0;  // the largest magnitude a negative value may have
};

// Reads the whole of `text` as an integer by `rule`: at least one digit, and
// nothing after the digits. False, leaving the outputs alone, when the text
// is not such an integer or its magnitude is above the rule's bound for its
// sign ("-0" is 0).
bool ReadInteger(std::string_view text, const IntegerRule& rule, uint64_t& magnitude, bool& negative);

// What the user types: optional leading spaces, an optional sign, then
// decimal digits or "$" and hexadecimal digits, within signed 32 bits.
inline constexpr IntegerRule kTypedInteger{true, true, true, true, 0x7fffffffu, 0x80000000u};

// The integer conversion for everything the user types (kTypedInteger).
// Anything else raises InputError "'<text>' is not a valid integer value".
int32_t StrToInt(std::string_view text);

// The conversion error for `text`: "'<text>' is not a valid integer value".
InputError NotAnInteger(std::string_view text);

// The same conversion without the error: false when the text does not convert.
bool TryStrToInt(std::string_view text, int32_t& value);

}  // namespace hc
