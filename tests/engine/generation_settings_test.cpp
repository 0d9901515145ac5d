#include "engine/generation_settings.h"

#include <gtest/gtest.h>

#include <climits>

#include "support/run_settings.h"

namespace hc {
namespace {

using test::Settings;

// The refusals, with their messages, are checked with the run in
// generation_test.cpp (a refused run changes nothing).
TEST(ValidateSettings, AcceptsTheLimitsOfItsSettings) {
  EXPECT_NO_THROW(ValidateSettings(Settings(1, INT32_MAX - 1, 0), 14));
  EXPECT_NO_THROW(ValidateSettings(Settings(2, 2, 105), 14));
  EXPECT_NO_THROW(ValidateSettings(Settings(1, 1, 0), 0));
  EXPECT_NO_THROW(ValidateSettings(Settings(10, 30, 1000000, 0), 14));
}

}  // namespace
}  // namespace hc
