// batches_bench: what keeping apart from earlier batches costs. It writes an
// earlier batch of many formulas, then measures, each step in a child process
// of its own (peak memory is the child's peak resident set):
//   - importing the earlier file as a formula file (the yardstick),
//   - reading it into excluded formulas (row keys and their lookup),
//   - a run of the next batch without and with those formulas excluded,
//   - `check` of the earlier file (repeats and lines that are no formulas).
//
//   batches_bench [--excluded N] [--count M] [--dir DIR] [--keep]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "elements/items.h"
#include "engine/excluded_formulas.h"
#include "engine/generation.h"
#include "engine/repeat_check.h"
#include "files/formula_file.h"
#include "quiet_window.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Measure {
  bool ok = false;
  double seconds = 0;
  uint64_t number = 0;  // what the step counted
  long peakKb = 0;
};

// Runs `step` in a child; it returns what it counted and its own seconds.
Measure InChild(const std::function<uint64_t(double& seconds)>& step) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) std::exit(1);
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    Measure m;
    try {
      m.number = step(m.seconds);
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

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::vector<std::string> Items() {
  return *hc::ComposeItems(hc::kDefaultPositions, {"生肖", "地支"}, {true, true});
}

hc::TGenerationSettings Settings(int32_t count) {
  hc::TGenerationSettings s;
  s.Count = count;
  return s;
}

hc::ExcludedFormulas ReadExcluded(const std::filesystem::path& file) {
  hc::ExcludedFormulas excluded(Items());
  excluded.AddLines(hc::ReadFormulaFile(file));
  excluded.Seal();
  return excluded;
}

void Print(const char* what, const Measure& m, const char* counted) {
  std::printf("%-44s %8.3f s  %8.1f MB peak  %12llu %s%s\n", what, m.seconds, m.peakKb / 1024.0,
              static_cast<unsigned long long>(m.number), counted, m.ok ? "" : "  FAILED");
}

}  // namespace

int main(int argc, char** argv) {
  int32_t excludedCount = 10000000, count = 1000000;
  std::filesystem::path dir = ".";
  bool keep = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--excluded" && i + 1 < argc) excludedCount = std::atoi(argv[++i]);
    else if (a == "--count" && i + 1 < argc) count = std::atoi(argv[++i]);
    else if (a == "--dir" && i + 1 < argc) dir = argv[++i];
    else if (a == "--keep") keep = true;
    else {
      std::fprintf(stderr, "usage: batches_bench [--excluded N] [--count M] [--dir DIR] [--keep]\n");
      return 2;
    }
  }
  const std::filesystem::path earlier = dir / "batches_bench_earlier.txt";
  std::printf("batches_bench: %d earlier formulas, a new batch of %d; 14 items, lengths 10 to 30, uniform source\n",
              excludedCount, count);

  const Measure made = InChild([&](double& seconds) -> uint64_t {
    hc::bench::QuietWindow window;
    hc::UniformSource source(1);
    hc::FormulaTable table;
    const auto start = Clock::now();
    hc::GenerateFormulas(Items(), Settings(excludedCount), window, source, table);
    seconds = Since(start);
    hc::WriteFormulaFile(earlier, table, hc::FileEncoding::Gb18030);
    return table.size();
  });
  Print("earlier batch: run (file written after)", made, "formulas");
  std::printf("%-44s %8.1f MB\n", "earlier file", std::filesystem::file_size(earlier) / 1048576.0);

  const Measure read = InChild([&](double& seconds) -> uint64_t {
    const auto start = Clock::now();
    const hc::ImportedLines lines = hc::ReadFormulaFile(earlier);
    seconds = Since(start);
    return lines.size();
  });
  Print("import the earlier file (read, lines found)", read, "lines");

  const Measure exclude = InChild([&](double& seconds) -> uint64_t {
    const auto start = Clock::now();
    const hc::ExcludedFormulas excluded = ReadExcluded(earlier);
    seconds = Since(start);
    return excluded.Distinct();
  });
  Print("read it as excluded formulas", exclude, "distinct");

  const Measure plainRun = InChild([&](double& seconds) -> uint64_t {
    hc::bench::QuietWindow window;
    hc::UniformSource source(2);
    hc::FormulaTable table;
    const auto start = Clock::now();
    hc::GenerateFormulas(Items(), Settings(count), window, source, table);
    seconds = Since(start);
    return window.candidates;
  });
  Print("new batch, nothing excluded", plainRun, "candidates");

  const Measure excludedRun = InChild([&](double& seconds) -> uint64_t {
    const hc::ExcludedFormulas excluded = ReadExcluded(earlier);
    hc::bench::QuietWindow window;
    hc::UniformSource source(2);
    hc::FormulaTable table;
    const auto start = Clock::now();
    hc::GenerateFormulas(Items(), Settings(count), window, source, table, &excluded);
    seconds = Since(start);
    return window.candidates;
  });
  Print("new batch, earlier excluded (run alone)", excludedRun, "candidates");

  const Measure check = InChild([&](double& seconds) -> uint64_t {
    const auto start = Clock::now();
    hc::RepeatCheck repeats;
    repeats.AddFile(0, hc::ReadFormulaFile(earlier));
    repeats.Finish();
    seconds = Since(start);
    return repeats.Repeats().size();
  });
  Print("check of the earlier file", check, "repeats");

  const double runExtra = plainRun.seconds > 0 ? excludedRun.seconds / plainRun.seconds - 1 : 0;
  std::printf("\nexcluding costs: reading %.3f s (the file alone: %.3f s) + %.1f %% on the run\n", exclude.seconds,
              read.seconds, runExtra * 100);
  std::printf("run with excluded formulas: peak %.1f MB against %.1f MB for the run that made them\n",
              excludedRun.peakKb / 1024.0, made.peakKb / 1024.0);
  std::printf("check: %.2f times the time to read the file\n", read.seconds > 0 ? check.seconds / read.seconds : 0);
  if (!keep) std::filesystem::remove(earlier);
  return made.ok && read.ok && exclude.ok && plainRun.ok && excludedRun.ok && check.ok ? 0 : 1;
}
