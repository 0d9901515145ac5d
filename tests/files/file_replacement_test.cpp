#include "files/file_replacement.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <random>
#include <thread>

#include "base/errors.h"
#include "base/utf8_path.h"
#include "files/file_error.h"
#include "support/temp_dir.h"
#ifndef _WIN32
#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/resource.h>
#include <sys/xattr.h>
#endif

namespace hc {
namespace {

namespace fs = std::filesystem;

void Save(const fs::path& target, std::string_view bytes) {
  FileReplacement out(target);
  out.Write(bytes);
  out.Commit();
}

using test::Entries;

#ifndef _WIN32
struct stat StatOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(lstat(p.c_str(), &st), 0) << p;
  return st;
}
#endif

TEST(FileReplacement, ReplacesARegularFileWholeAndLeavesNothingElse) {
  test::TempDir dir;
  test::WriteBytes(dir / "f.txt", "old content\r\n");
  FileReplacement out(dir / "f.txt");
  EXPECT_EQ(out.mode(), FileReplacement::Mode::Replace);
  out.Write("new ");
  EXPECT_EQ(test::ReadBytes(dir / "f.txt"), "old content\r\n");  // untouched until complete
  out.Write("content");
  out.Commit();
  EXPECT_EQ(test::ReadBytes(dir / "f.txt"), "new content");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"f.txt"});
  {
    FileReplacement dropped(dir / "f.txt");
    dropped.Write("never committed");
  }
  EXPECT_EQ(test::ReadBytes(dir / "f.txt"), "new content");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"f.txt"});
}

// The new content goes to the disk a piece at a time as it is written:
// what has reached it never runs more than two pieces behind what was
// written, and is all of it once prepared. (A piece of 4 KB here; saves use
// tens of megabytes.)
TEST(FileReplacement, TheContentReachesTheDiskAPieceAtATime) {
  test::TempDir dir;
  test::WriteBytes(dir / "f.txt", "old\r\n");
  for (bool named : {false, true}) {
    platform::ReplacementOptions options;
    options.namedTemporary = named;
    options.flushPieceBytes = 4096;
    platform::FileReplacement out(dir / "f.txt", options);
    const std::string line(1000, 'x');
    uint64_t written = 0, flushed = 0;
    for (int i = 0; i < 40; ++i) {
      out.Write(line);
      written += line.size();
      EXPECT_GE(out.Flushed(), flushed) << "never back";
      flushed = out.Flushed();
      EXPECT_LE(flushed, written);
      EXPECT_LT(written - flushed, 2 * options.flushPieceBytes) << written;
    }
    EXPECT_GT(flushed, 0u);
    out.Prepare();
    EXPECT_EQ(out.Flushed(), written);
    out.Place();
    EXPECT_EQ(fs::file_size(dir / "f.txt"), written);
  }
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"f.txt"});
}

// Where the file system has no unnamed files, the temporary file has a short
// name beside the target: it is gone after a commit, a drop, and a signal
// handler's RemovePendingTemporaryFile, and the old file's mode carries over.
TEST(FileReplacement, NamedTemporaryFileNeverStays) {
  test::TempDir dir;
  const std::string name = std::string(250, 'n') + ".txt";
  test::WriteBytes(dir / name, "old");
#ifndef _WIN32
  ASSERT_EQ(chmod((dir / name).c_str(), 0604), 0);
#endif
  {
    FileReplacement out(dir / name, FileReplacement::Temporary::Named);
    out.Write("new");
    const std::vector<std::string> during = Entries(dir.path());
    ASSERT_EQ(during.size(), 2u);  // the target and the temporary file, named for what it is
    EXPECT_TRUE(during[0].starts_with(".hengchuan-") && during[0].ends_with(".tmp") && during[0].size() == 21)
        << during[0];
    out.Commit();
  }
  EXPECT_EQ(test::ReadBytes(dir / name), "new");
#ifndef _WIN32
  EXPECT_EQ(StatOf(dir / name).st_mode & 07777, 0604u);
#endif
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{name});
  {
    FileReplacement dropped(dir / name, FileReplacement::Temporary::Named);
    dropped.Write("dropped");
  }
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{name});
  {
    FileReplacement interrupted(dir / name, FileReplacement::Temporary::Named);
    interrupted.Write("interrupted");
    RemovePendingTemporaryFile();  // what the SIGTERM handler does before the process ends
#ifndef _WIN32  // Windows removes a file that is still open when its last handle closes: at the process's end
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{name});
#endif
  }
  EXPECT_EQ(test::ReadBytes(dir / name), "new");
}

// ln -s real/target.txt link.txt: the save replaces real/target.txt and the
// link stays a link, through a chain of links too, and a dangling link makes
// the file it names.
TEST(FileReplacement, FollowsSymbolicLinks) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need a privilege on Windows, and are not followed there";
#else
  test::TempDir dir;
  fs::create_directory(dir / "real");
  test::WriteBytes(dir / "real/target.txt", "old");
  fs::create_symlink("real/target.txt", dir / "link.txt");
  fs::create_symlink("link.txt", dir / "chain.txt");
  fs::create_symlink(dir / "real/new.txt", dir / "dangling.txt");
  Save(dir / "link.txt", "one");
  EXPECT_EQ(test::ReadBytes(dir / "real/target.txt"), "one");
  Save(dir / "chain.txt", "two");
  EXPECT_EQ(test::ReadBytes(dir / "real/target.txt"), "two");
  Save(dir / "dangling.txt", "three");
  EXPECT_EQ(test::ReadBytes(dir / "real/new.txt"), "three");
  for (const char* link : {"link.txt", "chain.txt", "dangling.txt"}) EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
  EXPECT_EQ(Entries(dir / "real"), (std::vector<std::string>{"new.txt", "target.txt"}));
#endif
}

TEST(FileReplacement, KeepsPermissionBitsAndOwner) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX permission bits and owners";
#else
  test::TempDir dir;
  test::WriteBytes(dir / "f.txt", "old");
  ASSERT_EQ(chmod((dir / "f.txt").c_str(), 0640), 0);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown((dir / "f.txt").c_str(), 65534, 65534), 0);
  }
  Save(dir / "f.txt", "new");
  const struct stat st = StatOf(dir / "f.txt");
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
  }
  // A new file gets what a plain create gives.
  const mode_t mask = umask(022);
  Save(dir / "new.txt", "x");
  umask(mask);
  EXPECT_EQ(StatOf(dir / "new.txt").st_mode & 07777, 0644u);
#endif
}

// mkfifo fifo; a FIFO is written into, and stays a FIFO.
TEST(FileReplacement, WritesAFifoDirectly) {
#ifdef _WIN32
  GTEST_SKIP() << "FIFOs are POSIX's";
#else
  test::TempDir dir;
  const fs::path fifo = dir / "fifo.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = test::ReadBytes(fifo); });
  {
    FileReplacement out(fifo);
    EXPECT_EQ(out.mode(), FileReplacement::Mode::Direct);
    out.Write("through the pipe\r\n");
    out.Commit();
  }
  reader.join();
  EXPECT_EQ(received, "through the pipe\r\n");
  EXPECT_TRUE(S_ISFIFO(StatOf(fifo).st_mode));
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"fifo.txt"});
#endif
}

// /dev/stdout when standard output is a pipe: the link leads to "pipe:[…]",
// which is no path; the pipe itself is written.
TEST(FileReplacement, WritesAPipeReachedThroughProc) {
#ifdef _WIN32
  GTEST_SKIP() << "/proc is Linux's";
#else
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const fs::path path = "/proc/self/fd/" + std::to_string(ends[1]);
  {
    FileReplacement out(path);
    EXPECT_EQ(out.mode(), FileReplacement::Mode::Direct);
    out.Write("piped");
    out.Commit();
  }
  close(ends[1]);
  char buffer[16] = {};
  EXPECT_EQ(read(ends[0], buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "piped");
  close(ends[0]);
#endif
}

// mknod -m 666 null c 1 3: a device is written into and stays a device (run
// as root, saving to /dev/null used to replace it with a regular file).
TEST(FileReplacement, WritesADeviceDirectly) {
#ifdef _WIN32
  // NUL is Windows' /dev/null: written, and nothing appears in its place.
  FileReplacement out(fs::path(L"NUL"));
  EXPECT_EQ(out.mode(), FileReplacement::Mode::Direct);
  out.Write("gone");
  out.Commit();
#else
  test::TempDir dir;
  const fs::path null = dir / "null";
  if (mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "mknod is not permitted here: " << std::strerror(errno);
  Save(null, "gone");
  EXPECT_TRUE(S_ISCHR(StatOf(null).st_mode));
  EXPECT_EQ(StatOf(null).st_rdev, makedev(1, 3));
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"null"});
#endif
}

// A name within a few bytes of the 255-byte limit: the temporary file must
// not take the target's name plus a suffix.
TEST(FileReplacement, NameNearTheLengthLimit) {
  test::TempDir dir;
  const std::string name = std::string(247, 'n') + "组.txt";  // 254 bytes
  ASSERT_EQ(name.size(), 254u);
  test::WriteBytes(dir / name, "old");
  Save(dir / name, "new");
  EXPECT_EQ(test::ReadBytes(dir / name), "new");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{name});
}

// chmod a-w on the folder, a writable file in it, an ordinary user: the save
// writes the file in place. Root may create files anywhere, so the save runs
// in a child that has become nobody.
TEST(FileReplacement, WritableFileInAFolderThatIsNot) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX folder permissions, and fork";
#else
  test::TempDir dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  const fs::path folder = dir / "ro", file = folder / "f.txt";
  fs::create_directory(folder);
  test::WriteBytes(file, "old content that is longer");
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  } else {
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  }
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    if (access(folder.c_str(), W_OK) == 0) _exit(4);  // the folder must be closed to us
    try {
      FileReplacement out(file);
      out.Write("new");
      out.Commit();
      _exit(out.mode() == FileReplacement::Mode::InPlace ? 0 : 5);
    } catch (...) {
      _exit(6);
    }
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot become nobody here";
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(test::ReadBytes(file), "new");
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"f.txt"});
  chmod(folder.c_str(), 0755);
#endif
}

#ifndef _WIN32
// Runs `body` in a child process that has become nobody (uid 65534) when the
// test runs as root: the exit status of `body`, or -1 when the child cannot
// become nobody.
int AsOrdinaryUser(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid < 0) return -2;
  if (pid == 0) {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status)) return -3;
  return WEXITSTATUS(status) == 99 ? -1 : WEXITSTATUS(status);
}
#endif

// chmod 444 on a file of one's own: a plain overwrite is refused, so is the
// save, and nothing changes.
TEST(FileReplacement, ReadOnlyFileIsRefused) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX permission bits";
#else
  test::TempDir dir;
  const fs::path file = dir / "x.txt";
  test::WriteBytes(file, "old");
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  if (geteuid() == 0) {
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
  }
  const int status = AsOrdinaryUser([&] {
    try {
      Save(file, "new");
      return 1;
    } catch (const FileError& e) {
      return std::string(e.what()) == "文件 \"" + PathText(file) + "\" 是只读的。" ? 0 : 2;
    }
  });
  if (status == -1) GTEST_SKIP() << "cannot become nobody here";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::ReadBytes(file), "old");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"x.txt"});
#endif
}

// What FAT, exFAT, FUSE and network file systems refuse (changing owner or
// mode, renaming over a bind-mounted file or across devices): the save still
// works, in place where the new file would not get what the old one had, and
// never leaves the file more open than it was.
TEST(FileReplacement, RefusedCallsFallBackToWritingInPlace) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX calls";
#else
  struct Case {
    const char* what;
    platform::InjectedErrors errors;
  } cases[] = {
      {"fchown/fchmod EPERM", {.keepOwnerAndMode = EPERM}},
      {"fchown/fchmod ENOSYS", {.keepOwnerAndMode = ENOSYS}},
      {"fchown/fchmod EOPNOTSUPP", {.keepOwnerAndMode = EOPNOTSUPP}},
      {"rename EBUSY", {.rename = EBUSY}},
      {"rename EXDEV", {.rename = EXDEV}},
      {"rename EPERM", {.rename = EPERM}},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const fs::path file = dir / "f.txt";
    test::WriteBytes(file, "old content, longer than the new");
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    const ino_t inode = StatOf(file).st_ino;
    {
      FileReplacement out(file, FileReplacement::Temporary::UnnamedWherePossible, &c.errors);
      out.Write("new");
      out.Commit();
    }
    EXPECT_EQ(test::ReadBytes(file), "new") << c.what;
    EXPECT_EQ(StatOf(file).st_mode & 07777, 0640u) << c.what;
    EXPECT_EQ(StatOf(file).st_ino, inode) << c.what;  // written in place
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"f.txt"}) << c.what;
  }
#endif
}

// Written in place, the old content goes only once the new one is known to
// fit: a reservation that fails (disk full, file-size limit) leaves the old
// file whole; a write that still fails after it says what the file now holds.
TEST(FileReplacement, InPlaceNeverDamagesTheOldFileUnsaid) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX calls";
#else
  test::TempDir dir;
  const fs::path file = dir / "f.txt";
  for (int error : {ENOSPC, EFBIG}) {
    test::WriteBytes(file, "old content");
    platform::InjectedErrors errors{.reserveSpace = error, .rename = EBUSY};
    try {
      FileReplacement out(file, FileReplacement::Temporary::UnnamedWherePossible, &errors);
      out.Write(std::string(100, 'n'));
      out.Commit();
      ADD_FAILURE() << error;
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()), "无法写入文件 \"" + PathText(file) + "\"：" + SystemReason(error) + "。")
          << error;
    }
    EXPECT_EQ(test::ReadBytes(file), "old content") << error;
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"f.txt"}) << error;
  }
  platform::InjectedErrors failing{.rename = EBUSY, .writeFailsAfter = 4};
  try {
    FileReplacement out(file, FileReplacement::Temporary::UnnamedWherePossible, &failing);
    out.Write("NEW!new");
    out.Commit();
    ADD_FAILURE();
  } catch (const FileError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("已被改动"), std::string::npos) << message;
    EXPECT_NE(message.find("前 4 字节"), std::string::npos) << message;
  }
  EXPECT_EQ(test::ReadBytes(file), "NEW!content");
#endif
}

// ulimit -f 1: the write reports "文件太大" instead of the signal ending the
// program; the old file stays whole and nothing is left beside it.
TEST(FileReplacement, FileSizeLimitIsAnOrdinaryError) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX resource limits";
#else
  test::TempDir dir;
  const fs::path file = dir / "old.txt";
  test::WriteBytes(file, "old");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const struct rlimit limit { 4096, 4096 };
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      Save(file, std::string(100000, 'n'));
      _exit(1);
    } catch (const FileError& e) {
      _exit(std::string(e.what()).find("文件太大") != std::string::npos ? 0 : 2);
    }
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(test::ReadBytes(file), "old");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"old.txt"});
#endif
}

// setfacl -m u:nobody:rw; setfattr -n user.note: both go with the file, and
// the ACL's mask never becomes the group's permission bits.
TEST(FileReplacement, KeepsAclAndExtendedAttributes) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX ACLs and extended attributes";
#else
  test::TempDir dir;
  const fs::path file = dir / "f.txt";
  test::WriteBytes(file, "old");
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  acl_t acl = acl_from_text("u::rw-,u:65534:rw-,g::r--,m::rw-,o::---");
  ASSERT_NE(acl, nullptr);
  const bool hasAcl = acl_set_file(file.c_str(), ACL_TYPE_ACCESS, acl) == 0;
  acl_free(acl);
  const bool hasAttr = setxattr(file.c_str(), "user.note", "kept", 4, 0) == 0;
  if (!hasAcl && !hasAttr) GTEST_SKIP() << "no ACLs or extended attributes here";
  const mode_t before = StatOf(file).st_mode & 07777;
  Save(file, "new");
  EXPECT_EQ(test::ReadBytes(file), "new");
  if (hasAcl) {
    acl_t after = acl_get_file(file.c_str(), ACL_TYPE_ACCESS);
    ASSERT_NE(after, nullptr);
    char* text = acl_to_any_text(after, nullptr, ',', TEXT_NUMERIC_IDS);
    EXPECT_STREQ(text, "user::rw-,user:65534:rw-,group::r--,mask::rw-,other::---");
    acl_free(text);
    acl_free(after);
  }
  EXPECT_EQ(StatOf(file).st_mode & 07777, before);
  if (hasAttr) {
    char value[16] = {};
    EXPECT_EQ(getxattr(file.c_str(), "user.note", value, sizeof value), 4);
    EXPECT_STREQ(value, "kept");
  }
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"f.txt"});
#endif
}

TEST(FileReplacement, WhatCannotBeWrittenIsNamed) {
  test::TempDir dir;
  fs::create_directory(dir / "folder");
  for (const fs::path& target : {dir / "folder", dir / "no/such/f.txt", dir / "folder/"}) {
    try {
      FileReplacement out(target);
      out.Write("x");
      out.Commit();
      ADD_FAILURE() << target;
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find(PathText(target)), std::string::npos) << e.what();
    }
  }
}

// A save over an existing file killed at any moment (SIGKILL, or SIGTERM,
// SIGINT or the file-size limit's SIGXFSZ at their default) leaves the old
// file whole or the new file whole, and no temporary file.
TEST(FileReplacement, KilledSaveLeavesOldOrNewWhole) {
#ifdef _WIN32
  GTEST_SKIP() << "fork and POSIX signals";
#else
  test::TempDir dir;
  const fs::path file = dir / "f.txt";
  const std::string a(8 << 20, 'a'), b((8 << 20) + 4096, 'b');
  test::WriteBytes(file, a);
  std::mt19937 random(7);
  const int signals[] = {SIGKILL, SIGTERM, SIGINT, SIGXFSZ};
  int sawOld = 0, sawNew = 0;
  for (int round = 0; round < 12; ++round) {
    const std::string& current = test::ReadBytes(file) == a ? a : b;
    const std::string& next = &current == &a ? b : a;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int s : signals) signal(s, SIG_DFL);
      FileReplacement out(file);
      for (size_t at = 0; at < next.size(); at += 65536) out.Write(std::string_view(next).substr(at, 65536));
      out.Commit();
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 60000));
    kill(pid, signals[round % 4]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const std::string now = test::ReadBytes(file);
    ASSERT_TRUE(now == current || now == next) << "round " << round << ": " << now.size() << " bytes";
    (now == current ? sawOld : sawNew)++;
    ASSERT_EQ(Entries(dir.path()), std::vector<std::string>{"f.txt"}) << "round " << round;
  }
  RecordProperty("old_kept", sawOld);
  RecordProperty("new_whole", sawNew);
#endif
}

}  // namespace
}  // namespace hc
