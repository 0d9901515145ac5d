// hengchuan-cli split: a formula file written again as K group files, read
// twice (its lines counted, then copied), never held whole.
#include "cli/commands.h"

#include "base/translation.h"
#include "base/utf8_path.h"
#include "cli/group_files.h"
#include "cli/terminal.h"
#include "files/file_error.h"
#include "files/group_save.h"
#include "files/read_formula_file.h"
#include "files/split_file.h"
#include "files/windows_names.h"

namespace hc::cli {

// Does every check that can refuse the job before it makes the output folder, so a usage error, a
// text the chosen encoding cannot hold or a file without formulas leaves by exception first. The
// count from the first pass is used twice: to parse the group number, and by SplitFormulaFile for
// the second pass. Returns 0 once the groups are written and 130 when the split reports that it
// was stopped.
int RunSplit(const Args& args, Console& console) {
  if (args.positional.size() != 1)
    throw UsageError(Tr("hc::cli", "split 需要一个公式文件（见 hengchuan-cli --help）。"));
  if (!args.Has("--groups") || !args.Has("--output-dir"))
    throw UsageError(Tr("hc::cli", "split 需要 --groups K 和 --output-dir DIR。"));
  const FileEncoding encoding = EncodingOption(args, console);
  const ReadingRule rule = InputEncodingOption(args, console);
  const std::filesystem::path input = Utf8Path(args.positional[0]);
  const std::filesystem::path folder = Utf8Path(*args.Get("--output-dir"));
  ReadOption("--output-dir", [&] { CheckNameWindowsKeeps(folder, NameOf::Folder); });
  FinishInterruptedSaves(console, {args.positional[0]});
  const FileLineCount count = CountFormulaLines(input, encoding, rule);
  if (count.zeroByte) console.Err(ZeroByteMessage(input, *count.zeroByte) + "\n");
  if (count.missing) throw GroupFiles::NotInEncoding(folder, *count.missing, encoding);  // before the folder is made
  if (count.lines == 0)
    throw InputError(Fill(Tr("hc::cli", "公式文件 \"%1\" 中没有公式，无法分组。"), {DisplayName(input)}));
  // ParseGroupCount needs the number of formulas as well as the text, so a bad --groups value is
  // reported only after the file has been counted.
  const int32_t groups =
      ReadOption("--groups", [&] { return ParseGroupCount(*args.Get("--groups"), static_cast<size_t>(count.lines)); });
  MakeOutputFolder(folder);
  // Held until the function returns, so Ctrl-C during NameOldGroups only sets the flag too.
  InterruptGuard guard;
  bool split;
  {
    // The inner block destroys the progress line before the messages below, which would otherwise
    // start behind a drawn bar.
    TerminalProgress progress(console, !args.Has("--quiet") && console.ErrIsTerminal(), Tr("hc::cli", "分组中"),
                              TerminalProgress::Unit::Bytes);
    split = SplitFormulaFile(input, count, folder, groups, encoding, progress);
  }
  if (!split) {
    console.Err(Tr("hc::cli", "已中止：没有改动任何文件。\n"));
    // 128 + 2, the shell's status for a command ended by SIGINT.
    return 130;
  }
  NameOldGroups(console, folder, groups);
  if (!args.Has("--quiet"))
    console.Err(
        Fill(Tr("hc::cli", "已把 %1 条公式分成 %2 组，写入 %3。\n"), {count.lines, groups, DisplayName(folder)}));
  return 0;
}

}  // namespace hc::cli
