// codec_bench: how fast formula text is converted between UTF-8 and the
// encodings of files, GB18030 and Big5 side by side: decoding a file's bytes
// (an import, the reading of excluded formulas), encoding text (a save of
// imported UTF-8 lines in another encoding) and looking over a save's text
// for characters the encoding lacks (SaveCharacters, before a save in Big5).
//
//   codec_bench [--megabytes N] [--runs R]
//
// The text: formulas of Traditional characters that both encodings hold
// (平一生肖+特碼尾數+…+7, as a Traditional attribute file gives them), N MB
// of it as UTF-8 (64 by default); the fastest of R runs (5) of each step.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/text_codec.h"

namespace {

using Clock = std::chrono::steady_clock;

// Formulas of 10 to 30 items of the Traditional names, CR LF after each,
// until the text holds `bytes` bytes.
std::string FormulaText(size_t bytes) {
  const char* positions[] = {"平一", "平二", "平三", "平四", "平五", "平六", "特碼"};
  const char* attributes[] = {"生肖", "尾數", "單雙", "波色", "五行", "家禽野獸", "合數單雙", "大小"};
  std::string text;
  uint64_t state = 1;
  const auto next = [&](uint64_t below) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return (state >> 33) % below;
  };
  while (text.size() < bytes) {
    const uint64_t items = 10 + next(21);
    for (uint64_t i = 0; i < items; ++i) {
      text += positions[next(7)];
      text += attributes[next(8)];
      text += '+';
    }
    text += std::to_string(next(12)) + "\r\n";
  }
  return text;
}

// The fastest of `runs` timings of `step`, in seconds.
double Fastest(int runs, const std::function<void()>& step) {
  double best = 1e30;
  for (int r = 0; r < runs; ++r) {
    const Clock::time_point start = Clock::now();
    step();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  size_t megabytes = 64;
  int runs = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--megabytes") == 0) megabytes = std::strtoul(argv[i + 1], nullptr, 10);
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::atoi(argv[i + 1]);
  }
  const std::string utf8 = FormulaText(megabytes << 20);
  std::printf("%zu MB of formulas as UTF-8; the fastest of %d runs, MB of UTF-8 a second\n\n", utf8.size() >> 20, runs);
  std::printf("| | GB18030 | Big5 |\n|---|---|---|\n");
  const double mb = static_cast<double>(utf8.size()) / (1 << 20);
  struct Row {
    const char* name;
    double seconds[2];
  } rows[] = {
      {"decode (file bytes to UTF-8)", {}}, {"encode (UTF-8 to file bytes)", {}}, {"look for characters it lacks", {}}};
  size_t sink = 0;
  int column = 0;
  for (hc::FileEncoding encoding : {hc::FileEncoding::Gb18030, hc::FileEncoding::Big5}) {
    const std::string bytes = hc::EncodeFileText(utf8, encoding);
    std::string out;
    out.reserve(utf8.size());
    rows[0].seconds[column] = Fastest(runs, [&] {
      out.clear();
      hc::AppendDecoded(bytes, hc::SourceOf(encoding), out);
      sink += out.size();
    });
    if (out != utf8) {
      std::fprintf(stderr, "codec_bench: %s does not read back\n", std::string(hc::EncodingName(encoding)).c_str());
      return 1;
    }
    rows[1].seconds[column] = Fastest(runs, [&] {
      out.clear();
      hc::AppendEncoded(utf8, encoding, out);
      sink += out.size();
    });
    rows[2].seconds[column] = Fastest(runs, [&] {
      hc::SaveCharacters characters(encoding);
      characters.Add(utf8);
      sink += characters.missing().has_value() + characters.notGbk().size();
    });
    ++column;
  }
  for (const Row& row : rows)
    std::printf("| %s | %.0f MB/s | %.0f MB/s |\n", row.name, mb / row.seconds[0], mb / row.seconds[1]);
  return sink == 0;  // keeps the work from being optimised away
}
