/*
 * Ties each command's name and usage text to the options it takes and the function that runs it,
 * and reads the two encoding options the commands share. An entry's option names stand in three
 * lists: options followed by one value, flags without a value, and options followed by several
 * files, which only generate has. A run function gets its parsed options as Args and calls
 * EncodingOption or InputEncodingOption itself, so a bad encoding name shows up only once the
 * command runs.
 */
#include "cli/commands.h"

#include "base/translation.h"
#include "cli/selection.h"

namespace hc::cli {

namespace {

// Takes `a` by value, so that kSelectionOptions is copied and the shared list stays as it is.
// Order is kept and duplicates are not removed: for items, the 4 selection options and 2 encoding
// options give 6 names.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

FileEncoding EncodingOption(const Args& args, const Console& console) {
  const std::optional<std::string> name = args.Get("--encoding");
  // The code page is asked of the console, not of the platform, so a Console that stands in for
  // the process's own also decides the default.
  if (!name) return SaveEncodingFor(console.AnsiCodePage());
  return ReadOption("--encoding", [&] { return ParseEncodingName(*name); });
}

// Reads names with the same parser as --encoding but yields a rule, not one encoding:
// NamedEncoding wraps a named one, while without the option the code page only takes part in the
// rule's choice. The two options are independent, so a command can read one encoding and write
// another.
ReadingRule InputEncodingOption(const Args& args, const Console& console) {
  const std::optional<std::string> name = args.Get("--input-encoding");
  if (!name) return ReadingRuleFor(console.AnsiCodePage());
  return NamedEncoding(ReadOption("--input-encoding", [&] { return ParseEncodingName(*name); }));
}

const std::vector<Command>& Commands() {
  // Built on the first call, since it copies kSelectionOptions, a global of another source file: a
  // call from a global's initializer could come before that list exists. An option a run function
  // reads has to be listed here too.
  static const std::vector<Command> commands{
      {"attributes",
       HC_TRANSLATE_NOOP("hc::cli",
                         "  hengchuan-cli attributes [--attributes FILE] [--encoding E] [--input-encoding E]\n"
                         "      列出属性：每行 属性名<TAB>成员数，按文件顺序。\n"),
       {{"--attributes", "--encoding", "--input-encoding"}, {}, {}},
       RunAttributes},
      {"items",
       HC_TRANSLATE_NOOP("hc::cli",
                         "  hengchuan-cli items [--attributes FILE] [--positions TEXT]\n"
                         "                      (--select NAMES | --select-all | --select-size SPEC)\n"
                         "                      [--encoding E] [--input-encoding E]\n"
                         "      列出公式生成参与项，每行一个。\n"),
       {Join(kSelectionOptions, {"--encoding", "--input-encoding"}), {kSelectAll}, {}},
       RunItems},
      {"generate",
       HC_TRANSLATE_NOOP("hc::cli",
                         "  hengchuan-cli generate [--attributes FILE] [--positions TEXT]\n"
                         "                      (--select NAMES | --select-all | --select-size SPEC)\n"
                         "                      [--min N] [--max N] [--count N] [--max-adjust N]\n"
                         "                      [--random clock|uniform] [--seed N]\n"
                         "                      [--encoding E] [--input-encoding E]\n"
                         "                      [--output FILE | --groups K --output-dir DIR] [--quiet]\n"
                         "                      [--exclude FILE...]\n"
                         "      生成互不重复的随机公式（默认写到标准输出）。Ctrl-C 中止并写出已生成的公式。\n"
                         "      --exclude 之后的公式文件（到下一个选项为止）里的公式也不会再生成\n"
                         "      （参与项相同即为重复，不论顺序和调节数）。\n"
                         "      --random uniform 的种子来自操作系统的熵或 --seed。\n"),
       {Join(kSelectionOptions, {"--min", "--max", "--count", "--max-adjust", "--random", "--seed", "--encoding",
                                 "--input-encoding", "--output", "--groups", "--output-dir"}),
        {kSelectAll, "--quiet"},
        {"--exclude"}},
       RunGenerate},
      {"split",
       HC_TRANSLATE_NOOP("hc::cli",
                         "  hengchuan-cli split FILE --groups K --output-dir DIR [--encoding E] [--input-encoding E]\n"
                         "                      [--quiet]\n"
                         "      把公式文件分成 K 组，写成 组1.txt … 组K.txt。\n"),
       {{"--groups", "--output-dir", "--encoding", "--input-encoding"}, {"--quiet"}, {}},
       RunSplit},
      {"check",
       HC_TRANSLATE_NOOP("hc::cli",
                         "  hengchuan-cli check FILE... [--json] [--all] [--encoding E] [--input-encoding E]\n"
                         "      检查一个或几个公式文件（合在一起）中的重复公式（用到的参与项及其次数相同，\n"
                         "      不论顺序和调节数）、不是公式的行和零字节。每种列出前 100 处和总数（--all 列出全部）。\n"
                         "      没有重复和零字节时退出码 0，有时 1。\n"),
       {{"--encoding", "--input-encoding"}, {"--json", "--all"}, {}},
       RunCheck},
      {"stats",
       HC_TRANSLATE_NOOP("hc::cli",
                         "  hengchuan-cli stats FILE [--json] [--encoding E] [--input-encoding E]\n"
                         "      公式文件的统计：公式条数、公式长度分布、各参与项的使用次数、调节数分布，\n"
                         "      各自与均匀分布比较的卡方值和 1% 界限。\n"),
       {{"--encoding", "--input-encoding"}, {"--json"}, {}},
       RunStats},
  };
  return commands;
}

}  // namespace hc::cli
