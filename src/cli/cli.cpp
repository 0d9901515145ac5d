/*
 * Takes a command line from its words to an exit code. Main installs the translations, prepares
 * the streams and signal handling, and calls Run, which runs Dispatch inside ExitStatus. Dispatch
 * answers help and version itself; for anything else it finds the command in the Commands() table,
 * parses the remaining words against that command's options and runs it. Failures travel up as
 * exceptions, which ExitStatus turns into a message and a code.
 */
#include "cli/cli.h"

#include <algorithm>
#include <iostream>
#include <new>

#include "base/edition.h"
#include "base/qm_catalogue.h"
#include "base/translation.h"
#include "cli/commands.h"
#include "cli/terminal.h"
#include "elements/items.h"
#include "files/file_error.h"
#include "hc_version.h"
#include "platform/standard_streams.h"
#include "platform/system_error.h"

namespace hc::cli {

namespace {

// --help names what the system it runs on does, the attribute file (%1)
// and redirected text (%2), the default position names (%3) and the
// systems where Big5 is the default (%4), all filled in by Usage().
#ifdef _WIN32
constexpr const char* kDefaultAttributeFile = HC_TRANSLATE_NOOP("hc::cli", "程序旁的 mdata\\属性.ini");
// Fills a line of its own in kOptionHelp, where no line break follows %2, so the text brings its
// own indentation and must end with "\n".
constexpr const char* kRedirectedText =
    HC_TRANSLATE_NOOP("hc::cli",
                      "                      其他文字在控制台中照常显示，重定向到文件或管道时默认用\n"
                      "                      控制台的代码页（简体中文 Windows 为 GBK，繁体中文为 Big5），\n"
                      "                      行尾 CR LF\n");
// Stands directly before 时 in both places where kOptionHelp has %4, so it must stay a phrase
// without a full stop.
constexpr const char* kTraditional = HC_TRANSLATE_NOOP("hc::cli", "系统的代码页为 950（繁体中文 Windows）");
#else
// Goes inside a parenthesis in the middle of a line: the second line carries the indentation of
// the help column, and no line break ends it.
constexpr const char* kDefaultAttributeFile =
    HC_TRANSLATE_NOOP("hc::cli",
                      "程序旁的 mdata/属性.ini，没有时用\n"
                      "                      $XDG_DATA_HOME/hengchuan/mdata/属性.ini，见 docs/files.md");
constexpr const char* kRedirectedText =
    HC_TRANSLATE_NOOP("hc::cli", "                      其他文字在终端中照常显示，重定向到文件或管道时默认 UTF-8\n");
constexpr const char* kTraditional = HC_TRANSLATE_NOOP("hc::cli", "语言为繁体中文（zh_TW、zh_HK、zh_MO）");
#endif

// A pattern for Fill, so "%" followed by a digit from 1 to 4 is replaced wherever it stands; %4 is
// used twice. The numbers follow the order of the arguments in Usage, not the order in the text,
// and a translation may move them. The FILE column is aligned with spaces, which an edit has to
// keep.
constexpr const char* kOptionHelp = HC_TRANSLATE_NOOP(
    "hc::cli",
    "  hengchuan-cli --help\n"
    "  hengchuan-cli --version\n"
    "\n"
    "选项：\n"
    "  --attributes FILE   属性文件（默认：%1）\n"
    "  --positions TEXT    历史码位名，逗号分隔（默认：%3）\n"
    "  --select NAMES      选择这些属性（逗号分隔；参与项按文件中的顺序）\n"
    "  --select-all        选择全部属性\n"
    "  --select-size SPEC  按成员数选择属性：3,5（指定数目）、12-12（范围）或 10（至少）\n"
    "  --min N             最短公式长度（默认 10）\n"
    "  --max N             最长公式长度（默认 30）\n"
    "  --count N           生成条数（默认 1000）\n"
    "  --max-adjust N      调节数上限，调节数取 0 … N-1（默认 12）\n"
    "  --random SOURCE     随机源：clock（默认，每抽一项前按时钟重设种子）或 uniform（均匀的 std::mt19937_64）\n"
    "  --seed N            可重复的生成：同一种子和输入得到相同的结果（0 … 18446744073709551615）\n"
    "  --encoding E        输出编码：gb18030（兼容 GBK）、big5 或 utf-8。公式默认 gb18030，\n"
    "                      %4时默认 big5；\n"
    "%2"
    "  --input-encoding E  读入的属性文件和公式文件的编码：gb18030、big5 或 utf-8。默认看文件：\n"
    "                      有字节顺序标记的按标记，UTF-8 的按 UTF-8，其余按 gb18030，\n"
    "                      %4时按 big5\n"
    "  --output FILE       写到文件（写完整后才替换原文件）\n"
    "  --groups K          分成 K 组\n"
    "  --output-dir DIR    分组文件所在的文件夹\n"
    "  --quiet             不显示进度和摘要（generate、split）\n"
    "  --json              以 JSON 输出报告，供脚本使用\n"
    "  --all               check：列出全部发现（默认每种只列前 100 处，再给总数）\n"
    "  --exclude FILE...   不再生成这些公式文件中已有的公式（其后直到下一个选项的词都是文件名）\n"
    "  --                  选项到此为止，其后的词都是文件名（即使以 - 开头）\n"
    "\n"
    "选项的先后不限。以 - 开头的文件名写在 -- 之后（--exclude -- -x.txt、check -- -x.txt），\n"
    "或写成 ./-x.txt。\n"
    "\n"
    "数字（--min、--max、--count、--max-adjust、--groups、--seed）：可有前导空格和一个正负号，\n"
    "然后是十进制数字，或 $ 加十六进制数字（如 $1F 即 31）。\n"
    "\n"
    "退出码：0 成功，1 文件无法读写（check：有重复或零字节），2 输入或用法错误，130 被 Ctrl-C 中止。\n");

// Only the option help goes through Fill; a command's usage is translated and added as it is, so a
// "%1" in it would be shown literally. The translations are looked up at each call, so the
// translator has to be installed first.
std::string Usage() {
  std::string text = Tr("hc::cli", "衡川公式生成器 命令行版\n\n用法：\n");
  for (const Command& command : Commands()) text += Tr("hc::cli", command.usage);
  return text + Fill(Tr("hc::cli", kOptionHelp), {Tr("hc::cli", kDefaultAttributeFile), Tr("hc::cli", kRedirectedText),
                                                  DefaultPositions(), Tr("hc::cli", kTraditional)});
}

int Dispatch(const std::vector<std::string>& words, Console& console) {
  const std::string name = words.empty() ? "" : words[0];
  if (name == "--help" || name == "-h" || name == "help") {
    console.Out(Usage());
    console.FlushOut();
    return 0;
  }
  if (name == "--version" || name == "-V") {
    console.Out(std::string("hengchuan-cli ") + kVersion + "\n");
    console.FlushOut();
    return 0;
  }
  if (name.empty()) throw UsageError(Tr("hc::cli", "缺少命令（见 hengchuan-cli --help）。"));
  for (const Command& command : Commands()) {
    if (command.name != name) continue;
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    // "generate --help" is where a new user looks first; after "--",
    // --help and -h are file names.
    const auto options = rest.begin() + static_cast<ptrdiff_t>(EndOfOptions(rest));
    // The search stops at the end of the options and returns that position when it finds nothing.
    // It runs before ParseArgs, so "generate --nope --help" shows the help instead of complaining
    // about --nope. The nested call ends in the first branch of Dispatch and goes no deeper.
    if (std::find_if(rest.begin(), options, [](const std::string& w) { return w == "--help" || w == "-h"; }) != options)
      return Dispatch({"--help"}, console);
    const Args args = ParseArgs(rest, command.options);
    // Set before the command runs, because the command writes to this same console. Without
    // --encoding the console keeps the encoding it has.
    if (args.Has("--encoding")) console.SetTextEncoding(EncodingOption(args, console));
    return command.run(args, console);
  }
  throw UsageError(Fill(Tr("hc::cli", "未知命令：%1（见 hengchuan-cli --help）。"), {name}));
}

}  // namespace

int Run(const std::vector<std::string>& words, Console& console) {
  return ExitStatus([&] { return Dispatch(words, console); }, console);
}

// The first handler that matches wins, so the specific types have to stay above std::exception:
// std::bad_alloc is one too and would otherwise show the library's own wording. UsageError is an
// InputError, so a mistyped option and a value that does not convert both give 2. A code the
// command returns itself passes through unchanged.
int ExitStatus(const std::function<int()>& command, Console& console) {
  try {
    return command();
  } catch (const InputError& e) {
    console.Err(std::string(e.what()) + "\n");
    return 2;
  } catch (const FileError& e) {
    console.Err(std::string(e.what()) + "\n");
    return 1;
  } catch (const std::bad_alloc&) {
    console.Err(Tr("hc::cli", "内存不足\n"));
    return 1;
  } catch (const platform::SystemError& e) {
    // A system call that failed where no file command words it.
    //: The system's name of the call (%1, open, fsync), the path (%2) and the reason (%3).
    console.Err(Fill(Tr("hc::cli", "系统错误（%1 \"%2\"）：%3。\n"),
                     {e.operation(), DisplayName(e.path()), SystemReason(e.code().value())}));
    return 1;
  } catch (const std::exception& e) {
    console.Err(std::string(e.what()) + "\n");
    return 1;
  } catch (...) {
    // Whatever is thrown here need not be a std::exception, so there is no text to ask for.
    // Without this handler it would leave the function, and no exit code would be returned.
    console.Err(Tr("hc::cli", "内部错误：未知的异常。\n"));
    return 1;
  }
}

int Main(int argc, char** argv) {
  // Has to come before any input or output on the standard streams. From here on, C++ streams and
  // C stdio no longer share their order, so mixing them on one stream can swap texts.
  std::ios::sync_with_stdio(false);
  // The texts in the user's edition, from the catalogue beside the program;
  // Simplified, as written, where there is none.
  static const std::optional<QmCatalogue> catalogue = ReadQmCatalogue(CatalogueFile(SystemEdition()));
  // Tr keeps only the pointer, so the catalogue is static and stays alive after Main returns. This
  // precedes Run, so that the help, the messages and the errors it shows are all looked up in the
  // catalogue.
  if (catalogue) InstallTranslator(&*catalogue);
  StdConsole console;
  platform::PrepareStandardStreams();
  RemoveTemporaryFileOnSignals();
  return Run(platform::Arguments(argc, argv), console);
}

}  // namespace hc::cli
