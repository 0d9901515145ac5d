#include "base/huge_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace hc {
namespace {

TEST(HugePageMemory, ZeroedWritableAndMovable) {
  // Below one huge page, and a few of them plus a bit (rounded up inside).
  for (size_t bytes : {size_t{100}, (size_t{5} << 20) + 123}) {
    HugePageMemory memory(bytes);
    ASSERT_NE(memory.data(), nullptr);
    EXPECT_EQ(memory.size(), bytes);
    auto* p = static_cast<uint8_t*>(memory.data());
    EXPECT_TRUE(std::all_of(p, p + bytes, [](uint8_t b) { return b == 0; })) << bytes;
    p[0] = 1;
    p[bytes - 1] = 2;
    HugePageMemory moved(std::move(memory));
    EXPECT_EQ(memory.data(), nullptr);
    EXPECT_EQ(static_cast<uint8_t*>(moved.data())[bytes - 1], 2);
    memory = std::move(moved);
    EXPECT_EQ(static_cast<uint8_t*>(memory.data())[0], 1);
  }
  EXPECT_EQ(HugePageMemory(0).size(), 0u);
}

TEST(AdviseHugePages, LeavesTheContentAsItWas) {
  std::vector<uint8_t> room(size_t{6} << 20, 7);
  AdviseHugePages(room.data(), room.size());
  AdviseHugePages(room.data(), 10);  // no whole huge page inside: nothing to ask
  EXPECT_TRUE(std::all_of(room.begin(), room.end(), [](uint8_t b) { return b == 7; }));
}

}  // namespace
}  // namespace hc
