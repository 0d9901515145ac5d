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
      {"0", 0},           {"12", 12},         {"  12", 12},          {"+7", 7},
      {"-5", -5},         {"007", 7},         {"$1F", 31},           {"$ff", 255},
      {"-$10", -16},      {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
      {"$7FFFFFFF", INT32_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(StrToInt, RefusesAnythingElseWithTheOffendingText) {
  const char* bad[] = {"", " ", "abc", "12 ", "1-3", "-", "+", "$", "1.5", "0x10",
                       "2147483648", "-2147483649", "$80000000", "\t5", "１２"};
  for (const char* text : bad) {
    try {
      StrToInt(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const InputError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
  int32_t v = 99;
  EXPECT_FALSE(TryStrToInt("x", v));
  EXPECT_EQ(v, 99);
}

}  // namespace
}  // namespace hc
