// save_bench: what flushing a save in pieces costs. A table of 10,000,000
// formulas (the uniform source, seed 1, the 14 items 平一生肖 … 特码地支,
// lengths 10 to 30) is saved again and again into --dir, as a save writes
// it (RenderFormulaText into platform::FileReplacement, prepared and put in
// place), with its content flushed only once at the end (piece 0, as saves
// did before) and in pieces of 8, 16, 32 and 64 MB (saves use 32 MB).
// The sizes take turns in every round, so that the disk's and the machine's
// moods fall on all of them alike; before each save the file before is
// removed and the disk synced. It prints each save's wall time and, per
// size, the median and its ratio to the median of piece 0.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/generation.h"
#include "engine/uniform_source.h"
#include "files/formula_text.h"
#include "fourteen_items.h"
#include "platform/file_replacement.h"
#include "quiet_progress.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One save of `table` to `file`, flushed in pieces of `piece` bytes (0: at
// the end only); its wall time in seconds.
double Save(const hc::FormulaTable& table, const std::filesystem::path& file, uint64_t piece) {
  std::error_code ec;
  std::filesystem::remove(file, ec);
  sync();  // the file before, and whatever else waits, on the disk first
  const auto start = Clock::now();
  hc::platform::ReplacementOptions options;
  options.flushPieceBytes = piece;
  hc::platform::FileReplacement out(file, options);
  hc::RenderFormulaText(table, hc::FileEncoding::Gb18030, 0, table.size(),
                        [&](std::string_view bytes) { out.Write(bytes); });
  out.Commit();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  int32_t count = 10000000;
  std::filesystem::path dir = ".";
  int runs = 3;
  std::vector<uint64_t> pieces{0, 8, 16, 32, 64};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--count" && i + 1 < argc) {
      count = std::atoi(argv[++i]);
    } else if (a == "--dir" && i + 1 < argc) {
      dir = argv[++i];
    } else if (a == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--pieces" && i + 1 < argc) {
      pieces.clear();
      std::istringstream list(argv[++i]);
      for (uint64_t mb; list >> mb;) pieces.push_back(mb);
    } else {
      std::fprintf(stderr, "usage: save_bench [--count N] [--dir DIR] [--runs R] [--pieces \"0 8 16 32 64\"] (MB)\n");
      return 2;
    }
  }
  hc::TGenerationSettings settings;
  settings.Count = count;
  hc::UniformSource source(1);
  hc::test::QuietProgress progress;
  hc::FormulaTable table;
  hc::GenerateFormulas(hc::test::FourteenItems(), settings, progress, source, table);
  const std::filesystem::path file = dir / "save_bench.txt";
  std::map<uint64_t, std::vector<double>> seconds;
  uint64_t bytes = 0;
  std::printf("save_bench: %zu formulas into %s, %d rounds\n", table.size(), dir.c_str(), runs);
  for (int r = 0; r < runs; ++r) {
    for (size_t k = 0; k < pieces.size(); ++k) {
      // Each round starts one size later, so that no size always comes first.
      const uint64_t mb = pieces[(k + static_cast<size_t>(r)) % pieces.size()];
      const double s = Save(table, file, mb << 20);
      bytes = std::filesystem::file_size(file);
      seconds[mb].push_back(s);
      std::printf("round %d  piece %3llu MB  %7.3f s  %7.1f MB/s\n", r + 1, static_cast<unsigned long long>(mb), s,
                  static_cast<double>(bytes) / 1048576.0 / s);
      std::fflush(stdout);
    }
  }
  std::error_code ec;
  std::filesystem::remove(file, ec);
  std::printf("\nfile: %.0f MB\n| piece | median | runs | against piece 0 |\n|---|---|---|---|\n",
              static_cast<double>(bytes) / 1048576.0);
  const double base = seconds.count(0) ? Median(seconds[0]) : 0;
  for (const auto& [mb, times] : seconds) {
    std::string all;
    char text[32];
    for (double t : times) {
      std::snprintf(text, sizeof text, "%s%.2f", all.empty() ? "" : ", ", t);
      all += text;
    }
    std::snprintf(text, sizeof text, "%+.1f %%", base > 0 ? (Median(times) / base - 1) * 100 : 0.0);
    std::printf("| %llu MB | %.2f s | %s | %s |\n", static_cast<unsigned long long>(mb), Median(times), all.c_str(),
                text);
  }
  return 0;
}
