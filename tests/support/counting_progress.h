#pragma once
// Progress that keeps the last total and count reported, whether the count
// ever went back, the notices heard and how often it was asked whether to
// stop, and asks to stop once it has been asked more than `cancelAfter`
// times: for tests of what long work reports and of where a stop leaves it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/progress.h"

namespace hc::test {

class CountingProgress final : public Progress {
 public:
  void SetTotal(uint64_t t) override { total = t; }
  void SetDone(uint64_t d) override {
    wentBack = wentBack || d < done;
    done = d;
  }
  bool Cancelled() const override { return ++questions > cancelAfter; }
  void Notify(const WorkNotice& notice) override { notices.push_back(notice); }
  // Whether a notice of `kind` was heard, holding `part`.
  bool Heard(WorkNotice::Kind kind, std::string_view part = {}) const {
    for (const WorkNotice& n : notices)
      if (n.kind == kind && n.text.find(part) != std::string::npos) return true;
    return false;
  }
  uint64_t total = 0, done = 0;
  bool wentBack = false;
  std::vector<WorkNotice> notices;
  int64_t cancelAfter = INT64_MAX;
  mutable int64_t questions = 0;
};

}  // namespace hc::test
