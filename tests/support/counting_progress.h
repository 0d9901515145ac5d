#pragma once
// Progress that keeps the last total and count reported and how often it was
// asked whether to stop, and asks to stop once it has been asked more than
// `cancelAfter` times: for tests of what long work reports and of where a
// stop leaves it.
#include <cstdint>

#include "engine/progress.h"

namespace hc::test {

class CountingProgress final : public Progress {
 public:
  void SetTotal(uint64_t t) override { total = t; }
  void SetDone(uint64_t d) override { done = d; }
  bool Cancelled() const override { return ++questions > cancelAfter; }
  uint64_t total = 0, done = 0;
  int64_t cancelAfter = INT64_MAX;
  mutable int64_t questions = 0;
};

}  // namespace hc::test
