#include "base/file_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace hc {
namespace {

// Small buffers come from new[], large ones from a mapping of their own; both
// hold what is put in and give it back when they go.
TEST(FileBytes, SmallAndLargeBuffersHoldTheirBytes) {
  for (size_t n : {size_t{0}, size_t{5}, size_t{8} << 20, (size_t{8} << 20) + 12345}) {
    std::string bytes(n, 'x');
    for (size_t i = 0; i < n; i += 4093) bytes[i] = static_cast<char>(i);
    FileBytes copy(bytes);
    ASSERT_EQ(copy.size, n);
    EXPECT_TRUE(copy.view() == bytes) << n;
    FileBytes moved = std::move(copy);
    EXPECT_EQ(moved.view().size(), n);
  }
}

}  // namespace
}  // namespace hc
