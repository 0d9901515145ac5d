// hengchuan-cli split: a formula file written again as K group files.
#include "cli/commands.h"

#include "base/utf8_path.h"
#include "cli/group_files.h"
#include "files/formula_file.h"
#include "files/group_save.h"

namespace hc::cli {

int RunSplit(const Args& args, Console& console) {
  if (args.positional.size() != 1) throw UsageError("split 需要一个公式文件（见 hengchuan-cli --help）。");
  if (!args.Has("--groups") || !args.Has("--output-dir")) throw UsageError("split 需要 --groups K 和 --output-dir DIR。");
  const FileEncoding encoding = EncodingOption(args);
  ImportedLines lines = ReadFormulaFile(Utf8Path(args.positional[0]));
  if (lines.zeroByte()) console.Err(ZeroByteMessage(Utf8Path(args.positional[0]), *lines.zeroByte()) + "\n");
  const FormulaTable table(std::move(lines));
  if (table.empty()) throw InputError("公式文件 \"" + args.positional[0] + "\" 中没有公式，无法分组。");
  const int32_t groups = ReadOption("--groups", [&] { return ParseGroupCount(*args.Get("--groups"), table.size()); });
  if (!SaveGroupsUntilInterrupted(console, Utf8Path(*args.Get("--output-dir")), table, groups, encoding)) return 130;
  if (!args.Has("--quiet"))
    console.Err("已把 " + std::to_string(table.size()) + " 条公式分成 " + std::to_string(groups) + " 组，写入 " +
                *args.Get("--output-dir") + "。\n");
  return 0;
}

}  // namespace hc::cli
