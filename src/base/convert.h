#pragma once
#include <cstdint>
#include <string_view>

#include "base/errors.h"

namespace hc {

// The integer conversion for everything the user types: optional leading
// spaces, an optional sign, then decimal digits or "$" and hexadecimal digits.
// Anything else, or a value outside signed 32 bits, raises InputError
// "'<text>' is not a valid integer value".
int32_t StrToInt(std::string_view text);

// The conversion error for `text`: "'<text>' is not a valid integer value".
InputError NotAnInteger(std::string_view text);

// The same conversion without the error: false when the text does not convert.
bool TryStrToInt(std::string_view text, int32_t& value);

}  // namespace hc
