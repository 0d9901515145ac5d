// hengchuan-cli as other tools use it: a separate process, its output bytes
// and its exit status.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "base/text_codec.h"
#include "base/utf8_path.h"
#include "captured_console.h"
#include "cli_process.h"
#include "files/file_error.h"
#include "files/read_formula_file.h"
#include "hc_version.h"
#include "platform/standard_streams.h"
#include "sample_attributes.h"
#include "support/formula_texts.h"
#include "support/temp_dir.h"

namespace hc {
namespace {

struct Result {
  int status = -1;
  std::string out;       // the bytes: Text(out) where it is text
  std::string err;       // as text (UTF-8, LF)
  std::string errBytes;  // as written
};

// Text the program wrote to a file, as the commands gave it: on Windows it
// is written in the console's code page with CR LF (936 in the tests' Wine
// prefix, as on Chinese Windows; 950 where the prefix is Traditional); on
// Linux as it is.
std::string Text(const std::string& redirected) {
#ifdef _WIN32
  const unsigned codePage = platform::RedirectedCodePage();
  std::string text;
  AppendDecoded(redirected,
                codePage == 936   ? SourceEncoding::Gb18030
                : codePage == 950 ? SourceEncoding::Big5
                                  : SourceEncoding::Utf8,
                text);
  for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
#else
  return redirected;
#endif
}

#ifdef _WIN32
// One argument as CommandLineToArgvW reads it back.
std::wstring Quoted(const std::wstring& arg) {
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

// Runs the tool with `args`. (Sending Ctrl-C to it is not done on Windows:
// those tests are skipped there; the user's language is the Wine prefix's.)
Result RunCli(const std::vector<std::string>& args, std::chrono::milliseconds = {}, const char* = nullptr) {
  test::TempDir dir;
  const auto outFile = dir / "out", errFile = dir / "err";
  std::filesystem::path program = HC_CLI_PATH;
  if (program.string().rfind("/", 0) == 0) program = "Z:" + program.string();  // cross-built: Wine's drive for "/"
  std::wstring line = Quoted(program.wstring());
  for (const std::string& a : args) line += L" " + Quoted(Utf8Path(a).wstring());
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  auto open = [&](const std::filesystem::path& file) {
    return CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
  };
  const HANDLE out = open(outFile), err = open(errFile);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  Result r;
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    r.status = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(out);
  CloseHandle(err);
  r.out = test::ReadBytes(outFile);
  r.errBytes = test::ReadBytes(errFile);
  r.err = Text(r.errBytes);
  return r;
}
#else
// Runs the tool with `args`, for a user whose language is `lang` (Simplified
// Chinese unless given); `interruptAfter` sends Ctrl-C's signal after that
// long.
Result RunCli(const std::vector<std::string>& args, std::chrono::milliseconds interruptAfter = {},
              const char* lang = nullptr) {
  test::TempDir dir;
  const auto outFile = dir / "out", errFile = dir / "err";
  const pid_t pid = lang ? test::StartCli(args, outFile, errFile, lang) : test::StartCli(args, outFile, errFile);
  if (interruptAfter.count() > 0) {
    std::this_thread::sleep_for(interruptAfter);
    kill(pid, SIGINT);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  Result r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = test::ReadBytes(outFile);
  r.errBytes = test::ReadBytes(errFile);
  r.err = Text(r.errBytes);
  return r;
}
#endif

size_t Lines(const std::string& s, const char* end = "\n") {
  size_t n = 0;
  for (size_t p = s.find(end); p != std::string::npos; p = s.find(end, p + 1)) ++n;
  return n;
}

using test::kSample;

TEST(Cli, AttributesListsNameTabSizeInFileOrder) {
  Result r = RunCli({"attributes", "--attributes", kSample});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string text = Text(r.out);
  EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1), "生肖\t12\n地支\t12\n");
  EXPECT_EQ(Lines(text), 20u);

  Result missing = RunCli({"attributes", "--attributes", "/nonexistent/属性.ini"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err,
            "属性文件 \"" + DisplayName(Utf8Path("/nonexistent/属性.ini")) + "\" 不存在。\n");  // "\" on Windows
}

TEST(Cli, AttributesOfAnAwkwardFile) {
  test::TempDir dir;
  std::string text = "\xEF\xBB\xBF; made by hand\n\n";
  for (int i = 0; i < 5000; ++i) text += "[属性" + std::to_string(i) + "]\n; note\nA=1\n\nB\n";
  test::WriteBytes(dir / "a.ini", text);
  Result r = RunCli({"attributes", "--attributes", PathText(dir / "a.ini")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(r.out), 5000u);
  EXPECT_EQ(Text(r.out).substr(0, 10), "属性0\t2\n");
}

// What `type a.txt` shows after `hengchuan-cli attributes > a.txt`: on
// Chinese Windows GBK with CR LF, the error's line too; on Linux UTF-8 with
// LF. --encoding chooses the encoding, the line ends staying the system's.
TEST(Cli, RedirectedTextIsWhatTheSystemsReadersExpect) {
  const std::vector<std::string> attributes{"attributes", "--attributes", kSample};
  std::vector<std::string> utf8 = attributes, gb18030 = attributes;
  utf8.insert(utf8.end(), {"--encoding", "utf-8"});
  gb18030.insert(gb18030.end(), {"--encoding", "gb18030"});
  const std::string first = "生肖\t12\n地支\t12\n";
  const std::string firstGbk = "\xC9\xFA\xD0\xA4\t12\n\xB5\xD8\xD6\xA7\t12\n";
#ifdef _WIN32
  if (platform::RedirectedCodePage() != 936) GTEST_SKIP() << "the bytes expected are Chinese Windows' (code page 936)";
  auto crlf = [](std::string text) {
    for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) text.insert(at, "\r");
    return text;
  };
  const std::string byDefault = crlf(firstGbk), asUtf8 = crlf(first), asGb18030 = crlf(firstGbk);
  const std::string error =
      "\xCE\xB4\xD6\xAA\xC3\xFC\xC1\xEE\xA3\xBA\xCB\xB5\xC3\xF7\xA3\xA8\xBC\xFB hengchuan-cli "
      "--help\xA3\xA9\xA1\xA3\r\n";
#else
  const std::string byDefault = first, asUtf8 = first, asGb18030 = firstGbk;
  const std::string error = "未知命令：说明（见 hengchuan-cli --help）。\n";
#endif
  for (const auto& [words, expected] :
       {std::pair{attributes, byDefault}, std::pair{utf8, asUtf8}, std::pair{gb18030, asGb18030}}) {
    const Result r = RunCli(words);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, expected.size()), expected) << words.back();
  }
  const Result unknown = RunCli({"说明"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.errBytes, error);
}

TEST(Cli, ItemsFollowTheFileOrder) {
  Result named = RunCli({"items", "--attributes", kSample, "--select", "地支,生肖"});
  ASSERT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(Lines(named.out), 14u);
  const std::string text = Text(named.out);
  EXPECT_EQ(text.substr(0, text.find('\n')), "平一生肖");
  EXPECT_NE(text.find("特码生肖\n平一地支\n"), std::string::npos);
  Result bySize = RunCli({"items", "--attributes", kSample, "--select-size", "12-12"});
  EXPECT_EQ(bySize.out, named.out);
  Result positions = RunCli({"items", "--attributes", kSample, "--positions", "甲,乙,", "--select", "波色"});
  EXPECT_EQ(Text(positions.out), "甲波色\n乙波色\n");
  Result all = RunCli({"items", "--attributes", kSample, "--select-all"});
  EXPECT_EQ(Lines(all.out), 140u);
}

// Every refusal with its message is a row of the table in docs/cli.md (the
// BadInput test runs it in process). Here the separate program: a command
// line with no command at all, on its real standard error.
TEST(Cli, NoCommandIsOneLineWithStatusTwo) {
  Result r = RunCli({});
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(Lines(r.err), 1u) << r.err;
  EXPECT_EQ(r.out, "");
}

// The separate program prints and writes what the same command line gives in
// process, where the rest of the tests look at it (run_in_process_test.cpp,
// which also walks the registry of commands for --help).
TEST(Cli, TheProgramWritesWhatTheInProcessRunWrites) {
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"--help"},
                                             {"generate", "--attributes", kSample, "--select-size", "12-12", "--count",
                                              "200", "--seed", "42", "--quiet"}}) {
    const Result program = RunCli(words);
    const cli::Outcome inProcess = cli::RunCommand(words);
    EXPECT_EQ(program.status, inProcess.status) << words[0];
    // --help is text; generate writes formula bytes as they are.
    EXPECT_EQ(words[0] == "--help" ? Text(program.out) : program.out, inProcess.out) << words[0];
    EXPECT_EQ(program.err, inProcess.err) << words[0];
  }
}

TEST(Cli, UnreachableCountIsRefusedNamingTheLimit) {
  Result r = RunCli({"generate", "--attributes", kSample, "--select-size", "12-12", "--min", "1", "--max", "1",
                     "--count", "15", "--seed", "1"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("14"), std::string::npos) << r.err;
  Result all = RunCli({"generate", "--attributes", kSample, "--select-size", "12-12", "--min", "1", "--max", "1",
                       "--count", "14", "--seed", "1", "--encoding", "utf-8", "--quiet"});
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(Lines(all.out, "\r\n"), 14u);
}

TEST(Cli, SeededRunsAreRepeatableAndWrittenAsFormulaFiles) {
  const std::vector<std::string> base{"generate", "--attributes", kSample, "--select-size",
                                      "12-12",    "--count",      "500",   "--quiet"};
  auto with = [&](std::vector<std::string> extra) {
    auto args = base;
    args.insert(args.end(), extra.begin(), extra.end());
    return RunCli(args);
  };
  Result a = with({"--seed", "42"}), b = with({"--seed", "42"}), c = with({"--seed", "18446744073709551615"});
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.out, c.out);
  EXPECT_EQ(a.err, "");
  ASSERT_EQ(Lines(a.out, "\r\n"), 500u);
  EXPECT_EQ(a.out.substr(a.out.size() - 2), "\r\n");
  const auto lines = test::FormulaTexts(a.out);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.rfind("平", 0) == 0 || line.rfind("特码", 0) == 0, true) << line;
    const std::string adjust = line.substr(line.rfind('+') + 1);
    EXPECT_LT(std::stoi(adjust), 12) << line;
  }

  test::TempDir dir;
  Result toFile = with({"--seed", "42", "--output", PathText(dir / "out.txt")});
  ASSERT_EQ(toFile.status, 0) << toFile.err;
  EXPECT_EQ(test::ReadBytes(dir / "out.txt"), a.out);
  Result utf8 = with({"--seed", "42", "--encoding", "utf-8"});
  EXPECT_EQ(utf8.out, EncodeFileText(DecodeFileText(a.out), FileEncoding::Utf8));

  Result groups = with({"--seed", "42", "--groups", "3", "--output-dir", PathText(dir.path())});
  ASSERT_EQ(groups.status, 0) << groups.err;
  EXPECT_EQ(test::ReadBytes(dir / "组1.txt") + test::ReadBytes(dir / "组2.txt") + test::ReadBytes(dir / "组3.txt"),
            a.out);
  EXPECT_EQ(Lines(test::ReadBytes(dir / "组1.txt"), "\r\n"), 167u);
}

TEST(Cli, SplitWritesExactlyTheGroupsAsked) {
  test::TempDir dir;
  std::string text;
  for (int i = 1; i <= 10; ++i) text += "平一生肖+" + std::to_string(i) + "\r\n";
  test::WriteBytes(dir / "list.dat", EncodeFileText(text, FileEncoding::Gb18030));
  Result r = RunCli({"split", PathText(dir / "list.dat"), "--groups", "4", "--output-dir", PathText(dir.path())});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(test::ReadBytes(dir / "组1.txt"), "\r\n"), 3u);
  EXPECT_EQ(Lines(test::ReadBytes(dir / "组4.txt"), "\r\n"), 2u);
  EXPECT_FALSE(std::filesystem::exists(dir / "组5.txt"));

  for (const char* bad : {"0", "11", "x", "-2"}) {
    test::TempDir empty;
    Result refused =
        RunCli({"split", PathText(dir / "list.dat"), "--groups", bad, "--output-dir", PathText(empty.path())});
    EXPECT_EQ(refused.status, 2) << bad;
    EXPECT_TRUE(std::filesystem::is_empty(empty.path())) << bad;
  }
  Result missing = RunCli({"split", PathText(dir / "none.txt"), "--groups", "2", "--output-dir", PathText(dir.path())});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("none.txt"), std::string::npos);
  // A folder that is not there yet is made; one that cannot be is named.
  Result made =
      RunCli({"split", PathText(dir / "list.dat"), "--groups", "2", "--output-dir", PathText(dir / "new/deeper")});
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(std::filesystem::exists(dir / "new" / "deeper" / Utf8Path("组2.txt")));
  Result unwritable =
      RunCli({"split", PathText(dir / "list.dat"), "--groups", "2", "--output-dir", PathText(dir / "list.dat/sub")});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.err.find("无法创建文件夹"), std::string::npos) << unwritable.err;
  EXPECT_NE(unwritable.err.find("sub"), std::string::npos) << unwritable.err;
}

// Group files of an earlier split left beside the new ones are named on
// standard error: used with the new groups they repeat formulas.
TEST(Cli, SplitNamesOldGroupFilesLeftInTheFolder) {
  test::TempDir dir;
  std::string text;
  for (int i = 1; i <= 9; ++i) text += "平一生肖+" + std::to_string(i) + "\r\n";
  test::WriteBytes(dir / "list.txt", text);
  std::filesystem::create_directory(dir / "out");
  Result first = RunCli({"split", PathText(dir / "list.txt"), "--groups", "5", "--output-dir", PathText(dir / "out")});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err.find("注意"), std::string::npos) << first.err;
  Result second = RunCli({"split", PathText(dir / "list.txt"), "--groups", "3", "--output-dir", PathText(dir / "out")});
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_NE(second.err.find("组4.txt、组5.txt"), std::string::npos) << second.err;
  EXPECT_EQ(second.err.find("组3.txt"), std::string::npos) << second.err;
}

// printf 'A\x80B+1\r\n\xff\xfe+2\r\n' > bad.txt; split bad.txt --groups 1: the
// group file holds the same bytes. And the program reads back its own UTF-8
// output (no byte-order mark) as UTF-8.
TEST(Cli, SplitKeepsEveryByteAndReadsUtf8Back) {
  test::TempDir dir;
  test::WriteBytes(dir / "bad.txt",
                   "A\x80"
                   "B+1\r\n\xFF\xFE+2\r\n");
  std::filesystem::create_directory(dir / "g");
  std::filesystem::create_directory(dir / "s");
  Result r = RunCli({"split", PathText(dir / "bad.txt"), "--groups", "1", "--output-dir", PathText(dir / "g")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(test::ReadBytes(dir / "g/组1.txt"),
            "A\x80"
            "B+1\r\n\xFF\xFE+2\r\n");

  const std::vector<std::string> generate{"generate", "--attributes", kSample, "--select-size", "12-12", "--count",
                                          "300",      "--seed",       "5",     "--quiet"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = generate;
    args.insert(args.end(), extra.begin(), extra.end());
    return RunCli(args);
  };
  ASSERT_EQ(with({"--encoding", "utf-8", "--output", PathText(dir / "u.txt")}).status, 0);
  ASSERT_EQ(with({"--output", PathText(dir / "gb.txt")}).status, 0);
  ASSERT_EQ(RunCli({"split", PathText(dir / "u.txt"), "--groups", "1", "--output-dir", PathText(dir / "s")}).status, 0);
  EXPECT_EQ(test::ReadBytes(dir / "s/组1.txt"), test::ReadBytes(dir / "gb.txt"));
}

// ln -s real/target.txt link.txt; mkfifo fifo; mknod -m 666 null c 1 3; then
// generate --output each: the link stays a link, the FIFO a FIFO (its reader
// gets the formulas), the device a device.
TEST(Cli, OutputKeepsWhatStandsAtThePath) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links, FIFOs and device nodes are POSIX's";
#else
  test::TempDir dir;
  std::filesystem::create_directory(dir / "real");
  test::WriteBytes(dir / "real/target.txt", "old\r\n");
  std::filesystem::create_symlink("real/target.txt", dir / "link.txt");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  const bool device = mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  const std::vector<std::string> generate{"generate", "--attributes", kSample, "--select-size", "12-12",   "--count",
                                          "100",      "--seed",       "5",     "--quiet",       "--output"};
  auto run = [&](const std::string& target) {
    std::vector<std::string> args = generate;
    args.push_back(PathText(dir / target));
    return RunCli(args);
  };
  ASSERT_EQ(run("link.txt").status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
  const std::string formulas = test::ReadBytes(dir / "real/target.txt");
  EXPECT_EQ(Lines(formulas, "\r\n"), 100u);

  std::string received;
  std::thread reader([&] { received = test::ReadBytes(dir / "fifo"); });
  ASSERT_EQ(run("fifo").status, 0);
  reader.join();
  EXPECT_EQ(received, formulas);
  EXPECT_EQ(std::filesystem::status(dir / "fifo").type(), std::filesystem::file_type::fifo);

  if (!device) GTEST_SKIP() << "mknod is not permitted here";
  ASSERT_EQ(run("null").status, 0);
  EXPECT_EQ(std::filesystem::status(dir / "null").type(), std::filesystem::file_type::character);
#endif
}

// Ctrl-C during split, while the groups are still being written, changes
// nothing in the folder: every old group file as it was, nothing else left.
TEST(Cli, CtrlCStopsSplitChangingNothing) {
#ifdef _WIN32
  GTEST_SKIP() << "Wine 8 cannot send Ctrl-C to a process (GenerateConsoleCtrlEvent)";
#else
  test::TempDir dir;
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "平一生肖+平二地支+" + std::to_string(i % 12) + "\r\n";
  test::WriteBytes(dir / "in.txt", EncodeFileText(text, FileEncoding::Gb18030));
  const auto out = dir / "g";
  std::filesystem::create_directory(out);
  const int groups = 5000;  // each file flushed to disk: far more than a moment's work
  for (int k = 1; k <= groups; ++k) test::WriteBytes(out / ("组" + std::to_string(k) + ".txt"), "old\r\n");
  Result r =
      RunCli({"split", PathText(dir / "in.txt"), "--groups", std::to_string(groups), "--output-dir", PathText(out)},
             std::chrono::milliseconds(400));
  ASSERT_EQ(r.status, 130) << r.err;
  EXPECT_NE(r.err.find("没有改动任何文件"), std::string::npos) << r.err;
  for (int k = 1; k <= groups; ++k)
    ASSERT_EQ(test::ReadBytes(out / ("组" + std::to_string(k) + ".txt")), "old\r\n") << k << ": " << r.err;
  size_t entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(out)) ++entries;
  EXPECT_EQ(entries, static_cast<size_t>(groups));
#endif
}

// mkdir -p 组/组3.txt; split 组/组1.txt --groups 4 --output-dir 组: the split
// fails before anything is put in place, so 组1.txt keeps all its formulas;
// once the obstacle is gone, the file splits into its own folder whole.
TEST(Cli, SplitIntoItsOwnFolderLosesNothing) {
  test::TempDir dir;
  const auto folder = dir / "组";
  std::filesystem::create_directories(folder / Utf8Path("组3.txt"));
  const auto input = folder / Utf8Path("组1.txt");
  ASSERT_EQ(RunCli({"generate", "--attributes", kSample, "--select-all", "--count", "1000", "--seed", "3", "--quiet",
                    "--output", PathText(input)})
                .status,
            0);
  const std::string original = test::ReadBytes(input);
  const std::vector<std::string> split{"split", PathText(input), "--groups", "4", "--output-dir", PathText(folder)};
  Result refused = RunCli(split);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("组3.txt"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("没有改动任何文件"), std::string::npos) << refused.err;
  EXPECT_EQ(test::ReadBytes(input), original);
  EXPECT_FALSE(std::filesystem::exists(folder / Utf8Path("组2.txt")));

  std::filesystem::remove(folder / Utf8Path("组3.txt"));
  Result r = RunCli(split);
  ASSERT_EQ(r.status, 0) << r.err;
  std::string joined;
  for (int k = 1; k <= 4; ++k) joined += test::ReadBytes(folder / Utf8Path("组" + std::to_string(k) + ".txt"));
  EXPECT_EQ(joined, original);
}

TEST(Cli, CtrlCStopsAndWritesTheConvertedFormulas) {
#ifdef _WIN32
  GTEST_SKIP() << "Wine 8 cannot send Ctrl-C to a process (GenerateConsoleCtrlEvent)";
#else
  test::TempDir dir;
  // Far more than can be drawn before the signal, yet few enough that the
  // disk's room for them (2.6 GB, looked at before the run) is there.
  Result r = RunCli({"generate", "--attributes", kSample, "--select-all", "--count", "10000000", "--min", "30",
                     "--output", PathText(dir / "part.txt")},
                    std::chrono::milliseconds(1500));
  ASSERT_EQ(r.status, 130) << r.err;
  const auto lines = test::Texts(ReadFormulaFile(dir / "part.txt"));
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(r.err.find(std::to_string(lines.size())), std::string::npos) << r.err;
  for (size_t i = 0; i < lines.size(); i += 97)
    EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), '+'), 30) << lines[i];
  EXPECT_NE(lines[0].find("平"), std::string::npos);
#endif
}

// On a Traditional Chinese system (Windows at code page 950 and a display
// language of zh-TW; on Linux a user whose language is zh_TW) a Big5
// attribute file as Notepad writes it reads as Big5; generate and split
// write Big5, and what a command prints to a file, its messages in Taiwan's
// wording among it, is what Notepad there reads; the files read back the
// same.
TEST(Cli, ATraditionalChineseSystemReadsAndWritesBig5) {
#ifdef _WIN32
  if (platform::RedirectedCodePage() != 950) {
    // cli_at_code_page_950 runs it there: a prefix that is not at 950 is a fault.
    const char* locale = std::getenv("HC_WINE_LOCALE");
    if (locale && std::string_view(locale).starts_with("zh_TW")) FAIL() << "Wine at " << platform::RedirectedCodePage();
    GTEST_SKIP() << "run at code page 950 (cli_at_code_page_950)";
  }
#endif
  const char* zhTW = "zh_TW.UTF-8";
  test::TempDir dir;
  const std::string ini = PathText(dir / "屬性.ini"), out = PathText(dir / "out.txt");
  test::WriteBytes(dir / "屬性.ini",
                   EncodeFileText("[測試特碼生肖]\r\n鼠=1\r\n牛=2\r\n虎=3\r\n龍=4\r\n[波色]\r\n紅波=1\r\n綠波=2\r\n",
                                  FileEncoding::Big5));
  const Result attributes = RunCli({"attributes", "--attributes", ini}, {}, zhTW);
  ASSERT_EQ(attributes.status, 0) << attributes.err;
  EXPECT_EQ(Text(attributes.out), "測試特碼生肖\t4\n波色\t2\n");
#ifdef _WIN32
  EXPECT_EQ(attributes.out, EncodeFileText("測試特碼生肖\t4\r\n波色\t2\r\n", FileEncoding::Big5));
#endif

  const std::vector<std::string> generate{
      "generate", "--attributes", ini, "--select-all", "--positions", "平一,平二,平三,平四,平五,特碼", "--count",
      "40",       "--seed",       "5", "--quiet"};
  std::vector<std::string> toFile = generate, asUtf8 = generate;
  toFile.insert(toFile.end(), {"--output", out});
  asUtf8.insert(asUtf8.end(), {"--encoding", "utf-8"});
  const Result made = RunCli(toFile, {}, zhTW), utf8 = RunCli(asUtf8, {}, zhTW);
  ASSERT_EQ(made.status, 0) << made.err;
  ASSERT_EQ(utf8.status, 0) << utf8.err;
  const std::string bytes = test::ReadBytes(dir / "out.txt");
  EXPECT_NE(utf8.out.find("特碼測試特碼生肖+"), std::string::npos);
  EXPECT_EQ(bytes, EncodeFileText(utf8.out, FileEncoding::Big5));
  EXPECT_EQ(DecodeFileText(bytes, NamedEncoding(FileEncoding::Big5)), utf8.out);

  const Result split =
      RunCli({"split", out, "--groups", "3", "--output-dir", PathText(dir / "組"), "--quiet"}, {}, zhTW);
  ASSERT_EQ(split.status, 0) << split.err;
  EXPECT_EQ(test::ReadBytes(dir / "組" / Utf8Path("组1.txt")) + test::ReadBytes(dir / "組" / Utf8Path("组2.txt")) +
                test::ReadBytes(dir / "組" / Utf8Path("组3.txt")),
            bytes);
  // The formulas of the Big5 file are those of the run's items.
  std::vector<std::string> excluding = generate;
  excluding.erase(excluding.end() - 1);  // not --quiet
  excluding.insert(excluding.end(), {"--exclude", out, "--encoding", "utf-8"});
  const Result again = RunCli(excluding, {}, zhTW);
  ASSERT_EQ(again.status, 0) << again.err;
  // (--encoding utf-8 is the encoding of its messages too.)
  EXPECT_NE(again.errBytes.find("排除 1 個檔案中的公式：用到 40 行（40 條不同的公式），跳過 0 行"), std::string::npos)
      << again.errBytes;

  const Result unknown = RunCli({"frobnicate"}, {}, zhTW);
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err, "未知命令：frobnicate（見 hengchuan-cli --help）。\n");
#ifdef _WIN32
  EXPECT_EQ(unknown.errBytes, EncodeFileText("未知命令：frobnicate（見 hengchuan-cli --help）。\r\n", FileEncoding::Big5));
#endif
}

TEST(Cli, VersionIsTheProjectsOnEverySystem) {
  Result r = RunCli({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(Text(r.out), std::string("hengchuan-cli ") + HC_VERSION + "\n");
}

}  // namespace
}  // namespace hc
