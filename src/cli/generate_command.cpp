// hengchuan-cli generate: a generation run written as a formula file, as
// group files or to standard output.
#include <algorithm>
#include <memory>
#include <optional>

#include "base/translation.h"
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
  //: The folder or file (%1), the least the formulas take (%2, 12.5 MB) and the room on its disk (%3).
  if (bounds.least > *available)
    throw FileError(Fill(folder ? Tr("hc::cli", "无法写入文件夹 \"%1\"：至少需要 %2，磁盘只剩 %3。")
                                : Tr("hc::cli", "无法写入文件 \"%1\"：至少需要 %2，磁盘只剩 %3。"),
                         {DisplayName(target), MegabytesText(bounds.least), MegabytesText(*available)}));
  if (bounds.most > *available)
    console.Err(Fill(Tr("hc::cli", "警告：公式最长时共需 %1，磁盘只剩 %2；写不下时会在写入前拒绝保存。\n"),
                     {MegabytesText(bounds.most), MegabytesText(*available)}));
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
    const std::string reason = NotInEncodingText(*missing, encoding);
    if (auto file = args.Get("--output"))
      throw FileError(CannotWrite(Utf8Path(*file), reason).what() + NothingChanged());
    throw FileError(Fill(Tr("hc::cli", "无法写入标准输出：%1。"), {reason}) + NothingChanged());
  }
  if (!characters.notGbk().empty())
    //: The characters (%1, quoted) of the items that GBK lacks.
    console.Err(Fill(Tr("hc::cli",
                        "警告：参与项中的 %1 不在 GBK 中，只认 GBK 的程序（如简体中文 Windows 的记事本）显示不出；"
                        "要让它们能显示，请用 --encoding utf-8。\n"),
                     {QuotedCharacters(characters.notGbk())}));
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
  if (files.empty()) throw UsageError(Tr("hc::cli", "--exclude 后面需要至少一个公式文件。"));
  std::vector<std::filesystem::path> paths;
  for (const std::string& file : files) paths.push_back(Utf8Path(file));
  TerminalProgress notices(console, false);
  ExcludedFilesRead read = ReadExcludedFiles(paths, items, notices, {}, rule);
  for (const std::string& finding : read.findings) console.Err(finding + "\n");
  std::unique_ptr<ExcludedFormulas> excluded = std::move(read.formulas);
  if (!quiet)
    //: The files (%1), the lines used (%2), the distinct formulas in them (%3) and the lines skipped (%4).
    console.Err(Fill(Tr("hc::cli",
                        "排除 %1 个文件中的公式：用到 %2 行（%3 条不同的公式），跳过 %4 行"
                        "（不是公式，或用到不参与生成的项）。\n"),
                     {files.size(), excluded->Used(), excluded->Distinct(), excluded->Skipped()}));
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
  if (source != "clock" && source != "uniform") throw UsageError(Tr("hc::cli", "--random 只能是 clock 或 uniform。"));
  const bool uniform = source == "uniform";
  const FileEncoding encoding = EncodingOption(args, console);
  const bool toGroups = args.Has("--groups") || args.Has("--output-dir");
  if (toGroups && (!args.Has("--groups") || !args.Has("--output-dir")))
    throw UsageError(Tr("hc::cli", "--groups 和 --output-dir 需要一起使用。"));
  if (toGroups && args.Has("--output")) throw UsageError(Tr("hc::cli", "--output 不能和 --groups 一起使用。"));
  // Standard output is the way to discard the formulas, not NUL.
  if (auto file = args.Get("--output"))
    ReadOption("--output", [&] { CheckNameWindowsKeeps(Utf8Path(*file), NameOf::File); });
  if (auto folder = args.Get("--output-dir"))
    ReadOption("--output-dir", [&] { CheckNameWindowsKeeps(Utf8Path(*folder), NameOf::Folder); });
  const bool quiet = args.Has("--quiet");

  const std::vector<std::string> items = SelectItems(args, console);
  if (items.size() < kMinimumItems)
    throw InputError(Fill(Tr("hc::cli", "公式生成参与项只有 %1 个，至少需要 %2 个。"), {items.size(), kMinimumItems}));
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
  if (!uniform && !clockWarning.empty())
    //: Why the clock source will be slow (%1).
    console.Err(Fill(Tr("hc::cli", "警告：%1；--random uniform 不会。\n"), {clockWarning}));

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
      console.Err(Tr("hc::cli", "已中止：没有生成公式，没有写入分组文件。\n"));
      return 130;
    }
    // Writing what the run made listens for a Ctrl-C of its own.
    ClearInterrupt();
    if (!SaveGroupsUntilInterrupted(console, Utf8Path(*args.Get("--output-dir")), table, made, encoding,
                                    !quiet && console.ErrIsTerminal()))
      return 130;
    if (stopped) {
      console.Err(made < groups
                      //: The formulas made (%1), the groups written (%2) and the groups asked for (%3).
                      ? Fill(Tr("hc::cli", "已中止：写出了已生成的 %1 条公式，分成 %2 组（要求 %3 组，公式不够）。\n"),
                             {table.size(), made, groups})
                      : Fill(Tr("hc::cli", "已中止：写出了已生成的 %1 条公式，分成 %2 组。\n"), {table.size(), made}));
      return 130;
    }
  } else if (auto file = args.Get("--output")) {
    // Writing what the run made listens for a Ctrl-C of its own, which stops
    // the save until the file is put in place, the old one as it was.
    ClearInterrupt();
    bool saved;
    {
      TerminalProgress progress(console, !quiet && console.ErrIsTerminal(), Tr("hc::cli", "保存中"),
                                TerminalProgress::Unit::Bytes);
      saved = WriteFormulaFile(Utf8Path(*file), table, encoding, 0, static_cast<size_t>(-1), progress);
    }
    if (!saved) {
      console.Err(Fill(Tr("hc::cli", "已中止：没有写入 \"%1\"，它保持原样。\n"), {DisplayName(Utf8Path(*file))}));
      return 130;
    }
  } else {
    RenderFormulaText(table, encoding, 0, table.size(), [&](std::string_view bytes) { console.OutBytes(bytes); });
    console.FlushOut();
  }
  if (stopped) {
    console.Err(Fill(Tr("hc::cli", "已中止：写出了已生成的 %1 条公式\n"), {table.size()}));
    return 130;
  }
  if (!quiet) console.Err(Fill(Tr("hc::cli", "已生成 %1 条公式\n"), {table.size()}));
  return 0;
}

}  // namespace hc::cli
