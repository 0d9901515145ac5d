// hengchuan-cli generate: a generation run written as a formula file, as
// group files or to standard output.
#include <algorithm>
#include <memory>
#include <optional>

#include "base/utf8_path.h"
#include "cli/commands.h"
#include "cli/group_files.h"
#include "cli/selection.h"
#include "cli/terminal.h"
#include "elements/items.h"
#include "engine/generation.h"
#include "engine/random.h"
#include "engine/uniform_source.h"
#include "files/file_error.h"
#include "files/formula_line_reader.h"
#include "files/formula_text.h"
#include "files/group_save.h"
#include "files/read_excluded.h"
#include "files/save_folder.h"
#include "files/windows_names.h"
#include "files/write_formula_file.h"
#include "platform/folders.h"

namespace hc::cli {

namespace {

// The fewest and the most bytes the run's formulas can take as a file: every
// formula as short (long) as the settings allow, of the shortest (longest)
// item, with the adjustment number's digits and CR LF.
struct FileBounds {
  uint64_t least = 0, most = 0;
};

FileBounds FormulaFileBounds(const std::vector<std::string>& items, const TGenerationSettings& settings,
                             FileEncoding encoding) {
  uint64_t shortest = UINT64_MAX, longest = 0;
  for (const std::string& item : items) {
    const uint64_t bytes = EncodeFileText(item, encoding).size() + 1;  // and its "+"
    shortest = std::min(shortest, bytes);
    longest = std::max(longest, bytes);
  }
  const uint64_t count = static_cast<uint64_t>(settings.Count);
  const uint64_t digits = std::to_string(std::max<int64_t>(0, settings.MaxAdjust - 1)).size();
  const auto times = [](uint64_t a, uint64_t b) { return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b; };
  return {times(count, times(static_cast<uint64_t>(settings.MinLength), shortest) + 1 + 2),
          times(count, times(static_cast<uint64_t>(settings.MaxLength), longest) + digits + 2)};
}

// Before the run: refuses it where even its shortest formulas cannot fit on
// the disk they go to, and warns where its longest could not (the save then
// checks again, with the formulas it has, before it writes a byte).
void CheckRoomBeforeRun(Console& console, const std::filesystem::path& target, bool folder, FileBounds bounds) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(target, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
      !std::filesystem::is_directory(status))
    return;  // a device or a pipe: no disk to fill
  std::filesystem::path where = folder ? target : target.parent_path();
  while (!where.empty() && !std::filesystem::exists(where, ec))
    where = where.parent_path();  // --output-dir is made later
  const std::optional<uint64_t> available = platform::AvailableBytes(where.empty() ? "." : where);
  if (!available) return;
  if (bounds.least > *available)
    throw FileError("无法写入" + std::string(folder ? "文件夹" : "文件") + " \"" + DisplayName(target) +
                    "\"：至少需要 " + MegabytesText(bounds.least) + "，磁盘只剩 " + MegabytesText(*available) + "。");
  if (bounds.most > *available)
    console.Err("警告：公式最长时共需 " + MegabytesText(bounds.most) + "，磁盘只剩 " + MegabytesText(*available) +
                "；写不下时会在写入前拒绝保存。\n");
}

// Before the run, what the items' characters mean for the file: in Big5 one
// that Big5 lacks refuses the run (its formulas could not be written), named
// with where they would go; in GB18030 those GBK readers do not show are
// named on standard error, with the way to show them.
void CheckItemCharacters(const Args& args, Console& console, const std::vector<std::string>& items,
                         FileEncoding encoding) {
  SaveCharacters characters(encoding);
  for (const std::string& item : items) characters.Add(item);
  if (const std::optional<char32_t> missing = characters.missing()) {
    if (auto folder = args.Get("--output-dir")) throw GroupFiles::NotInEncoding(Utf8Path(*folder), *missing, encoding);
    const std::string where =
        args.Has("--output") ? "文件 \"" + DisplayName(Utf8Path(*args.Get("--output"))) + "\"" : "标准输出";
    throw FileError("无法写入" + where + "：" + NotInEncodingText(*missing, encoding) + "。没有改动任何文件。");
  }
  if (!characters.notGbk().empty())
    console.Err("警告：参与项中的 " + QuotedCharacters(characters.notGbk()) +
                " 不在 GBK 中，只认 GBK 的程序（如简体中文 Windows 的记事本）显示不出；要让它们能显示，请用 "
                "--encoding utf-8。\n");
}

// The formulas of the files --exclude names, as the run's items read them.
// The run says how many lines it used and skipped, unless quiet, and
// always where a zero byte ended a file's text.
std::unique_ptr<ExcludedFormulas> ReadExcluded(const Args& args, const std::vector<std::string>& items,
                                               Console& console, bool quiet) {
  const ReadingRule rule = InputEncodingOption(args, console);
  ExpectNoPositional(args);
  if (!args.Has("--exclude")) return nullptr;
  const std::vector<std::string>& files = args.List("--exclude");
  if (files.empty()) throw UsageError("--exclude 后面需要至少一个公式文件。");
  std::vector<std::filesystem::path> paths;
  for (const std::string& file : files) paths.push_back(Utf8Path(file));
  TerminalProgress notices(console, false);
  ExcludedFilesRead read = ReadExcludedFiles(paths, items, notices, {}, rule);
  for (const std::string& finding : read.findings) console.Err(finding + "\n");
  std::unique_ptr<ExcludedFormulas> excluded = std::move(read.formulas);
  if (!quiet)
    console.Err("排除 " + std::to_string(files.size()) + " 个文件中的公式：用到 " + std::to_string(excluded->Used()) +
                " 行（" + std::to_string(excluded->Distinct()) + " 条不同的公式），跳过 " +
                std::to_string(excluded->Skipped()) + " 行（不是公式，或用到不参与生成的项）。\n");
  return excluded;
}

}  // namespace

int RunGenerate(const Args& args, Console& console) {
  TGenerationSettings settings;
  settings.MinLength = IntegerOption(args, "--min", settings.MinLength);
  settings.MaxLength = IntegerOption(args, "--max", settings.MaxLength);
  settings.Count = IntegerOption(args, "--count", settings.Count);
  settings.MaxAdjust = IntegerOption(args, "--max-adjust", settings.MaxAdjust);
  std::optional<uint64_t> seed;
  if (auto s = args.Get("--seed")) seed = ReadOption("--seed", [&] { return Seed(*s); });
  const std::string source = args.Get("--random").value_or("clock");
  if (source != "clock" && source != "uniform") throw UsageError("--random 只能是 clock 或 uniform。");
  const bool uniform = source == "uniform";
  const FileEncoding encoding = EncodingOption(args, console);
  const bool toGroups = args.Has("--groups") || args.Has("--output-dir");
  if (toGroups && (!args.Has("--groups") || !args.Has("--output-dir")))
    throw UsageError("--groups 和 --output-dir 需要一起使用。");
  if (toGroups && args.Has("--output")) throw UsageError("--output 不能和 --groups 一起使用。");
  // Standard output is the way to discard the formulas, not NUL.
  if (auto file = args.Get("--output"))
    ReadOption("--output", [&] { CheckNameWindowsKeeps(Utf8Path(*file), NameOf::File); });
  if (auto folder = args.Get("--output-dir"))
    ReadOption("--output-dir", [&] { CheckNameWindowsKeeps(Utf8Path(*folder), NameOf::Folder); });
  const bool quiet = args.Has("--quiet");

  const std::vector<std::string> items = SelectItems(args, console);
  if (items.size() < kMinimumItems)
    throw InputError("公式生成参与项只有 " + std::to_string(items.size()) + " 个，至少需要 " +
                     std::to_string(kMinimumItems) + " 个。");
  CheckItemNames(items);
  CheckItemCharacters(args, console, items, encoding);
  const std::unique_ptr<ExcludedFormulas> excluded = ReadExcluded(args, items, console, quiet);
  SystemClock systemClock;
  SplitMix64Clock seededClock(seed.value_or(0));
  RandomSource random;
  random.clock = seed ? static_cast<ReseedClock*>(&seededClock) : &systemClock;
  const std::string clockWarning = PrepareRun(items, settings, excluded.get(), uniform ? nullptr : random.clock);
  int32_t groups = 0;
  if (toGroups)
    groups = ReadOption("--groups",
                        [&] { return ParseGroupCount(*args.Get("--groups"), static_cast<size_t>(settings.Count)); });
  if (toGroups || args.Has("--output"))
    CheckRoomBeforeRun(console, toGroups ? Utf8Path(*args.Get("--output-dir")) : Utf8Path(*args.Get("--output")),
                       toGroups, FormulaFileBounds(items, settings, encoding));

  UniformSource uniformSource = seed ? UniformSource(*seed) : UniformSource::FromEntropy();
  if (!uniform && !clockWarning.empty()) console.Err("警告：" + clockWarning + "；--random uniform 不会。\n");

  // Ctrl-C stops the run like the stop button; it stays caught until the
  // formulas are written, so a second one cannot cut the file short.
  InterruptGuard interruptGuard;
  FormulaTable table;
  {
    TerminalProgress progress(console, !quiet && console.ErrIsTerminal());
    if (uniform)
      GenerateFormulas(items, settings, progress, uniformSource, table, excluded.get());
    else
      GenerateFormulas(items, settings, progress, random, table, excluded.get());
  }
  const bool stopped = Interrupted();

  if (toGroups) {
    // A stopped run is written in as many of the groups as it has formulas for.
    const int32_t made = static_cast<int32_t>(std::min(table.size(), static_cast<size_t>(groups)));
    if (made == 0) {
      console.Err("已中止：没有生成公式，没有写入分组文件。\n");
      return 130;
    }
    // Writing what the run made listens for a Ctrl-C of its own.
    ClearInterrupt();
    if (!SaveGroupsUntilInterrupted(console, Utf8Path(*args.Get("--output-dir")), table, made, encoding,
                                    !quiet && console.ErrIsTerminal()))
      return 130;
    if (stopped) {
      console.Err("已中止：写出了已生成的 " + std::to_string(table.size()) + " 条公式，分成 " + std::to_string(made) +
                  " 组" + (made < groups ? "（要求 " + std::to_string(groups) + " 组，公式不够）" : "") + "。\n");
      return 130;
    }
  } else if (auto file = args.Get("--output")) {
    // Writing what the run made listens for a Ctrl-C of its own, which stops
    // the save until the file is put in place, the old one as it was.
    ClearInterrupt();
    bool saved;
    {
      TerminalProgress progress(console, !quiet && console.ErrIsTerminal(), "保存中", TerminalProgress::Unit::Bytes);
      saved = WriteFormulaFile(Utf8Path(*file), table, encoding, 0, static_cast<size_t>(-1), progress);
    }
    if (!saved) {
      console.Err("已中止：没有写入 \"" + DisplayName(Utf8Path(*file)) + "\"，它保持原样。\n");
      return 130;
    }
  } else {
    RenderFormulaText(table, encoding, 0, table.size(), [&](std::string_view bytes) { console.OutBytes(bytes); });
    console.FlushOut();
  }
  if (stopped) {
    console.Err("已中止：写出了已生成的 " + std::to_string(table.size()) + " 条公式\n");
    return 130;
  }
  if (!quiet) console.Err("已生成 " + std::to_string(table.size()) + " 条公式\n");
  return 0;
}

}  // namespace hc::cli
