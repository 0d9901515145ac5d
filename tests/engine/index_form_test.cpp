/*
 * Checks which texts are read as ascending item indices joined by "+", with the item count and the
 * allowed lengths as limits. The key stored for an accepted text must be the one EncodeRowKey
 * makes of the same indices. CouldAppearInIndexForm looks at the characters alone, so it passes an
 * empty text, which ParseIndexForm refuses.
 */
#include "engine/index_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/row_key.h"

namespace hc {
namespace {

TEST(ParseIndexForm, ReadsOnlyFormsACandidateCouldEqual) {
  struct Case {
    const char* text;
    bool reads;  // with 200 items, lengths 1 to 3
  };
  const std::vector<Case> cases = {
      {"3", true},   {"0+3+3", true}, {"199", true},      {"0+0+199", true},      {"", false},     {"200", false},
      {"03", false}, {"3+1", false},  {"1+2+3+4", false}, {"2+", false},          {"+2", false},   {"2++3", false},
      {" 5", false}, {"5 ", false},   {"项3码+7", false}, {"99999999999", false}, {"1+2+", false},
  };
  std::string key;
  for (const Case& c : cases) EXPECT_EQ(ParseIndexForm(c.text, 200, 1, 3, key), c.reads) << c.text;
  EXPECT_FALSE(ParseIndexForm("5", 200, 2, 3, key));  // too short

  ASSERT_TRUE(ParseIndexForm("3+150+150", 200, 1, 3, key));
  const int32_t sorted[] = {3, 150, 150};
  std::vector<uint8_t> expected(RowKeyRoom(3));
  // The differences 3, 147 and 0 take 1, 2 and 1 bytes, so the buffer is cut to the length
  // returned.
  expected.resize(EncodeRowKey(sorted, 3, expected.data()));
  EXPECT_EQ(key, std::string(expected.begin(), expected.end()));
}

TEST(CouldAppearInIndexForm, DigitsAndPlusOnly) {
  EXPECT_TRUE(CouldAppearInIndexForm("12"));
  EXPECT_TRUE(CouldAppearInIndexForm("1+2"));
  EXPECT_TRUE(CouldAppearInIndexForm(""));
  EXPECT_FALSE(CouldAppearInIndexForm("平一1"));
  EXPECT_FALSE(CouldAppearInIndexForm("1 "));
}

}  // namespace
}  // namespace hc
