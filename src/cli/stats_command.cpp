// hengchuan-cli stats: how evenly the formulas of a file are spread (lengths,
// item use, adjustment numbers), each against an even share.
#include <cstdio>
#include <nlohmann/json.hpp>

#include "base/translation.h"
#include "base/utf8_path.h"
#include "cli/commands.h"
#include "cli/group_files.h"
#include "engine/formula_stats.h"
#include "files/formula_line_reader.h"
#include "files/read_formula_file.h"

namespace hc::cli {

namespace {

std::string Fixed(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

nlohmann::json Json(const Distribution& d) {
  nlohmann::json bars = nlohmann::json::array();
  for (const StatBar& bar : d.bars)
    bars.push_back({{"label", bar.label}, {"observed", bar.observed}, {"expected", bar.expected}});
  return {{"bars", bars},
          {"chi_square", d.chiSquare},
          {"degrees_of_freedom", d.degreesOfFreedom},
          {"bound_1_percent", d.bound},
          {"within_bound", d.WithinBound()}};
}

// "公式长度（项数）：卡方 12.3，自由度 20，1% 界限 37.6，在界限内。" then one
// line a bar: label, observed, even share.
std::string Text(const std::string& title, const Distribution& d) {
  //: A histogram's title (%1) and its chi-square figures (%2).
  std::string out = Fill(Tr("hc::cli", "%1：%2。\n"), {title, ChiSquareText(d)});
  for (const StatBar& bar : d.bars)
    out += "  " + bar.label + "\t" + std::to_string(bar.observed) + "\t" + Fixed(bar.expected) + "\n";
  return out;
}

}  // namespace

int RunStats(const Args& args, Console& console) {
  if (args.positional.size() != 1)
    throw UsageError(Tr("hc::cli", "stats 需要一个公式文件（见 hengchuan-cli --help）。"));
  const std::string& file = args.positional[0];
  const ReadingRule rule = InputEncodingOption(args, console);
  FinishInterruptedSaves(console, {file});
  StatisticsCollector collector;
  // Read a block at a time: the file is never held whole.
  const FormulaLinesRead read =
      ReadFormulaLines(Utf8Path(file),
                       {{},
                        [&](std::string_view raw, SourceEncoding encoding) { collector.AddRawLine(raw, encoding); },
                        [&](uint64_t n) { collector.AddEmptyLines(n); }},
                       rule);
  if (read.zeroByte) console.Err(ZeroByteMessage(Utf8Path(file), *read.zeroByte) + "\n");
  const FormulaStatistics s = collector.Result();

  if (args.Has("--json")) {
    const nlohmann::json report{{"file", file},
                                {"formulas", s.formulas},
                                {"not_formulas", s.notFormulas},
                                {"lengths", Json(s.lengths)},
                                {"items", Json(s.items)},
                                {"adjustments", Json(s.adjustments)}};
    // Names that are not valid UTF-8 are written with U+FFFD rather than refused.
    console.Out(report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
  } else {
    console.Out(Fill(Tr("hc::cli", "公式 %1 条，不是公式的行 %2 行。每行：值、条数、均匀时的条数。\n"),
                     {s.formulas, s.notFormulas}) +
                Text(Tr("hc::cli", "公式长度（项数）"), s.lengths) + Text(Tr("hc::cli", "参与项使用次数"), s.items) +
                Text(Tr("hc::cli", "调节数"), s.adjustments));
  }
  console.FlushOut();
  // The figures are those of what was read, which the file no longer is.
  if (read.changed) {
    console.Err(ChangedWhileReadMessage(Utf8Path(file), read) + "\n");
    return 1;
  }
  return 0;
}

}  // namespace hc::cli
