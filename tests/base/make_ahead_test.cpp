#include "base/make_ahead.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace hc {
namespace {

struct Numbered {
  int number = -1;
};

// Pieces reach the user in the order made, on a helper thread or not; the
// user may stop the making, and a failure on either side reaches the caller
// once the pieces before it are used and the helper has ended.
TEST(MakeAhead, PiecesInOrderStopsAndFailures) {
  for (bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "ahead" : "in turn");
    int made = 0;
    std::vector<int> used;
    const std::function<bool(Numbered&)> upTo1000 = [&](Numbered& p) {
      p.number = made;
      return made++ < 1000;
    };
    const std::function<bool(Numbered&)> keep = [&](Numbered& p) {
      used.push_back(p.number);
      return true;
    };
    MakeAhead(upTo1000, keep, ahead);
    ASSERT_EQ(used.size(), 1000u);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(used[static_cast<size_t>(i)], i);

    // Enough after 10: the making stops within the pieces held.
    made = 0;
    used.clear();
    const std::function<bool(Numbered&)> forever = [&](Numbered& p) {
      p.number = made++;
      return true;
    };
    MakeAhead(forever, std::function<bool(Numbered&)>([&](Numbered& p) {
                used.push_back(p.number);
                return used.size() < 10;
              }),
              ahead);
    EXPECT_EQ(used.size(), 10u);
    EXPECT_LE(made, 10 + static_cast<int>(kPiecesAhead) + 1);

    // The user fails at the fifth piece (a full disk): no piece after it.
    made = 0;
    used.clear();
    EXPECT_THROW(MakeAhead(forever, std::function<bool(Numbered&)>([&](Numbered& p) {
                             if (p.number == 4) throw std::runtime_error("disk full");
                             used.push_back(p.number);
                             return true;
                           }),
                           ahead),
                 std::runtime_error);
    EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 3}));

    // The maker fails at the eighth piece: the seven before it are used first.
    made = 0;
    used.clear();
    EXPECT_THROW(MakeAhead(std::function<bool(Numbered&)>([&](Numbered& p) {
                             if (made == 7) throw std::bad_alloc();
                             p.number = made++;
                             return true;
                           }),
                           keep, ahead),
                 std::bad_alloc);
    EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  }
}

}  // namespace
}  // namespace hc
