// hengchuan-cli check: repeats and lines that are not formulas, in one or
// several formula files together.
#include <nlohmann/json.hpp>

#include "base/utf8_path.h"
#include "cli/commands.h"
#include "cli/group_files.h"
#include "engine/repeat_check.h"
#include "files/formula_line_reader.h"
#include "files/read_formula_file.h"

namespace hc::cli {

int RunCheck(const Args& args, Console& console) {
  if (args.positional.empty()) throw UsageError("check 需要至少一个公式文件（见 hengchuan-cli --help）。");
  const std::vector<std::string>& files = args.positional;
  // The first 100 findings of each kind, unless --all.
  constexpr uint64_t kShown = 100;
  RepeatCheck check(args.Has("--all") ? UINT64_MAX : kShown);
  const ReadingRule rule = InputEncodingOption(args, console);
  FinishInterruptedSaves(console, files);
  std::vector<std::pair<uint32_t, ZeroByte>> zeroBytes;        // files whose text a zero byte ended
  std::vector<std::pair<uint32_t, FormulaLinesRead>> changes;  // files that changed while they were read
  for (uint32_t f = 0; f < files.size(); ++f) {
    const FormulaLinesRead read = ReadCheckedFile(Utf8Path(files[f]), f, check, rule);
    if (read.zeroByte) zeroBytes.emplace_back(f, *read.zeroByte);
    if (read.changed) changes.emplace_back(f, read);
  }
  check.Finish();
  const auto where = [&](LinePlace p) { return files[p.file] + ":" + std::to_string(p.line); };

  if (args.Has("--json")) {
    nlohmann::json report;
    report["files"] = files;
    report["formulas"] = check.Formulas();
    const auto place = [&](LinePlace p) { return nlohmann::json{{"file", files[p.file]}, {"line", p.line}}; };
    report["repeats"] = nlohmann::json::array();
    for (const RepeatPair& r : check.Repeats())
      report["repeats"].push_back({{"first", place(r.first)}, {"again", place(r.again)}});
    report["repeat_count"] = check.RepeatCount();
    report["not_formula_count"] = check.NotFormulaCount();
    report["not_formulas"] = nlohmann::json::array();
    for (const NotAFormula& n : check.NotFormulas()) {
      nlohmann::json line = place(n.place);
      line["reason"] = FormulaLineErrorText(n.error);
      report["not_formulas"].push_back(line);
    }
    report["zero_bytes"] = nlohmann::json::array();
    for (const auto& [f, zero] : zeroBytes)
      report["zero_bytes"].push_back({{"file", files[f]}, {"line", zero.line}, {"bytes_after", zero.bytesAfter}});
    report["changed_while_read"] = nlohmann::json::array();
    for (const auto& [f, read] : changes)
      report["changed_while_read"].push_back({{"file", files[f]},
                                              {"lines_read", read.lines},
                                              {"bytes_before", read.changed->before.size},
                                              {"bytes_after", read.changed->after.size}});
    // Names that are not valid UTF-8 are written with U+FFFD rather than refused.
    console.Out(report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
  } else {
    std::string out = "公式 " + std::to_string(check.Formulas()) + " 条，重复 " + std::to_string(check.RepeatCount()) +
                      " 处，不是公式的行 " + std::to_string(check.NotFormulaCount()) + " 行" +
                      (zeroBytes.empty() ? "" : "，零字节 " + std::to_string(zeroBytes.size()) + " 处") +
                      (changes.empty() ? "" : "，读入时被改动的文件 " + std::to_string(changes.size()) + " 个") +
                      "。\n";
    const auto rest = [](uint64_t all, size_t shown, const char* what) {
      return all == shown ? std::string()
                          : "……另有 " + std::to_string(all - shown) + what + "没有列出（--all 列出全部）。\n";
    };
    for (const RepeatPair& r : check.Repeats()) out += "重复：" + where(r.again) + " 与 " + where(r.first) + "\n";
    out += rest(check.RepeatCount(), check.Repeats().size(), " 处重复");
    for (const NotAFormula& n : check.NotFormulas())
      out += "不是公式：" + where(n.place) + "（" + std::string(FormulaLineErrorText(n.error)) + "）\n";
    out += rest(check.NotFormulaCount(), check.NotFormulas().size(), " 行不是公式的行");
    for (const auto& [f, zero] : zeroBytes) out += "零字节：" + ZeroByteMessage(Utf8Path(files[f]), zero) + "\n";
    for (const auto& [f, read] : changes) out += "改动：" + ChangedWhileReadMessage(Utf8Path(files[f]), read) + "\n";
    console.Out(out);
  }
  console.FlushOut();
  // A file that changed while it was read: what was read is no answer for the file as it is.
  return check.RepeatCount() == 0 && zeroBytes.empty() && changes.empty() ? 0 : 1;
}

}  // namespace hc::cli
