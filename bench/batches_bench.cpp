// batches_bench: what keeping apart from earlier batches costs. It writes an
// earlier batch of many formulas, then measures, each step in a child process
// of its own (peak memory is the child's peak resident set):
//   - importing the earlier file as a formula file (the yardstick),
//   - reading it into excluded formulas (row keys and their lookup),
//   - a run of the next batch without and with those formulas excluded,
//   - `check` of the earlier file (repeats and lines that are no formulas).
//
//   batches_bench [--excluded N] [--count M] [--dir DIR] [--keep] [--repeat R] [--runs-only]
//
// --runs-only measures the two runs of the new batch alone, with the earlier
// file a run with --keep left in DIR.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "elements/items.h"
#include "engine/excluded_formulas.h"
#include "engine/generation.h"
#include "engine/repeat_check.h"
#include "files/formula_line_reader.h"
#include "files/read_formula_file.h"
#include "files/write_formula_file.h"
#include "quiet_progress.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Measure {
  bool ok = false;
  double seconds = 0;     // wall time of the part measured
  double cpuSeconds = 0;  // the process's CPU time (user + system) over the same part
  uint64_t number = 0;    // what the step counted
  long peakKb = 0;
};

double CpuNow() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The part of a step that is measured, between Start and Stop.
struct Span {
  Clock::time_point wallStart;
  double cpuStart = 0, seconds = 0, cpuSeconds = 0;
  void Start() {
    cpuStart = CpuNow();
    wallStart = Clock::now();
  }
  void Stop() {
    seconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
    cpuSeconds = CpuNow() - cpuStart;
  }
};

// Runs `step` in a child; it returns what it counted and measures its own span.
Measure InChild(const std::function<uint64_t(Span& span)>& step) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) std::exit(1);
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    Measure m;
    try {
      Span span;
      m.number = step(span);
      m.seconds = span.seconds;
      m.cpuSeconds = span.cpuSeconds;
      m.ok = true;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "batches_bench: %s\n", e.what());
    }
    (void)!write(pipeFds[1], &m, sizeof m);
    _exit(0);
  }
  close(pipeFds[1]);
  Measure m;
  if (read(pipeFds[0], &m, sizeof m) != static_cast<ssize_t>(sizeof m)) m.ok = false;
  close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  m.peakKb = usage.ru_maxrss;
  return m;
}

std::vector<std::string> Items() { return *hc::ComposeItems(hc::kDefaultPositions, {"生肖", "地支"}, {true, true}); }

hc::TGenerationSettings Settings(int32_t count) {
  hc::TGenerationSettings s;
  s.Count = count;
  return s;
}

hc::ExcludedFormulas ReadExcluded(const std::filesystem::path& file) {
  hc::ExcludedFormulas excluded(Items());
  hc::ReadExcludedFile(file, excluded);
  excluded.Seal();
  return excluded;
}

void Print(const char* what, const Measure& m, const char* counted) {
  std::printf("%-44s %8.3f s wall %8.3f s CPU %8.1f MB peak  %12llu %s%s\n", what, m.seconds, m.cpuSeconds,
              m.peakKb / 1024.0, static_cast<unsigned long long>(m.number), counted, m.ok ? "" : "  FAILED");
}

}  // namespace

int main(int argc, char** argv) {
  int32_t excludedCount = 10000000, count = 1000000;
  std::filesystem::path dir = ".";
  bool keep = false;
  int repeat = 3;
  bool runsOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--excluded" && i + 1 < argc)
      excludedCount = std::atoi(argv[++i]);
    else if (a == "--count" && i + 1 < argc)
      count = std::atoi(argv[++i]);
    else if (a == "--dir" && i + 1 < argc)
      dir = argv[++i];
    else if (a == "--keep")
      keep = true;
    else if (a == "--runs-only")
      runsOnly = true;
    else if (a == "--repeat" && i + 1 < argc)
      repeat = std::max(1, std::atoi(argv[++i]));
    else {
      std::fprintf(stderr,
                   "usage: batches_bench [--excluded N] [--count M] [--dir DIR] [--keep] [--repeat R] [--runs-only]\n");
      return 2;
    }
  }
  const std::filesystem::path earlier = dir / "batches_bench_earlier.txt";
  std::printf("batches_bench: %d earlier formulas, a new batch of %d; 14 items, lengths 10 to 30, uniform source\n",
              excludedCount, count);

  // A step besides the two runs, left out with --runs-only.
  const auto step = [&](const char* what, const char* counted, const std::function<uint64_t(Span&)>& body) {
    if (runsOnly) {
      Measure skipped;
      skipped.ok = true;
      return skipped;
    }
    const Measure m = InChild(body);
    Print(what, m, counted);
    return m;
  };

  const Measure made = step("earlier batch: run (file written after)", "formulas", [&](Span& span) -> uint64_t {
    hc::test::QuietProgress progress;
    hc::UniformSource source(1);
    hc::FormulaTable table;
    span.Start();
    hc::GenerateFormulas(Items(), Settings(excludedCount), progress, source, table);
    span.Stop();
    hc::WriteFormulaFile(earlier, table, hc::FileEncoding::Gb18030);
    return table.size();
  });
  std::printf("%-44s %8.1f MB\n", "earlier file", std::filesystem::file_size(earlier) / 1048576.0);

  const Measure read = step("import the earlier file (read, lines found)", "lines", [&](Span& span) -> uint64_t {
    span.Start();
    const hc::ImportedLines lines = hc::ReadFormulaFile(earlier);
    span.Stop();
    return lines.size();
  });

  const Measure exclude = step("read it as excluded formulas", "distinct", [&](Span& span) -> uint64_t {
    span.Start();
    const hc::ExcludedFormulas excluded = ReadExcluded(earlier);
    span.Stop();
    return excluded.Distinct();
  });

  // The new batch, without and then with the earlier formulas excluded: the
  // same seed, each run `repeat` times in its child (the fastest counts: on a
  // shared machine the others measure the neighbours too).
  const auto newBatch = [&](bool withExcluded) {
    return InChild([&](Span& span) -> uint64_t {
      std::optional<hc::ExcludedFormulas> excluded;
      if (withExcluded) excluded.emplace(ReadExcluded(earlier));
      uint64_t candidates = 0;
      Span best;
      for (int r = 0; r < repeat; ++r) {
        hc::test::QuietProgress progress;
        hc::UniformSource source(2);
        hc::FormulaTable table;
        Span one;
        one.Start();
        hc::GenerateFormulas(Items(), Settings(count), progress, source, table, excluded ? &*excluded : nullptr);
        one.Stop();
        if (r == 0 || one.cpuSeconds < best.cpuSeconds) best = one;
        candidates = progress.candidates;
      }
      span = best;
      return candidates;
    });
  };
  const Measure plainRun = newBatch(false);
  Print("new batch, nothing excluded", plainRun, "candidates");
  const Measure excludedRun = newBatch(true);
  Print("new batch, earlier excluded (run alone)", excludedRun, "candidates");

  const Measure check = step("check of the earlier file", "repeats", [&](Span& span) -> uint64_t {
    span.Start();
    hc::RepeatCheck repeats;
    hc::ReadCheckedFile(earlier, 0, repeats);
    repeats.Finish();
    span.Stop();
    return repeats.Repeats().size();
  });

  const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
  std::printf("\nexcluding costs:\n");
  if (!runsOnly)
    std::printf("  reading %.3f s wall, %.3f s CPU (the file alone: %.3f s wall, %.3f s CPU)\n", exclude.seconds,
                exclude.cpuSeconds, read.seconds, read.cpuSeconds);
  std::printf("  the run %+.1f %% wall, %+.1f %% CPU\n", (ratio(excludedRun.seconds, plainRun.seconds) - 1) * 100,
              (ratio(excludedRun.cpuSeconds, plainRun.cpuSeconds) - 1) * 100);
  // A candidate equal to an excluded formula is drawn and dropped: the run
  // needs more candidates, as many as the earlier formulas cover.
  const double perPlain = ratio(plainRun.cpuSeconds, static_cast<double>(plainRun.number));
  const double perExcluded = ratio(excludedRun.cpuSeconds, static_cast<double>(excludedRun.number));
  std::printf("    of which %+.1f %% candidates, %+.1f %% CPU a candidate (%.0f ns against %.0f ns)\n",
              (ratio(static_cast<double>(excludedRun.number), static_cast<double>(plainRun.number)) - 1) * 100,
              (ratio(perExcluded, perPlain) - 1) * 100, perExcluded * 1e9, perPlain * 1e9);
  if (!runsOnly) {
    std::printf("run with excluded formulas: peak %.1f MB against %.1f MB for the run that made them\n",
                excludedRun.peakKb / 1024.0, made.peakKb / 1024.0);
    std::printf("check: %.2f times the time to read the file (wall), %.2f times (CPU)\n",
                ratio(check.seconds, read.seconds), ratio(check.cpuSeconds, read.cpuSeconds));
  }
  if (!keep && !runsOnly) std::filesystem::remove(earlier);
  return made.ok && read.ok && exclude.ok && plainRun.ok && excludedRun.ok && check.ok ? 0 : 1;
}
