// hengchuan-cli check: repeats and lines that are not formulas, in one or
// several formula files together.
#include <nlohmann/json.hpp>

#include "base/translation.h"
#include "base/utf8_path.h"
#include "cli/commands.h"
#include "cli/group_files.h"
#include "engine/repeat_check.h"
#include "files/formula_line_reader.h"
#include "files/read_formula_file.h"

namespace hc::cli {

int RunCheck(const Args& args, Console& console) {
  if (args.positional.empty())
    throw UsageError(Tr("hc::cli", "check 需要至少一个公式文件（见 hengchuan-cli --help）。"));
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
  // Each reason worded once: --all may list millions of lines.
  std::string reasons[4];
  for (size_t e = 0; e < 4; ++e) reasons[e] = FormulaLineErrorText(static_cast<FormulaLineError>(e));
  const auto reason = [&](FormulaLineError e) -> const std::string& { return reasons[static_cast<size_t>(e)]; };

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
      line["reason"] = FormulaLineErrorSource(n.error);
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
    // The findings that only some files have, each a clause after the figures every check gives.
    std::string more;
    //: How many zero bytes ended a file's text, a clause added to the summary.
    if (!zeroBytes.empty()) more += Fill(Tr("hc::cli", "，零字节 %1 处"), {zeroBytes.size()});
    //: How many files changed while they were read, a clause added to the summary.
    if (!changes.empty()) more += Fill(Tr("hc::cli", "，读入时被改动的文件 %1 个"), {changes.size()});
    //: The formulas (%1), the repeats (%2), the lines that are no formula (%3), then the clauses of the
    //: findings only some files have (%4: ，零字节 N 处 …).
    std::string out = Fill(Tr("hc::cli", "公式 %1 条，重复 %2 处，不是公式的行 %3 行%4。\n"),
                           {check.Formulas(), check.RepeatCount(), check.NotFormulaCount(), more});
    //: The later line (%1, file:line) and the first (%2).
    const std::string repeat = Tr("hc::cli", "重复：%1 与 %2\n");
    for (const RepeatPair& r : check.Repeats()) out += Fill(repeat, {where(r.again), where(r.first)});
    if (check.RepeatCount() > check.Repeats().size())
      out += Fill(Tr("hc::cli", "……另有 %1 处重复没有列出（--all 列出全部）。\n"),
                  {check.RepeatCount() - check.Repeats().size()});
    //: The line (%1, file:line) and why it is no formula (%2).
    const std::string notFormula = Tr("hc::cli", "不是公式：%1（%2）\n");
    for (const NotAFormula& n : check.NotFormulas()) out += Fill(notFormula, {where(n.place), reason(n.error)});
    if (check.NotFormulaCount() > check.NotFormulas().size())
      out += Fill(Tr("hc::cli", "……另有 %1 行不是公式的行没有列出（--all 列出全部）。\n"),
                  {check.NotFormulaCount() - check.NotFormulas().size()});
    for (const auto& [f, zero] : zeroBytes)
      out += Fill(Tr("hc::cli", "零字节：%1\n"), {ZeroByteMessage(Utf8Path(files[f]), zero)});
    for (const auto& [f, read] : changes)
      out += Fill(Tr("hc::cli", "改动：%1\n"), {ChangedWhileReadMessage(Utf8Path(files[f]), read)});
    console.Out(out);
  }
  console.FlushOut();
  // A file that changed while it was read: what was read is no answer for the file as it is.
  return check.RepeatCount() == 0 && zeroBytes.empty() && changes.empty() ? 0 : 1;
}

}  // namespace hc::cli
