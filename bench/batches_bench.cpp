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
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "elements/items.h"
#include "engine/excluded_formulas.h"
#include "engine/generation.h"
#include "engine/repeat_check.h"
#include "files/formula_file.h"
#include "files/formula_line_reader.h"
#include "quiet_window.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Measure {
  bool ok = false;
  double seconds = 0;     // wall time of the part measured
  double cpuSeconds = 0;  // the process's CPU time (user + system) over the same part
  uint64_t number = 0;  // what the step counted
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
  hc::ReadExcludedFile(file, excluded);
  excluded.Seal();
  return excluded;
}

void Print(const char* what, const Measure& m, const char* counted) {
  std::printf("%-44s %8.3f s wall %8.3f s CPU %8.1f MB peak  %12llu %s%s\n", what, m.seconds, m.cpuSeconds,
              m.peakKb / 1024.0,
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

  const Measure made = InChild([&](Span& span) -> uint64_t {
    hc::test::QuietWindow window;
    hc::UniformSource source(1);
    hc::FormulaTable table;
    span.Start();
    hc::GenerateFormulas(Items(), Settings(excludedCount), window, source, table);
    span.Stop();
    hc::WriteFormulaFile(earlier, table, hc::FileEncoding::Gb18030);
    return table.size();
  });
  Print("earlier batch: run (file written after)", made, "formulas");
  std::printf("%-44s %8.1f MB\n", "earlier file", std::filesystem::file_size(earlier) / 1048576.0);

  const Measure read = InChild([&](Span& span) -> uint64_t {
    span.Start();
    const hc::ImportedLines lines = hc::ReadFormulaFile(earlier);
    span.Stop();
    return lines.size();
  });
  Print("import the earlier file (read, lines found)", read, "lines");

  const Measure exclude = InChild([&](Span& span) -> uint64_t {
    span.Start();
    const hc::ExcludedFormulas excluded = ReadExcluded(earlier);
    span.Stop();
    return excluded.Distinct();
  });
  Print("read it as excluded formulas", exclude, "distinct");

  const Measure plainRun = InChild([&](Span& span) -> uint64_t {
    hc::test::QuietWindow window;
    hc::UniformSource source(2);
    hc::FormulaTable table;
    span.Start();
    hc::GenerateFormulas(Items(), Settings(count), window, source, table);
    span.Stop();
    return window.candidates;
  });
  Print("new batch, nothing excluded", plainRun, "candidates");

  const Measure excludedRun = InChild([&](Span& span) -> uint64_t {
    const hc::ExcludedFormulas excluded = ReadExcluded(earlier);
    hc::test::QuietWindow window;
    hc::UniformSource source(2);
    hc::FormulaTable table;
    span.Start();
    hc::GenerateFormulas(Items(), Settings(count), window, source, table, &excluded);
    span.Stop();
    return window.candidates;
  });
  Print("new batch, earlier excluded (run alone)", excludedRun, "candidates");

  const Measure check = InChild([&](Span& span) -> uint64_t {
    span.Start();
    hc::RepeatCheck repeats;
    hc::ReadCheckedFile(earlier, 0, repeats);
    repeats.Finish();
    span.Stop();
    return repeats.Repeats().size();
  });
  Print("check of the earlier file", check, "repeats");

  const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
  std::printf("\nexcluding costs: reading %.3f s wall, %.3f s CPU (the file alone: %.3f s wall, %.3f s CPU)\n",
              exclude.seconds, exclude.cpuSeconds, read.seconds, read.cpuSeconds);
  std::printf("                 %+.1f %% wall, %+.1f %% CPU on the run\n",
              (ratio(excludedRun.seconds, plainRun.seconds) - 1) * 100,
              (ratio(excludedRun.cpuSeconds, plainRun.cpuSeconds) - 1) * 100);
  std::printf("run with excluded formulas: peak %.1f MB against %.1f MB for the run that made them\n",
              excludedRun.peakKb / 1024.0, made.peakKb / 1024.0);
  std::printf("check: %.2f times the time to read the file (wall), %.2f times (CPU)\n", ratio(check.seconds, read.seconds),
              ratio(check.cpuSeconds, read.cpuSeconds));
  if (!keep) std::filesystem::remove(earlier);
  return made.ok && read.ok && exclude.ok && plainRun.ok && excludedRun.ok && check.ok ? 0 : 1;
}
