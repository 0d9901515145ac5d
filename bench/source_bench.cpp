// source_bench: the two random sources side by side on the bundled sample's
// 14 items (平一生肖 … 特码地支): how evenly 200,000 formulas of lengths 10 to
// 30 spread (chi-square of lengths and of item use, three runs each), the
// candidates drawn per formula kept, the time to make every formula of 4 items
// and of 10 items from 10, and the time for 1,000,000 and 10,000,000 formulas.
// The clock source reads the real system clock, as the window does; the
// uniform source runs from seeds 1, 2, 3. A run that has not finished after
// --limit seconds of processor time (30) is stopped and reported as such. Times are
// the process's processor time, with the wall time beside it. Prints a
// Markdown table.
//
//   source_bench [--limit SECONDS] [--skip-large] [--uniform-times]
//
// --uniform-times prints only the uniform source's 1,000,000 and 10,000,000
// times (seed 1) and their ratio: the figure to watch when the run's speed
// changes, in seconds instead of minutes.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "elements/items.h"
#include "engine/formula_stats.h"
#include "engine/generation.h"

namespace {

using Clock = std::chrono::steady_clock;

// The processor time of this process: on a machine shared with other work it
// varies far less than the wall time.
double CpuSeconds() {
  timespec ts;
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts) != 0) return 0;
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Shows nothing; counts candidates; stops the run after the time limit (of
// processor time: on a shared machine the wall time says little).
class TimedProgress final : public hc::Progress {
 public:
  explicit TimedProgress(double limitSeconds) : deadline_(CpuSeconds() + limitSeconds) {}
  void SetTotal(uint64_t) override {}
  void SetDone(uint64_t) override {
    if (++candidates % 4096 == 0 && CpuSeconds() > deadline_) stopped = true;
  }
  bool Cancelled() const override { return stopped; }
  uint64_t candidates = 0;
  bool stopped = false;

 private:
  double deadline_;
};

struct Outcome {
  hc::FormulaTable table;
  uint64_t candidates = 0;
  double seconds = 0;  // wall
  double cpuSeconds = 0;
  bool finished = false;
};

enum class Source { Clock, Uniform };

Outcome Generate(Source source, uint64_t seed, const std::vector<std::string>& items, hc::TGenerationSettings s,
                 double limit) {
  Outcome o;
  TimedProgress progress(limit);
  const auto start = Clock::now();
  const double cpuStart = CpuSeconds();
  if (source == Source::Clock) {
    hc::SystemClock clock;
    hc::RandomSource random{0, &clock};
    hc::GenerateFormulas(items, s, progress, random, o.table);
  } else {
    hc::UniformSource random(seed);
    hc::GenerateFormulas(items, s, progress, random, o.table);
  }
  o.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  o.cpuSeconds = CpuSeconds() - cpuStart;
  o.candidates = progress.candidates;
  o.finished = o.table.size() == static_cast<size_t>(s.Count);
  return o;
}

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Time(const Outcome& o, int32_t count) {
  if (o.finished)
    return Format(o.cpuSeconds < 0.1 ? "%.4f s" : "%.2f s", o.cpuSeconds) + " (wall " +
           Format(o.seconds < 0.1 ? "%.4f s" : "%.2f s", o.seconds) + ")";
  return "not done in " + Format("%.0f s", o.cpuSeconds) + " (" + std::to_string(o.table.size()) + " of " +
         std::to_string(count) + ")";
}

}  // namespace

int main(int argc, char** argv) {
  double limit = 30;
  bool skipLarge = false;
  bool uniformTimes = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--limit") == 0 && i + 1 < argc)
      limit = std::atof(argv[++i]);
    else if (std::strcmp(argv[i], "--skip-large") == 0)
      skipLarge = true;
    else if (std::strcmp(argv[i], "--uniform-times") == 0)
      uniformTimes = true;
    else {
      std::fprintf(stderr, "usage: source_bench [--limit SECONDS] [--skip-large] [--uniform-times]\n");
      return 2;
    }
  }
  const auto composed = hc::ComposeItems(hc::kDefaultPositions, {"生肖", "地支"}, {true, true});
  if (!composed || composed->size() != 14) {
    std::fprintf(stderr, "source_bench: ComposeItems did not give 14 items\n");
    return 1;
  }
  const std::vector<std::string>& items = *composed;
  if (uniformTimes) {
    const Outcome million = Generate(Source::Uniform, 1, items, {10, 30, 1000000, 12}, limit);
    const Outcome tenMillion = Generate(Source::Uniform, 1, items, {10, 30, 10000000, 12}, limit);
    std::printf("uniform 1,000,000: %s\nuniform 10,000,000: %s\nratio: %.1f (processor), %.1f (wall)\n",
                Time(million, 1000000).c_str(), Time(tenMillion, 10000000).c_str(),
                tenMillion.cpuSeconds / million.cpuSeconds, tenMillion.seconds / million.seconds);
    return million.finished && tenMillion.finished ? 0 : 1;
  }
  std::vector<std::string> ten;
  for (int i = 0; i < 10; ++i) ten.push_back("项" + std::to_string(i));

  struct Row {
    std::string what, clock, uniform;
  };
  std::vector<Row> rows;
  const hc::TGenerationSettings even{10, 30, 200000, 12};
  {
    Row lengths{
        "length chi-square, 200,000 formulas (1 % bound " + Format("%.1f", hc::ChiSquareBound1Percent(20)) + ")", "",
        ""};
    Row uses{"item chi-square (1 % bound " + Format("%.1f", hc::ChiSquareBound1Percent(13)) + ")", "", ""};
    Row candidates{"candidates drawn per formula kept", "", ""};
    for (Source source : {Source::Clock, Source::Uniform}) {
      for (uint64_t seed = 1; seed <= 3; ++seed) {
        const Outcome o = Generate(source, seed, items, even, limit);
        const hc::FormulaStatistics s = hc::TableStatistics(o.table);
        std::string& l = source == Source::Clock ? lengths.clock : lengths.uniform;
        std::string& u = source == Source::Clock ? uses.clock : uses.uniform;
        std::string& c = source == Source::Clock ? candidates.clock : candidates.uniform;
        const char* sep = seed == 1 ? "" : ", ";
        l += sep + Format("%.1f", s.lengths.chiSquare);
        u += sep + Format("%.1f", s.items.chiSquare);
        c += sep + Format("%.4f", static_cast<double>(o.candidates) / static_cast<double>(o.table.size()));
      }
    }
    rows.push_back(lengths);
    rows.push_back(uses);
    rows.push_back(candidates);
  }
  const auto timeRow = [&](const std::string& what, const std::vector<std::string>& names, hc::TGenerationSettings s) {
    Row row{what, "", ""};
    row.clock = Time(Generate(Source::Clock, 0, names, s, limit), s.Count);
    row.uniform = Time(Generate(Source::Uniform, 1, names, s, limit), s.Count);
    rows.push_back(row);
  };
  timeRow("all 2,380 formulas of 4 items from 14", items, {4, 4, 2380, 12});
  timeRow("all 92,378 formulas of 10 items from 10", ten, {10, 10, 92378, 12});
  timeRow("1,000,000 formulas, lengths 10 to 30", items, {10, 30, 1000000, 12});
  if (!skipLarge) timeRow("10,000,000 formulas, lengths 10 to 30", items, {10, 30, 10000000, 12});

  std::printf("| | clock (system clock; three runs) | uniform (seeds 1, 2, 3) |\n|---|---|---|\n");
  for (const Row& row : rows)
    std::printf("| %s | %s | %s |\n", row.what.c_str(), row.clock.c_str(), row.uniform.c_str());
  return 0;
}
