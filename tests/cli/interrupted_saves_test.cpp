// Saves ended from outside as a hostile world ends them: hengchuan-cli is
// sent a signal right after the N-th rename, creation or finished write that
// inotify sees in the folder it saves to. Whatever the moment, every formula
// of the input is still in a named file, and the folder holds the old set,
// the new set, or a save that the next run (check) finishes.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include "base/utf8_path.h"
#include "cli_process.h"
#include "files/file_error.h"
#include "files/save_folder.h"
#include "platform/folders.h"
#include "sample_attributes.h"
#include "support/temp_dir.h"

namespace hc {
namespace {

namespace fs = std::filesystem;

using test::kSample;

#ifndef _WIN32

struct Ended {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string err;
  bool signalled = false;  // the signal was sent before the process ended by itself
};

enum class Step { Rename, Create, Write };

const char* StepName(Step s) { return s == Step::Rename ? "rename" : s == Step::Create ? "creation" : "write"; }

// Starts hengchuan-cli with `args` and, once `folder` has seen the `nth`
// event of `step` (inotify: IN_MOVED_TO, IN_CREATE, IN_CLOSE_WRITE), sends
// it `signal`. nth 0 runs it without a signal.
Ended RunCliSignalledAt(const std::vector<std::string>& args, const fs::path& folder, Step step, int nth, int signal) {
  test::TempDir dir;
  const fs::path errFile = dir / "err";
  const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  const uint32_t mask = step == Step::Rename ? IN_MOVED_TO : step == Step::Create ? IN_CREATE : IN_CLOSE_WRITE;
  if (watch < 0 || inotify_add_watch(watch, folder.c_str(), mask) < 0) {
    ADD_FAILURE() << "inotify: " << std::strerror(errno);
    return {};
  }
  const pid_t pid = test::StartCli(args, "/dev/null", errFile);
  Ended ended;
  int seen = 0, status = 0;
  for (bool waited = false; !waited;) {
    if (nth > 0 && !ended.signalled) {
      pollfd p{watch, POLLIN, 0};
      (void)poll(&p, 1, 5);
      alignas(inotify_event) char events[4096];
      for (ssize_t n; (n = read(watch, events, sizeof events)) > 0;)
        for (ssize_t at = 0; at < n;) {
          const auto* e = reinterpret_cast<const inotify_event*>(events + at);
          if (e->mask & mask) ++seen;
          at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
      if (seen >= nth) {
        ended.signalled = kill(pid, signal) == 0;
      }
    }
    const pid_t done = waitpid(pid, &status, nth > 0 && !ended.signalled ? WNOHANG : 0);
    waited = done == pid;
  }
  close(watch);
  ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  ended.err = test::ReadBytes(errFile);
  return ended;
}

Ended RunToEnd(const std::vector<std::string>& args) {
  return RunCliSignalledAt(args, fs::temp_directory_path(), Step::Write, 0, 0);
}

// Every file in `folder` by name, with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(folder)) files[PathText(e.path().filename())] = test::ReadBytes(e.path());
  return files;
}

// The lines of `bytes` (CR LF after each).
std::multiset<std::string> LineSet(const std::string& bytes) {
  std::multiset<std::string> lines;
  for (size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.insert(bytes.substr(at, end - at));
  return lines;
}

// The group files 组1.txt … 组K.txt of a set, by name.
std::map<std::string, std::string> Groups(const std::map<std::string, std::string>& files) {
  std::map<std::string, std::string> groups;
  for (const auto& [name, bytes] : files)
    if (name.starts_with("组")) groups[name] = bytes;
  return groups;
}

// A seeded run of `count` formulas written `where` (--output FILE, or
// --groups K --output-dir DIR): the same formulas each time.
std::vector<std::string> Generate(int count, int seed, const std::vector<std::string>& where) {
  std::vector<std::string> args{"generate", "--attributes",        kSample,  "--select-all",
                                "--count",  std::to_string(count), "--seed", std::to_string(seed),
                                "--quiet"};
  args.insert(args.end(), where.begin(), where.end());
  return args;
}

struct Row {
  const char* command;  // "split" into its own folder, "groups" over an older set, "file" over an older file
  int signal;
  Step step;
  int nth;
};

// The table: each kind of save, each signal, at the moments that matter:
// after the first and a later rename (groups partly in place), after a
// creation and a finished write (groups being prepared).
TEST(InterruptedSaves, EveryFormulaSurvivesASignalAtAnyStep) {
  const Row rows[] = {
      {"split", SIGKILL, Step::Rename, 1},  {"split", SIGKILL, Step::Rename, 3},  {"split", SIGKILL, Step::Create, 2},
      {"split", SIGKILL, Step::Write, 2},   {"split", SIGTERM, Step::Rename, 1},  {"split", SIGHUP, Step::Rename, 2},
      {"split", SIGINT, Step::Rename, 1},   {"split", SIGTERM, Step::Create, 1},  {"split", SIGHUP, Step::Write, 3},
      {"groups", SIGKILL, Step::Rename, 2}, {"groups", SIGKILL, Step::Rename, 5}, {"groups", SIGTERM, Step::Rename, 3},
      {"groups", SIGHUP, Step::Rename, 4},  {"groups", SIGKILL, Step::Create, 4}, {"groups", SIGTERM, Step::Write, 2},
      {"groups", SIGINT, Step::Rename, 2},  {"file", SIGKILL, Step::Rename, 1},   {"file", SIGKILL, Step::Create, 1},
      {"file", SIGTERM, Step::Write, 1},    {"file", SIGHUP, Step::Create, 1},
  };
  test::TempDir dir;
  // The old and new sets, made once: a group save of 6 over an older 6, and
  // a split of 组1 (20,000 formulas) into 组1 … 组4 of its own folder.
  const fs::path reference = dir / "reference";
  fs::create_directories(reference / "input");
  ASSERT_EQ(RunToEnd(Generate(10000, 1, {"--groups", "6", "--output-dir", PathText(reference / "old")})).status, 0);
  ASSERT_EQ(RunToEnd(Generate(10000, 2, {"--groups", "6", "--output-dir", PathText(reference / "new")})).status, 0);
  ASSERT_EQ(RunToEnd(Generate(10000, 2, {"--output", PathText(reference / "whole.txt")})).status, 0);
  ASSERT_EQ(RunToEnd(Generate(20000, 3, {"--output", PathText(reference / "input" / "组1.txt")})).status, 0);
  for (int k = 2; k <= 4; ++k)
    test::WriteBytes(reference / "input" / ("组" + std::to_string(k) + ".txt"), "旧" + std::to_string(k) + "+1\r\n");
  fs::copy(reference / "input", reference / "split");
  ASSERT_EQ(RunToEnd({"split", PathText(reference / "split" / "组1.txt"), "--groups", "4", "--output-dir",
                      PathText(reference / "split")})
                .status,
            0);
  const auto oldGroups = Contents(reference / "old"), newGroups = Contents(reference / "new");
  const auto input = Contents(reference / "input"), split = Contents(reference / "split");
  const std::multiset<std::string> inputFormulas = LineSet(input.at("组1.txt"));

  int round = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.command) + ", signal " + std::to_string(row.signal) + " after " + StepName(row.step) +
                 " " + std::to_string(row.nth));
    const fs::path folder = dir / ("round" + std::to_string(++round));
    std::vector<std::string> args;
    std::map<std::string, std::string> before, after;
    const std::string command = row.command;
    if (command == "split") {
      fs::copy(reference / "input", folder);
      args = {"split", PathText(folder / "组1.txt"), "--groups", "4", "--output-dir", PathText(folder)};
      before = input, after = split;
    } else if (command == "groups") {
      fs::copy(reference / "old", folder);
      args = Generate(10000, 2, {"--groups", "6", "--output-dir", PathText(folder)});
      before = oldGroups, after = newGroups;
    } else {
      fs::create_directories(folder);
      fs::copy(reference / "old" / "组1.txt", folder / "组1.txt");
      args = Generate(10000, 2, {"--output", PathText(folder / "组1.txt")});
      before = {{"组1.txt", oldGroups.at("组1.txt")}};
      after = {{"组1.txt", test::ReadBytes(reference / "whole.txt")}};
    }
    const Ended ended = RunCliSignalledAt(args, folder, row.step, row.nth, row.signal);
    EXPECT_TRUE(ended.status == 0 || ended.status == 128 + row.signal || ended.status == 130)
        << ended.status << ": " << ended.err;

    // Right after the signal: every input formula is in a named file.
    if (command == "split") {
      std::multiset<std::string> held;
      for (const auto& [name, bytes] : Contents(folder))
        if (name != ".hengchuan-journal") held.merge(LineSet(bytes));
      EXPECT_TRUE(std::includes(held.begin(), held.end(), inputFormulas.begin(), inputFormulas.end()))
          << "formulas of the input are in no file";
    }
    // The next run finishes what was cut short and says so; then the group
    // files are the old set or the new one, whole.
    std::vector<std::string> check{"check"};
    for (const auto& [name, bytes] : Groups(Contents(folder))) check.push_back(PathText(folder / Utf8Path(name)));
    const Ended next = RunToEnd(check);
    const auto now = Groups(Contents(folder));
    EXPECT_TRUE(now == Groups(before) || now == Groups(after))
        << "neither the old set nor the new; check said: " << next.err;
    const bool finished = next.err.find("现已补完") != std::string::npos;
    if (finished) {
      EXPECT_EQ(now, Groups(after)) << next.err;
    }
    // What a kill left before the journal (temporary files) goes with the
    // next save, which leaves nothing of ours behind.
    const auto left = Contents(folder);
    if (std::any_of(left.begin(), left.end(), [](const auto& f) { return f.first.starts_with(".hengchuan"); })) {
      const Ended save = RunToEnd(args);
      ASSERT_EQ(save.status, 0) << save.err;
      EXPECT_NE(save.err.find("已删除以前被中断的保存留下的"), std::string::npos) << save.err;
      for (const auto& [name, bytes] : Contents(folder)) EXPECT_FALSE(name.starts_with(".hengchuan")) << name;
    }
    RecordProperty("row" + std::to_string(round), std::string(ended.signalled ? "signalled" : "ended first") +
                                                      (finished ? ", finished by the next run" : ""));
  }
}

// Two windows and a script: a second save into a folder waits while another
// holds it, says so, and changes nothing until then; saves started together
// never mix their groups.
TEST(InterruptedSaves, ASecondSaveWaitsAndNeverMixes) {
  test::TempDir dir;
  const fs::path folder = dir / "组";
  for (int seed : {1, 2}) {
    const fs::path made = dir / ("set" + std::to_string(seed));
    ASSERT_EQ(RunToEnd(Generate(10000, seed, {"--groups", "8", "--output-dir", PathText(made)})).status, 0);
  }
  const auto first = Contents(dir / "set1"), second = Contents(dir / "set2");
  fs::copy(dir / "set1", folder);
  Ended waited;
  {
    std::optional<platform::FolderLock> other(std::in_place, folder);  // another save, holding the folder
    ASSERT_TRUE(other->TryLock());
    std::thread save([&] {
      waited = RunToEnd(Generate(10000, 2, {"--groups", "8", "--output-dir", PathText(folder)}));
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_EQ(Contents(folder), first) << "written while another save held the folder";
    other.reset();
    save.join();
  }
  EXPECT_EQ(waited.status, 0) << waited.err;
  EXPECT_NE(waited.err.find("另一个保存正在写这个文件夹，等待…"), std::string::npos) << waited.err;
  EXPECT_EQ(Contents(folder), second);

  for (int round = 0; round < 4; ++round) {
    Ended a, b;
    std::thread one([&] { a = RunToEnd(Generate(10000, 1, {"--groups", "8", "--output-dir", PathText(folder)})); });
    std::thread two([&] { b = RunToEnd(Generate(10000, 2, {"--groups", "8", "--output-dir", PathText(folder)})); });
    one.join();
    two.join();
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(b.status, 0) << b.err;
    const auto now = Contents(folder);
    EXPECT_TRUE(now == first || now == second) << "round " << round << ": the groups of two saves mixed";
  }
}

// Ctrl-C while `generate --output` writes over an older file (after the run,
// once the temporary file exists): the save stops before the file is put in
// place, says so and exits 130; the old file is as it was and nothing of
// the save is left beside it.
TEST(InterruptedSaves, CtrlCStopsASaveUntilTheFileIsInPlace) {
  test::TempDir dir;
  const fs::path file = dir / "f.txt";
  test::WriteBytes(file, "old\r\n");
  // A million formulas of all the sample's items: some 190 MB, long enough
  // to write for the signal to come first.
  const Ended ended =
      RunCliSignalledAt(Generate(1000000, 1, {"--output", PathText(file)}), dir.path(), Step::Create, 1, SIGINT);
  ASSERT_TRUE(ended.signalled);
  EXPECT_EQ(ended.status, 130) << ended.err;
  EXPECT_NE(ended.err.find("已中止：没有写入"), std::string::npos) << ended.err;
  EXPECT_EQ(Contents(dir.path()), (std::map<std::string, std::string>{{"f.txt", "old\r\n"}}));
}

// A save to a FIFO waits in its open for a reader, as a plain overwrite
// does; Ctrl-C there stops it as it stops any save, and says so: a save to
// the FIFO itself, and a group save whose 组1.txt is one.
TEST(InterruptedSaves, CtrlCStopsASaveWaitingForAPipesReader) {
  test::TempDir dir;
  const fs::path pipe = dir / "pipe", groups = dir / "groups", input = dir / "in.txt";
  fs::create_directory(groups);
  test::WriteBytes(input, "a+1\r\nb+2\r\n");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((groups / Utf8Path("组1.txt")).c_str(), 0600), 0);
  const struct {
    std::vector<std::string> args;
    std::string said;
  } cases[] = {
      {Generate(10, 1, {"--output", PathText(pipe)}), "已中止：没有写入 \"" + DisplayName(pipe) + "\"，它保持原样。"},
      {{"split", PathText(input), "--groups", "2", "--output-dir", PathText(groups)}, "已中止：没有改动任何文件。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const fs::path errFile = dir / "err";
    const pid_t pid = test::StartCli(c.args, "/dev/null", errFile);
    // Waiting for a reader: the kernel names the wait (wchan). A second
    // Ctrl-C in case the first came before generate's run was over (it
    // stops the run, and the save that follows waits again).
    int status = 0, sent = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (waitpid(pid, &status, WNOHANG) != pid) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "still waiting after " << sent << " SIGINT";
      }
      if (test::ReadBytes("/proc/" + std::to_string(pid) + "/wchan") == "wait_for_partner" && sent < 2 &&
          kill(pid, SIGINT) == 0)
        ++sent;
      std::this_thread::sleep_for(std::chrono::milliseconds(sent ? 200 : 5));
    }
    ASSERT_TRUE(WIFEXITED(status));
    const std::string err = test::ReadBytes(errFile);
    EXPECT_EQ(WEXITSTATUS(status), 130) << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
  }
  EXPECT_EQ(fs::directory_iterator(groups)->path().filename(), Utf8Path("组1.txt")) << "nothing beside the pipe";
}

#else

// Windows' side of the same promises is tried in process (files/save_folder_test.cpp:
// the journal finished by the next read, the lock between two saves).
TEST(InterruptedSaves, EveryFormulaSurvivesASignalAtAnyStep) {
  GTEST_SKIP() << "the harness watches the folder with inotify (Linux) and ends the CLI with POSIX signals; "
                  "Wine 8 cannot send console control events (GenerateConsoleCtrlEvent) to a process";
}

#endif

}  // namespace
}  // namespace hc
