// coarse_clock_bench: how far a clock run gets with a coarse counter, the
// figures behind ClockFormulasBeforeSlowing (src/engine/generation.h). The
// clock is the cycle counter divided to RATE MHz, each reading taking at
// least COST cycles (the Windows performance counter: 10 MHz, 20 to 70 ns a
// reading). Prints the readings a tick (as SystemClock measures them) and
// the time to reach each of 25,000 … 5,000,000 formulas of ITEMS items of
// lengths MIN to MAX, stopping after 15 s; the count to look for is the last
// one made at 250,000 formulas a second or more on average.
//
//   coarse_clock_bench RATE_MHZ COST_CYCLES ITEMS MIN MAX
#include <x86intrin.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/generation.h"

namespace {

using Clock = std::chrono::steady_clock;

class DividedCycleCounter final : public hc::ReseedClock {
 public:
  DividedCycleCounter(uint64_t divisor, uint64_t cost) : divisor_(divisor), cost_(cost) {}
  uint64_t Read() override {
    const uint64_t until = __rdtsc() + cost_;
    uint64_t now;
    while ((now = __rdtsc()) < until) {
    }
    return now / divisor_;
  }
  // As SystemClock::ReadingsPerTick measures it.
  double ReadingsPerTick() override {
    double most = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
      uint32_t drawn = 0;
      const uint64_t first = Read();
      uint64_t last = first;
      for (int i = 0; i < 4000; ++i) {
        last = Read();
        uint32_t seed = static_cast<uint32_t>(last);
        drawn += hc::StepBelow(seed, 140);
      }
      volatile uint32_t kept = drawn;
      (void)kept;
      most = std::max(most, 4000 / static_cast<double>(last - first + 1));
    }
    return most;
  }

 private:
  uint64_t divisor_, cost_;
};

constexpr uint64_t kMarks[] = {25000, 50000, 100000, 200000, 500000, 1000000, 2000000, 3000000, 5000000};
constexpr size_t kMarkCount = std::size(kMarks);

// When the run reached each mark; stops it after 15 s.
class Marks final : public hc::Progress {
 public:
  void SetTotal(uint64_t) override { start_ = Clock::now(); }
  void SetDone(uint64_t done) override {
    if (done % 128 != 0) return;
    const double now = std::chrono::duration<double>(Clock::now() - start_).count();
    while (next_ < kMarkCount && done >= kMarks[next_]) at[next_++] = now;
    if (now > 15) stopped_ = true;
  }
  bool Cancelled() const override { return stopped_; }
  double at[kMarkCount] = {};

 private:
  Clock::time_point start_;
  size_t next_ = 0;
  bool stopped_ = false;
};

// The cycle counter's rate in MHz, against the steady clock.
double CycleCounterMhz() {
  const auto start = Clock::now();
  const uint64_t first = __rdtsc();
  while (Clock::now() - start < std::chrono::milliseconds(200)) {
  }
  const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  return static_cast<double>(__rdtsc() - first) / ns * 1000;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: coarse_clock_bench RATE_MHZ COST_CYCLES ITEMS MIN MAX\n");
    return 2;
  }
  const double rate = std::atof(argv[1]);
  const uint64_t cost = std::strtoull(argv[2], nullptr, 10);
  const int items = std::atoi(argv[3]);
  hc::TGenerationSettings settings;
  settings.MinLength = std::atoi(argv[4]);
  settings.MaxLength = std::atoi(argv[5]);
  settings.Count = static_cast<int32_t>(kMarks[kMarkCount - 1]);
  std::vector<std::string> names;
  for (int i = 0; i < items; ++i) names.push_back("项" + std::to_string(i));

  DividedCycleCounter counter(std::max<uint64_t>(1, static_cast<uint64_t>(CycleCounterMhz() / rate)), cost);
  const double readings = counter.ReadingsPerTick();
  hc::RandomSource random{0, &counter};
  hc::FormulaTable table;
  Marks marks;
  hc::GenerateFormulas(names, settings, marks, random, table);
  const uint64_t warned = hc::ClockFormulasBeforeSlowing(readings, names.size(), settings);
  std::printf("%g MHz, %llu cycles a reading, %d items, lengths %d-%d: %.2f readings a tick, warned from %s |", rate,
              static_cast<unsigned long long>(cost), items, settings.MinLength, settings.MaxLength, readings,
              warned == UINT64_MAX ? "never" : std::to_string(warned).c_str());
  for (size_t m = 0; m < kMarkCount; ++m) {
    if (marks.at[m] > 0) std::printf(" %llu: %.2f s", static_cast<unsigned long long>(kMarks[m]), marks.at[m]);
  }
  std::printf(" (made %zu)\n", table.size());
}
