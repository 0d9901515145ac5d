#pragma once
// Progress that shows nothing and never stops: for timing a run alone, and
// for tests that look only at what a run makes.
#include <cstdint>

#include "engine/progress.h"

namespace hc::test {

class QuietProgress final : public Progress {
 public:
  void SetTotal(uint64_t) override {}
  void SetDone(uint64_t) override { ++candidates; }
  bool Cancelled() const override { return false; }
  uint64_t candidates = 0;  // a run reports after every candidate
};

}  // namespace hc::test
