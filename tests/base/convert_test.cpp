/*
 * Checks the integer readers on tables of text. StrToInt returns an int32_t or throws InputError,
 * TryStrToInt reports the same refusal by returning false, and ReadInteger takes an IntegerRule
 * and gives magnitude and sign apart.
 */
#include "base/convert.h"

#include <gtest/gtest.h>

#include "base/errors.h"

namespace hc {
namespace {

TEST(StrToInt, AcceptsDecimalSignsSpacesAndHex) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"0", 0},
      {"12", 12},
      {"  12", 12},
      {"+7", 7},
      {"-5", -5},
      {"007", 7},
      {"$1F", 31},
      {"$ff", 255},
      {"-$10", -16},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$7FFFFFFF", INT32_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

// Too large counts as malformed: "$80000000" is 2147483648, one past INT32_MAX, and is refused
// rather than wrapped to a negative number. A space is accepted in front but not behind, and a tab
// nowhere.
TEST(StrToInt, RefusesAnythingElseWithTheOffendingText) {
  const char* bad[] = {"",    " ",    "abc",        "12 ",         "1-3",       "-",   "+",   "$",
                       "1.5", "0x10", "2147483648", "-2147483649", "$80000000", "\t5", "１２"};
  for (const char* text : bad) {
    try {
      StrToInt(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const InputError& e) {
      // The message quotes the input unchanged, spaces included: "12 " gives "'12 ' is not a valid
      // integer value".
      EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
  // A refused text must leave the caller's variable as it was, so 99 has to survive.
  int32_t v = 99;
  EXPECT_FALSE(TryStrToInt("x", v));
  EXPECT_EQ(v, 99);
}

// The one reader under each caller's rule: what the user types, an
// adjustment number, an index below 10, a seed.
TEST(ReadInteger, EachCallerKeepsItsOwnRule) {
  const IntegerRule typed = kTypedInteger;
  const IntegerRule adjustment{.maxPositive = INT32_MAX};
  const IntegerRule index{.leadingZeros = false, .maxPositive = 9};
  // Given by position: the 0 at the end leaves no room for negatives, so "-1" is refused while "
  // +1" reads as 1.
  const IntegerRule seed{true, true, true, true, UINT64_MAX, 0};
  struct Case {
    const char* text;
    const IntegerRule* rule;
    bool reads;
    uint64_t magnitude = 0;
    bool negative = false;
  } cases[] = {
      {" +12", &typed, true, 12},
      {"-$10", &typed, true, 16, true},
      {"-0", &typed, true, 0, false},
      {"2147483648", &typed, false},
      {"-2147483648", &typed, true, 2147483648u, true},
      {"12", &adjustment, true, 12},
      {"007", &adjustment, true, 7},
      {"2147483647", &adjustment, true, 2147483647},
      {"2147483648", &adjustment, false},
      {"99999999999999999999999", &adjustment, false},
      {" 1", &adjustment, false},
      {"+1", &adjustment, false},
      {"$1", &adjustment, false},
      {"", &adjustment, false},
      {"0", &index, true, 0},
      {"9", &index, true, 9},
      {"10", &index, false},
      {"07", &index, false},
      {"-1", &index, false},
      {"18446744073709551615", &seed, true, UINT64_MAX},
      {"18446744073709551616", &seed, false},
      {" +1", &seed, true, 1},
      {"$FFFFFFFFFFFFFFFF", &seed, true, UINT64_MAX},
      {"-1", &seed, false},
  };
  for (const Case& c : cases) {
    // Starting values no non-negative case expects, so a reader that returns true without writing
    // both results is caught.
    uint64_t magnitude = 77;
    bool negative = true;
    EXPECT_EQ(ReadInteger(c.text, *c.rule, magnitude, negative), c.reads) << c.text;
    if (!c.reads) continue;
    EXPECT_EQ(magnitude, c.magnitude) << c.text;
    EXPECT_EQ(negative, c.negative) << c.text;
  }
}

}  // namespace
}  // namespace hc
