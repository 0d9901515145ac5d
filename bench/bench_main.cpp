// formula_bench: times a generation run of many formulas and the writing of
// its file, against a plain version of the same run and against the
// whole-table scan. Each variant runs in a child process of its own, so that
// its peak resident memory is its own.
//
//   formula_bench [--count N] [--scan-count M] [--dir DIR] [--keep]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/text_codec.h"
#include "elements/items.h"
#include "engine/generation.h"
#include "files/write_formula_file.h"
#include "platform/system_counter.h"
#include "quiet_progress.h"
#include "reference_run.h"

namespace {

using Clock = std::chrono::steady_clock;

using hc::reference::Lookup;
using hc::test::QuietProgress;

// The formula file (CR LF after every line) in GB18030 as a straightforward
// program writes it: the whole text encoded, then written in one go.
void WritePlainFile(const std::filesystem::path& file, const std::vector<std::string>& table) {
  // The table, this joined text and its encoded copy are all in memory at once, and that sum shows
  // up in the peak the plain and scan variants report.
  std::string text;
  for (const std::string& line : table) {
    text += line;
    text += "\r\n";
  }
  const std::string bytes = hc::EncodeFileText(text, hc::FileEncoding::Gb18030);
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot write " + file.string());
  // The single write has to take every byte: a short count is an error just like -1. The outcome
  // is kept in `ok` so that the descriptor is closed before either exit.
  const bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  close(fd);
  if (!ok) throw std::runtime_error("cannot write " + file.string());
}

// Fast uses hc::GenerateFormulas with a FormulaTable. Plain and Scan share the reference generator
// and a vector of strings, and differ only in the Lookup passed to it.
enum class Variant { Fast, Plain, Scan };

const char* Name(Variant v) {
  switch (v) {
    case Variant::Fast:
      return "fast (hashed rows)";
    case Variant::Plain:
      return "plain (std::string)";
    case Variant::Scan:
      return "whole-table scan";
  }
  return "";
}

// InChild sends this through a pipe as raw bytes, so it must stay trivially copyable. A
// std::string member would arrive as a pointer into the child's memory, which is why the error is
// a fixed array.
struct Result {
  bool ok = false;
  double generateSeconds = 0;
  double writeSeconds = 0;
  uint64_t formulas = 0;
  uint64_t candidates = 0;
  uint64_t outputBytes = 0;
  long peakKb = 0;  // filled in by the parent
  // snprintf cuts a longer message to 255 characters and the terminator.
  char error[256] = {};
};

// `count` sizes the fast and plain runs, `scanCount` the whole-table scan and a second fast run to
// compare it with.
struct Options {
  int32_t count = 1000000;
  int32_t scanCount = 20000;
  std::filesystem::path dir = ".";
  bool keep = false;
};

std::vector<std::string> BenchItems() {
  const auto items = hc::ComposeItems(hc::kDefaultPositions, {"生肖", "地支"}, {true, true});
  // Any other number of items would change the workload, and the figures could no longer be
  // compared from one run to the next, so the program ends before measuring.
  if (!items || items->size() != 14) {
    std::fprintf(stderr, "formula_bench: ComposeItems did not give 14 items\n");
    std::exit(1);
  }
  return *items;
}

// The lengths and the adjustment are repeated as fixed text in the heading main prints; change
// both together.
hc::TGenerationSettings Settings(int32_t count) {
  hc::TGenerationSettings s;
  s.MinLength = 10;
  s.MaxLength = 30;
  s.Count = count;
  s.MaxAdjust = 12;
  return s;
}

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// One variant, in this (child) process.
Result RunVariant(Variant variant, int32_t count, const std::vector<std::string>& items, const Options& options) {
  Result r;
  // The count is part of the name because Fast runs at two sizes: with the defaults and --keep,
  // bench-fast-1000000.txt and bench-fast-20000.txt both remain.
  const std::filesystem::path file = options.dir / ("bench-" +
                                                    std::string(variant == Variant::Fast    ? "fast"
                                                                : variant == Variant::Plain ? "plain"
                                                                                            : "scan") +
                                                    "-" + std::to_string(count) + ".txt");
  hc::SystemClock clock;
  hc::RandomSource random;
  random.clock = &clock;
  QuietProgress progress;
  const hc::TGenerationSettings settings = Settings(count);
  try {
    const auto start = Clock::now();
    if (variant == Variant::Fast) {
      hc::FormulaTable table;
      hc::GenerateFormulas(items, settings, progress, random, table);
      r.generateSeconds = Since(start);
      r.formulas = table.size();
      hc::WriteFormulaFile(file, table, hc::FileEncoding::Gb18030);
    } else {
      std::vector<std::string> table;
      hc::reference::GenerateFormulas(items, settings, progress, random, table,
                                      variant == Variant::Plain ? Lookup::HashSet : Lookup::Scan);
      r.generateSeconds = Since(start);
      r.formulas = table.size();
      WritePlainFile(file, table);
    }
    // Both times count from the same start: with generation done at 0.8 s and this line reached at
    // 1.1 s, writing gets 0.3 s. The table has gone out of scope by now, so freeing it is included
    // in the writing time.
    r.writeSeconds = Since(start) - r.generateSeconds;
    r.candidates = progress.candidates;
    // The size has to be taken before the file is removed below.
    r.outputBytes = std::filesystem::file_size(file);
    if (!options.keep) std::filesystem::remove(file);
    r.ok = true;
  } catch (const std::exception& e) {
    // Passing the message on in the result lets the parent print the cause; an exception leaving
    // the child would only show up there as a failed process.
    std::snprintf(r.error, sizeof r.error, "%s", e.what());
  }
  return r;
}

// Runs `work` in a child process; returns its result with the child's peak
// resident memory.
template <class Work>
Result InChild(Work work) {
  int fds[2];
  if (pipe(fds) != 0) {
    std::perror("pipe");
    std::exit(1);
  }
  // fork copies whatever stdout still buffers. Flushing first keeps that text out of the child and
  // shows the earlier rows while a long run is under way.
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    std::exit(1);
  }
  if (pid == 0) {
    close(fds[0]);
    const Result r = work();
    const ssize_t written = write(fds[1], &r, sizeof r);
    // _exit skips the exit handlers and stdio buffers inherited from the parent, which are the
    // parent's to run and flush.
    _exit(written == static_cast<ssize_t>(sizeof r) ? 0 : 1);
  }
  // The parent must give up its own write end before reading: if the child dies without writing,
  // read then returns 0 instead of waiting forever.
  close(fds[1]);
  Result r;
  const ssize_t got = read(fds[0], &r, sizeof r);
  close(fds[0]);
  int status = 0;
  rusage usage{};
  // wait4 reports the usage of this one child, whereas getrusage with RUSAGE_CHILDREN would give
  // the largest peak among all children waited for so far.
  wait4(pid, &status, 0, &usage);
  if (got != static_cast<ssize_t>(sizeof r) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    // Whatever arrived may be partial, so it is dropped for a fresh Result, whose `ok` is false.
    r = Result{};
    std::snprintf(r.error, sizeof r.error, "the child process failed");
  }
  r.peakKb = usage.ru_maxrss;
  return r;
}

// The three runs from one seeded clock must give the same formulas, and the
// two writers the same bytes.
Result CheckAgreement(const std::vector<std::string>& items, const Options& options) {
  Result r;
  const int32_t count = 5000;
  // Each run gets a new clock with the same seed; sharing one would let the second run carry on
  // where the first stopped. `random` points at the `clock` member beside it, so a copied Seeded
  // would still read the original's clock.
  struct Seeded {
    hc::SplitMix64Clock clock{20240601};
    hc::RandomSource random;
    QuietProgress progress;
    Seeded() { random.clock = &clock; }
  };
  const hc::TGenerationSettings settings = Settings(count);
  hc::FormulaTable fast;
  std::vector<std::string> plain, scan;
  {
    Seeded s;
    hc::GenerateFormulas(items, settings, s.progress, s.random, fast);
  }
  {
    Seeded s;
    hc::reference::GenerateFormulas(items, settings, s.progress, s.random, plain, Lookup::HashSet);
  }
  {
    Seeded s;
    hc::reference::GenerateFormulas(items, settings, s.progress, s.random, scan);
  }
  std::vector<std::string> fastLines;
  for (size_t i = 0; i < fast.size(); ++i) fastLines.push_back(fast.Line(i));
  const std::filesystem::path a = options.dir / "bench-check-fast.txt", b = options.dir / "bench-check-plain.txt";
  hc::WriteFormulaFile(a, fast, hc::FileEncoding::Gb18030);
  WritePlainFile(b, plain);
  const auto bytes = [](const std::filesystem::path& p) {
    std::string s(std::filesystem::file_size(p), '\0');
    FILE* f = std::fopen(p.c_str(), "rb");
    if (f) {
      if (std::fread(s.data(), 1, s.size(), f) != s.size()) s.clear();
      std::fclose(f);
    }
    return s;
  };
  // The length test matters: three tables that were all empty or equally short would otherwise
  // pass as agreeing.
  r.ok = fastLines.size() == static_cast<size_t>(count) && fastLines == plain && plain == scan && bytes(a) == bytes(b);
  r.formulas = fastLines.size();
  std::filesystem::remove(a);
  std::filesystem::remove(b);
  return r;
}

double ClockReadNanoseconds() {
  hc::SystemClock system;
  hc::ReseedClock* clock = &system;
  const int reads = 4000000;
  uint64_t sink = 0;
  const auto start = Clock::now();
  for (int i = 0; i < reads; ++i) sink += clock->Read();
  const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / reads;
  // The empty asm takes the sum as an input, so the compiler has to produce it and cannot drop the
  // readings being timed.
  asm volatile("" : : "r"(sink));
  return ns;
}

// Rounds to the nearest whole number, so `value` must not be negative. A comma goes in wherever
// the digits left are a multiple of three: 1234567 has six left at index 1 and three at index 4,
// giving 1,234,567. The test for i > 0 keeps 123456 from starting with a comma.
std::string Grouped(double value) {
  const std::string digits = std::to_string(static_cast<uint64_t>(value + 0.5));
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

// The column widths match the heading line in main; a failed run shows the count asked for, as it
// has no figures.
void PrintRow(Variant v, int32_t count, const Result& r) {
  if (!r.ok) {
    std::printf("%-22s %9d   failed: %s\n", Name(v), count, r.error);
    return;
  }
  const double total = r.generateSeconds + r.writeSeconds;
  std::printf("%-22s %9llu %10llu %10.3f %9.3f %9.3f %13s %9.1f %10.1f\n", Name(v),
              static_cast<unsigned long long>(r.formulas), static_cast<unsigned long long>(r.candidates),
              r.generateSeconds, r.writeSeconds, total, Grouped(static_cast<double>(r.formulas) / total).c_str(),
              r.peakKb / 1024.0, static_cast<double>(r.outputBytes) / (1024.0 * 1024.0));
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "formula_bench: %s needs a value\n", arg.c_str());
        std::exit(2);
      }
      // Moves the loop's own index onto the value, so the loop's ++i then goes to the next option:
      // for `--count 500`, i goes from 1 to 2 here and to 3 in the loop.
      return argv[++i];
    };
    if (arg == "--count")
      o.count = std::atoi(value().c_str());
    else if (arg == "--scan-count")
      o.scanCount = std::atoi(value().c_str());
    else if (arg == "--dir")
      o.dir = value();
    else if (arg == "--keep")
      o.keep = true;
    else {
      std::fprintf(stderr, "usage: formula_bench [--count N] [--scan-count M] [--dir DIR] [--keep]\n");
      std::exit(2);
    }
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  const std::vector<std::string> items = BenchItems();

  const bool cycles = hc::detail::SystemCounterKind() == hc::detail::CounterKind::Cycles;
  std::printf("items: %zu (%s, %s, ... %s); lengths 10..30; adjustment below 12; GB18030 file\n", items.size(),
              items[0].c_str(), items[1].c_str(), items.back().c_str());
  std::printf("clock: %s, %.1f ns a read\n", cycles ? "cycle counter (rdtsc)" : "CLOCK_MONOTONIC",
              ClockReadNanoseconds());

  // Run in a child as well, so that its tables never enlarge the parent, whose resident pages
  // later children start from. A "NO" does not stop the measurements but makes the exit status 1.
  const Result check = InChild([&] { return CheckAgreement(items, options); });
  std::printf(
      "check: fast, plain and whole-table scan give the same %llu formulas and file bytes from one seed: %s\n\n",
      static_cast<unsigned long long>(check.formulas), check.ok ? "yes" : "NO");

  std::printf("%-22s %9s %10s %10s %9s %9s %13s %9s %10s\n", "variant", "formulas", "candidates", "generate s",
              "write s", "total s", "formulas/s", "peak MB", "output MB");
  const auto measure = [&](Variant v, int32_t count) {
    const Result r = InChild([&] { return RunVariant(v, count, items, options); });
    PrintRow(v, count, r);
    return r;
  };
  const Result fast = measure(Variant::Fast, options.count);
  const Result plain = measure(Variant::Plain, options.count);
  // The scan is compared with a fast run of its own size, since a scan gets dearer with each row
  // in the table and a ratio across different counts would mean little.
  const Result fastSmall = measure(Variant::Fast, options.scanCount);
  const Result scan = measure(Variant::Scan, options.scanCount);

  const auto total = [](const Result& r) { return r.generateSeconds + r.writeSeconds; };
  std::printf("\nratios: plain / fast at %d: %.2fx;  whole-table scan / fast at %d: %.1fx\n", options.count,
              total(plain) / total(fast), options.scanCount, total(scan) / total(fastSmall));
  // In units of 1024 * 1024 bytes, like the peak it is compared with: an output of 100 MB allows a
  // peak of 50 MB.
  const double halfOutputMb = static_cast<double>(fast.outputBytes) / 2.0 / (1024.0 * 1024.0);
  // The limit of 1.5 s is fixed and does not scale with --count.
  const bool timeOk = total(fast) <= 1.5, ratioOk = total(plain) >= 3.0 * total(fast),
             memoryOk = fast.peakKb / 1024.0 <= halfOutputMb;
  std::printf(
      "targets: fast generated+written <= 1.5 s: %s (%.3f s);  >= 3x faster than plain: %s (%.2fx);  "
      "peak memory <= half the output: %s (%.1f MB <= %.1f MB)\n",
      timeOk ? "met" : "MISSED", total(fast), ratioOk ? "met" : "MISSED", total(plain) / total(fast),
      memoryOk ? "met" : "MISSED", fast.peakKb / 1024.0, halfOutputMb);
  // Only disagreement or a failed run gives status 1; a missed target is printed but still exits
  // with 0.
  const bool allOk = check.ok && fast.ok && plain.ok && fastSmall.ok && scan.ok;
  return allOk ? 0 : 1;
}
