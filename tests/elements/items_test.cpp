/*
 * Checks how item names are built from positions and attributes, and how a size spec chooses
 * attributes. The composing tests compare whole lists, order included. The selection tests share a
 * fixture whose lookup notes each name it is asked for, so a test can see how far the scan went as
 * well as what it selected. Failures are pinned too: the exact message and the selection left
 * behind.
 */
#include "elements/items.h"

#include <gtest/gtest.h>

#include <map>

#include "base/errors.h"

namespace hc {
namespace {

using List = std::vector<std::string>;

TEST(ComposeItems, AttributesOuterPositionsInner) {
  auto items = ComposeItems(kDefaultPositions, {"红", "绿", "蓝"}, {true, false, true});
  ASSERT_TRUE(items);
  // 7 positions times the 2 selected attributes; 绿 is skipped, so index 7 already starts 蓝.
  ASSERT_EQ(items->size(), 14u);
  EXPECT_EQ((*items)[0], "平一红");
  EXPECT_EQ((*items)[6], "特码红");
  EXPECT_EQ((*items)[7], "平一蓝");
  EXPECT_EQ((*items)[13], "特码蓝");
}

TEST(ComposeItems, PositionTextCases) {
  // 一红 is there to collide: 平 + 一红 spells the same item as 平一 + 红.
  const List attrs{"红", "一红"};
  struct Case {
    const char* text;
    std::vector<bool> selected;
    // nullopt (blank text) differs from an empty list, which is what real positions give when no
    // attribute is selected.
    std::optional<List> items;
  } cases[] = {
      {"  \t ", {true, true}, std::nullopt},  // blank: nothing changes
      {"", {true, true}, std::nullopt},
      {"平一,平二,", {true, false}, List{"平一红", "平二红"}},  // one final comma dropped
      {"平一,,平二", {true, false}, List{"平一红", "红", "平二红"}},
      {"平 一", {true, false}, List{"平红", "一红"}},
      {"平一,平", {true, true}, List{"平一红", "平红", "平一一红", "平一红"}},  // equal strings stay
      {"平一", {false, false}, List{}},
      {"平一,,", {true, false}, List{"平一红", "红"}},  // only one comma is dropped
  };
  for (const Case& c : cases) EXPECT_EQ(ComposeItems(c.text, attrs, c.selected), c.items) << c.text;
}

class SelectBySize : public ::testing::Test {
 protected:
  // Sizes: A 12, B 3, C 5, D 12, E 10, F 0.
  List names{"A", "B", "C", "D", "E", "F"};
  std::map<std::string, size_t, std::less<>> sizes{{"A", 12}, {"B", 3}, {"C", 5}, {"D", 12}, {"E", 10}, {"F", 0}};
  std::vector<std::string> asked;
  // The iterator is used unchecked, so a test may only put keys of sizes into names.
  SizeLookup lookup = [this](std::string_view name) {
    asked.emplace_back(name);
    return sizes.find(name)->second;
  };
  // Works on a copy, which is lost if the call throws; the error tests therefore call
  // SelectByAttributeSize directly.
  std::vector<bool> Run(const char* spec, std::vector<bool> selected) {
    SelectByAttributeSize(spec, names, selected, lookup);
    return selected;
  }
};

TEST_F(SelectBySize, ExactSizesRangesAndMinimum) {
  using Sel = std::vector<bool>;
  const Sel none(6, false), all(6, true);
  struct Case {
    const char* spec;
    // The old selection does not survive: "10" starts from B and F and ends with A, D and E, the
    // sizes of at least 10.
    Sel before, after;
  } cases[] = {
      {"12-12", all, {true, false, false, true, false, false}},
      {"3,5", all, {false, true, true, false, false, false}},
      {"3,5,", none, {false, true, true, false, false, false}},
      {"5-3", all, none},
      {"3-10", none, {false, true, true, false, true, false}},
      {"10", {false, true, false, false, false, true}, {true, false, false, true, true, false}},
      {" 0", none, all},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.spec, c.before), c.after) << c.spec;
}

TEST_F(SelectBySize, ErrorsLeaveTheSelectionAsFarAsItGot) {
  struct Case {
    const char* spec;
    const char* message;
    std::vector<bool> after;
  } cases[] = {
      // A (12) matches "12" before the bad part is reached; B (3) reaches it.
      {"12,x", "'x' is not a valid integer value", {true, false, false, false, false, false}},
      {"12,1-3", "'1-3' is not a valid integer value", {true, false, false, false, false, false}},
      {"3,5-12", "'5-12' is not a valid integer value", {false, false, false, false, false, false}},
      {"-5", "'' is not a valid integer value", {false, false, false, false, false, false}},
      {"12-", "List index out of bounds (1)", {false, false, false, false, false, false}},
      // A single number sets every attribute explicitly: nothing was set yet.
      {"abc", "'abc' is not a valid integer value", {true, true, true, true, true, true}},
      {"", "'' is not a valid integer value", {true, true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    // Starting from all true shows what was cleared: after "12,x" D is false although the scan
    // stopped at B, before reaching it.
    std::vector<bool> selected(6, true);
    try {
      SelectByAttributeSize(c.spec, names, selected, lookup);
      ADD_FAILURE() << "no error for " << c.spec;
    } catch (const InputError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.spec;
    }
    EXPECT_EQ(selected, c.after) << c.spec;
  }
}

TEST_F(SelectBySize, RangeReadsItsSecondPartOnlyForSizesFromLo) {
  names = {"B", "C", "A"};  // sizes 3, 5, 12
  // With "4-", B (3) is below 4 and passes without the missing upper bound being read; C (5) needs
  // it and throws, so A is never looked up.
  std::vector<bool> selected(3, false);
  try {
    SelectByAttributeSize("4-", names, selected, lookup);
    ADD_FAILURE();
  } catch (const InputError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (1)");
  }
  // Must come before the next call, which adds its own lookups to asked.
  EXPECT_EQ(asked, (List{"B", "C"}));                                      // stopped at the first size ≥ 4
  EXPECT_NO_THROW(SelectByAttributeSize("13-", names, selected, lookup));  // nothing reaches 13
}

TEST_F(SelectBySize, EmptyAttributeListSelectsNothingWithoutError) {
  // With no attributes even "x" and "12-" raise no error, and the lookup is never called.
  names.clear();
  std::vector<bool> selected;
  for (const char* spec : {"12-12", "3,5", "10", "x", "12-"})
    EXPECT_NO_THROW(SelectByAttributeSize(spec, names, selected, lookup));
  EXPECT_TRUE(asked.empty());
}

}  // namespace
}  // namespace hc
