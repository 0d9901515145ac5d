#include "cli/cli.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "files/attribute_file.h"
#include "base/convert.h"
#include "elements/items.h"
#include "base/errors.h"
#include "engine/generation.h"
#include "engine/random.h"
#include "files/formula_file.h"
#include "files/group_save.h"
#include "files/text_codec.h"

namespace hc::cli {

namespace {

constexpr const char* kUsage =
    "衡川公式生成器 命令行版\n"
    "\n"
    "用法：\n"
    "  hengchuan-cli attributes [--attributes FILE]\n"
    "      列出属性：每行 属性名<TAB>成员数，按文件顺序。\n"
    "  hengchuan-cli items [--attributes FILE] [--positions TEXT]\n"
    "                      (--select NAMES | --select-all | --select-size SPEC)\n"
    "      列出公式生成参与项，每行一个。\n"
    "  hengchuan-cli generate [--attributes FILE] [--positions TEXT]\n"
    "                      (--select NAMES | --select-all | --select-size SPEC)\n"
    "                      [--min N] [--max N] [--count N] [--max-adjust N] [--seed N]\n"
    "                      [--encoding gb18030|utf-8]\n"
    "                      [--output FILE | --groups K --output-dir DIR] [--quiet]\n"
    "      生成互不重复的随机公式（默认写到标准输出）。Ctrl-C 中止并写出已生成的公式。\n"
    "  hengchuan-cli split FILE --groups K --output-dir DIR [--encoding gb18030|utf-8]\n"
    "      把公式文件分成 K 组，写成 组1.txt … 组K.txt。\n"
    "  hengchuan-cli --help\n"
    "\n"
    "选项：\n"
    "  --attributes FILE   属性文件（默认：程序旁的 mdata/属性.ini）\n"
    "  --positions TEXT    历史码位名，逗号分隔（默认：平一,平二,平三,平四,平五,平六,特码）\n"
    "  --select NAMES      选择这些属性（逗号分隔；参与项按文件中的顺序）\n"
    "  --select-all        选择全部属性\n"
    "  --select-size SPEC  按成员数选择属性：3,5（指定数目）、12-12（范围）或 10（至少）\n"
    "  --min N             最短公式长度（默认 10）\n"
    "  --max N             最长公式长度（默认 30）\n"
    "  --count N           生成条数（默认 1000）\n"
    "  --max-adjust N      调节数上限，调节数取 0 … N-1（默认 12）\n"
    "  --seed N            可重复的生成：同一种子和输入得到相同的结果（0 … 18446744073709551615）\n"
    "  --encoding E        输出文件编码：gb18030（默认，兼容 GBK）或 utf-8\n"
    "  --output FILE       写到文件（写完整后才替换原文件）\n"
    "  --groups K          分成 K 组\n"
    "  --output-dir DIR    分组文件所在的文件夹\n"
    "  --quiet             不显示进度和摘要\n"
    "\n"
    "退出码：0 成功，1 文件无法读写，2 输入或用法错误，130 被 Ctrl-C 中止。\n";

class UsageError : public InputError {
 public:
  using InputError::InputError;
};

// --name VALUE options and bare arguments, checked against what a command takes.
struct Args {
  std::map<std::string, std::string> values;
  std::map<std::string, bool> flags;
  std::vector<std::string> positional;

  bool Has(const std::string& name) const { return values.count(name) || flags.count(name); }
  std::optional<std::string> Get(const std::string& name) const {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
};

Args Parse(int argc, char** argv, int first, const std::vector<std::string>& valueOptions,
           const std::vector<std::string>& flagOptions) {
  auto isIn = [](const std::vector<std::string>& list, const std::string& s) {
    for (const auto& x : list)
      if (x == s) return true;
    return false;
  };
  Args args;
  for (int i = first; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--", 0) == 0 && a.size() > 2) {
      std::string name = a, value;
      bool inlineValue = false;
      if (auto eq = a.find('='); eq != std::string::npos) {
        name = a.substr(0, eq);
        value = a.substr(eq + 1);
        inlineValue = true;
      }
      if (isIn(flagOptions, name) && !inlineValue) {
        args.flags[name] = true;
      } else if (isIn(valueOptions, name)) {
        if (!inlineValue) {
          if (i + 1 >= argc) throw UsageError("选项 " + name + " 缺少取值");
          value = argv[++i];
        }
        if (args.values.count(name)) throw UsageError("选项 " + name + " 重复了");
        args.values[name] = value;
      } else {
        throw UsageError("未知选项：" + a + "（见 hengchuan-cli --help）");
      }
    } else {
      args.positional.push_back(a);
    }
  }
  return args;
}

std::filesystem::path AttributesOf(const Args& args) {
  if (auto f = args.Get("--attributes")) return std::filesystem::path(*f);
  return AttributeFilePath();
}

// The participating items, chosen as the window would: the attribute list of
// the file, a selection, then ComposeItems.
std::vector<std::string> SelectItems(const Args& args) {
  const int ways = args.Has("--select") + args.Has("--select-all") + args.Has("--select-size");
  if (ways != 1) throw UsageError("请用 --select、--select-all 或 --select-size 中的一个选择属性");
  const std::filesystem::path file = AttributesOf(args);
  const AttributeFile attributes = ReadAttributeFile(file);
  std::vector<bool> selected(attributes.names.size(), false);
  if (auto names = args.Get("--select")) {
    std::string list = *names;
    if (!list.empty() && list.back() == ',') list.pop_back();
    size_t start = 0;
    for (;;) {
      size_t comma = list.find(',', start);
      std::string name = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      bool found = false;
      for (size_t i = 0; i < attributes.names.size(); ++i)
        if (attributes.names[i] == name) selected[i] = found = true;
      if (!found) throw InputError("属性文件中没有属性“" + name + "”：" + file.string());
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  } else if (args.Has("--select-all")) {
    selected.assign(selected.size(), true);
  } else {
    SelectByAttributeSize(*args.Get("--select-size"), attributes.names, selected,
                          [&](std::string_view name) { return attributes.SizeOf(name); });
  }
  const std::string positions = args.Get("--positions").value_or(std::string(kDefaultPositions));
  return ComposeItems(positions, attributes.names, selected).value_or(std::vector<std::string>{});
}

void WriteStdout(std::string_view bytes) {
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
    throw FileError("无法写入标准输出");
}

void Finish() {
  if (std::fflush(stdout) != 0) throw FileError("无法写入标准输出");
}

int Attributes(int argc, char** argv) {
  Args args = Parse(argc, argv, 2, {"--attributes"}, {});
  if (!args.positional.empty()) throw UsageError("多余的参数：" + args.positional[0]);
  const AttributeFile attributes = ReadAttributeFile(AttributesOf(args));
  std::string out;
  for (size_t i = 0; i < attributes.names.size(); ++i)
    out += attributes.names[i] + "\t" + std::to_string(attributes.sizes[i]) + "\n";
  WriteStdout(out);
  Finish();
  return 0;
}

const std::vector<std::string> kSelectValues{"--attributes", "--positions", "--select", "--select-size"};

int Items(int argc, char** argv) {
  Args args = Parse(argc, argv, 2, kSelectValues, {"--select-all"});
  if (!args.positional.empty()) throw UsageError("多余的参数：" + args.positional[0]);
  std::string out;
  for (const std::string& item : SelectItems(args)) out += item + "\n";
  WriteStdout(out);
  Finish();
  return 0;
}

FileEncoding EncodingOf(const Args& args) {
  return ParseEncodingName(args.Get("--encoding").value_or("gb18030"));
}

int Split(int argc, char** argv) {
  Args args = Parse(argc, argv, 2, {"--groups", "--output-dir", "--encoding"}, {});
  if (args.positional.size() != 1) throw UsageError("split 需要一个公式文件（见 hengchuan-cli --help）");
  if (!args.Has("--groups") || !args.Has("--output-dir")) throw UsageError("split 需要 --groups K 和 --output-dir DIR");
  const FileEncoding encoding = EncodingOf(args);
  const FormulaTable table(ReadFormulaFile(args.positional[0]));
  const int32_t groups = ParseGroupCount(*args.Get("--groups"), table.size());
  SaveFormulaGroups(*args.Get("--output-dir"), table, groups, encoding);
  return 0;
}

// --- generate -------------------------------------------------------------

std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnInterrupt(int) { g_interrupted.store(true, std::memory_order_relaxed); }

// The run's window: a progress line on standard error when it is a terminal.
class TerminalWindow final : public RunWindow {
 public:
  TerminalWindow(int64_t count, bool show) : count_(count), show_(show) {}
  ~TerminalWindow() override {
    if (drawn_) std::fputs("\r\x1b[K", stderr);
  }
  void SetRowCount(int64_t) override {}
  void SetProgressPosition(int position) override { position_ = position; }
  void SetProgressMinimum(int) override {}
  void SetProgressMaximum(int) override {}
  void SetRunningCount(int64_t accepted) override { accepted_ = accepted; }
  void ProcessEvents() override {
    if (!show_ || (++calls_ & 0x3fff) != 0) return;
    auto now = std::chrono::steady_clock::now();
    if (now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    Draw();
  }
  void ClearStopRequest() override {}  // a Ctrl-C before the run still stops it
  bool StopRequested() override { return g_interrupted.load(std::memory_order_relaxed); }

 private:
  void Draw() {
    const int width = 30;
    const int filled = count_ > 0 ? static_cast<int>(accepted_ * width / count_) : width;
    std::string bar(static_cast<size_t>(filled), '#');
    bar.resize(width, '-');
    std::fprintf(stderr, "\r生成中 [%s] %lld/%lld", bar.c_str(), static_cast<long long>(accepted_),
                 static_cast<long long>(count_));
    std::fflush(stderr);
    drawn_ = true;
  }

  int64_t count_;
  bool show_;
  bool drawn_ = false;
  int position_ = 0;
  int64_t accepted_ = 0;
  uint32_t calls_ = 0;
  std::chrono::steady_clock::time_point last_{};
};

int32_t NumberOption(const Args& args, const std::string& name, int32_t fallback) {
  auto text = args.Get(name);
  return text ? StrToInt(*text) : fallback;
}

uint64_t SeedOption(const std::string& text) {
  uint64_t value = 0;
  bool ok = !text.empty() && text.size() <= 20;
  for (char c : text) {
    if (c < '0' || c > '9') {
      ok = false;
      break;
    }
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (value > (UINT64_MAX - digit) / 10) {
      ok = false;
      break;
    }
    value = value * 10 + digit;
  }
  if (!ok) throw InputError("'" + text + "' is not a valid integer value");
  return value;
}

int Generate(int argc, char** argv) {
  std::vector<std::string> values = kSelectValues;
  for (const char* o : {"--min", "--max", "--count", "--max-adjust", "--seed", "--encoding", "--output", "--groups",
                        "--output-dir"})
    values.push_back(o);
  Args args = Parse(argc, argv, 2, values, {"--select-all", "--quiet"});
  if (!args.positional.empty()) throw UsageError("多余的参数：" + args.positional[0]);

  TGenerationSettings settings;
  settings.MinLength = NumberOption(args, "--min", settings.MinLength);
  settings.MaxLength = NumberOption(args, "--max", settings.MaxLength);
  settings.Count = NumberOption(args, "--count", settings.Count);
  settings.MaxAdjust = NumberOption(args, "--max-adjust", settings.MaxAdjust);
  std::optional<uint64_t> seed;
  if (auto s = args.Get("--seed")) seed = SeedOption(*s);
  const FileEncoding encoding = EncodingOf(args);
  const bool toGroups = args.Has("--groups") || args.Has("--output-dir");
  if (toGroups && (!args.Has("--groups") || !args.Has("--output-dir")))
    throw UsageError("--groups 和 --output-dir 需要一起使用");
  if (toGroups && args.Has("--output")) throw UsageError("--output 不能和 --groups 一起使用");
  const bool quiet = args.Has("--quiet");

  const std::vector<std::string> items = SelectItems(args);
  if (items.size() < kMinimumItems)
    throw InputError("公式生成参与项只有 " + std::to_string(items.size()) + " 个，至少需要 " +
                     std::to_string(kMinimumItems) + " 个");
  ValidateSettings(settings, items.size());
  int32_t groups = 0;
  if (toGroups) groups = ParseGroupCount(*args.Get("--groups"), static_cast<size_t>(settings.Count));

  SystemClock systemClock;
  SplitMix64Clock seededClock(seed.value_or(0));
  RandomSource random;
  random.clock = seed ? static_cast<ReseedClock*>(&seededClock) : &systemClock;

  // Ctrl-C stops the run like the stop button; it stays caught until the
  // formulas are written, so a second one cannot cut the file short.
  struct InterruptGuard {
    struct sigaction previous {};
    InterruptGuard() {
      struct sigaction action {};
      action.sa_handler = OnInterrupt;
      sigemptyset(&action.sa_mask);
      sigaction(SIGINT, &action, &previous);
    }
    ~InterruptGuard() { sigaction(SIGINT, &previous, nullptr); }
  } interruptGuard;
  FormulaTable table;
  {
    TerminalWindow window(settings.Count, !quiet && isatty(STDERR_FILENO));
    GenerateFormulas(items, settings, window, random, table);
  }
  const bool stopped = g_interrupted.load();

  if (toGroups) {
    if (table.size() < static_cast<size_t>(groups))
      throw InputError("只生成了 " + std::to_string(table.size()) + " 条公式，不能分成 " + std::to_string(groups) + " 组");
    SaveFormulaGroups(*args.Get("--output-dir"), table, groups, encoding);
  } else if (auto file = args.Get("--output")) {
    WriteFormulaFile(*file, table, encoding);
  } else {
    RenderFormulaText(table, encoding, 0, table.size(), WriteStdout);
    Finish();
  }
  if (stopped) {
    std::fprintf(stderr, "已中止：写出了已生成的 %zu 条公式\n", table.size());
    return 130;
  }
  if (!quiet) std::fprintf(stderr, "已生成 %zu 条公式\n", table.size());
  return 0;
}

}  // namespace

int Main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command == "--help" || command == "-h" || command == "help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (command == "attributes") return Attributes(argc, argv);
    if (command == "items") return Items(argc, argv);
    if (command == "generate") return Generate(argc, argv);
    if (command == "split") return Split(argc, argv);
    if (command.empty()) throw UsageError("缺少命令（见 hengchuan-cli --help）");
    throw UsageError("未知命令：" + command + "（见 hengchuan-cli --help）");
  } catch (const InputError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  } catch (const FileError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "内存不足\n");
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}

}  // namespace hc::cli
