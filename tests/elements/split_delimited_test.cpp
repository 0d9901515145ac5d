/*
 * Checks the splitting rule shared by comma lists and dash ranges, comparing whole item lists so
 * that empty items count too.
 */
#include "elements/split_delimited.h"

#include <gtest/gtest.h>

namespace hc {
namespace {

using List = std::vector<std::string>;

// Blanks next to a delimiter merge with it. A final delimiter adds an empty item only when nothing
// follows, so "," gives two. A closing quote ends its item even without a delimiter.
TEST(SplitDelimited, FollowsTheTypedListRule) {
  struct Case {
    std::string text;
    char delimiter;
    List items;
  } cases[] = {
      {"平一,平二,特码", ',', {"平一", "平二", "特码"}},
      {"a,b,", ',', {"a", "b", ""}},
      {"a,b, ", ',', {"a", "b"}},  // a blank follows the final delimiter
      {"a,,b", ',', {"a", "", "b"}},
      {" a b ,c", ',', {"a", "b", "c"}},  // a blank separates like the delimiter
      {"12-12", '-', {"12", "12"}},
      {"-5", '-', {"", "5"}},
      {"", ',', {}},
      {" \t\r\n", ',', {}},
      {"\"x,y\",z", ',', {"x,y", "z"}},
      {"\"say \"\"hi\"\"\",b", ',', {"say \"hi\"", "b"}},
      {"\"ab\"cd", ',', {"ab", "cd"}},
      {"\"open, to the end", ',', {"open, to the end"}},
      {",", ',', {"", ""}},
      {"平 一", ',', {"平", "一"}},
      {"3,5,", ',', {"3", "5", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitDelimited(c.text, c.delimiter), c.items) << c.text;
}

}  // namespace
}  // namespace hc
