#pragma once
// A run's window that shows nothing and never stops: for timing the run
// alone, and for tests that look only at what a run makes.
#include <cstdint>

#include "engine/generation.h"

namespace hc::test {

class QuietWindow final : public RunWindow {
 public:
  void SetRowCount(int64_t) override {}
  void SetProgressPosition(int) override {}
  void SetProgressMinimum(int) override {}
  void SetProgressMaximum(int) override {}
  void SetRunningCount(int64_t) override {}
  void ProcessEvents() override { ++candidates; }
  void ClearStopRequest() override {}
  bool StopRequested() override { return false; }
  uint64_t candidates = 0;  // one ProcessEvents a candidate
};

}  // namespace hc::test
