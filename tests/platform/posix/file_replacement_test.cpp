// What a save does on Linux and other POSIX systems
// (platform/file_replacement.h): links followed, owners, permission bits,
// ACLs and extended attributes kept, FIFOs and devices written directly,
// writing in place where a replacement could not keep what the old file
// has, the file-size limit, and a kill at any moment.
#include "platform/file_replacement.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <acl/libacl.h>
#include <sys/acl.h>

#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace hc::platform {
namespace {

namespace fs = std::filesystem;

using test::Child;
using test::Entries;

void Save(const fs::path& target, std::string_view bytes, const ReplacementOptions& options = {}) {
  FileReplacement out(target, options);
  out.Write(bytes);
  out.Commit();
}

struct stat StatOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(lstat(p.c_str(), &st), 0) << p;
  return st;
}

// ln -s real/target.txt link.txt: the save replaces real/target.txt and the
// link stays a link, through a chain of links too, and a dangling link makes
// the file it names.
TEST(PosixFileReplacement, FollowsSymbolicLinks) {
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
}

TEST(PosixFileReplacement, KeepsPermissionBitsAndOwner) {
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
}

// mkfifo fifo; a FIFO is written into, and stays a FIFO.
TEST(PosixFileReplacement, WritesAFifoDirectly) {
  test::TempDir dir;
  const fs::path fifo = dir / "fifo.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = test::ReadBytes(fifo); });
  {
    FileReplacement out(fifo, {});
    EXPECT_EQ(out.mode(), FileReplacement::Mode::Direct);
    out.Write("through the pipe\r\n");
    out.Commit();
  }
  reader.join();
  EXPECT_EQ(received, "through the pipe\r\n");
  EXPECT_TRUE(S_ISFIFO(StatOf(fifo).st_mode));
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"fifo.txt"});
}

// /dev/stdout when standard output is a pipe: the link leads to "pipe:[…]",
// which is no path; the pipe itself is written.
TEST(PosixFileReplacement, WritesAPipeReachedThroughProc) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const fs::path path = "/proc/self/fd/" + std::to_string(ends[1]);
  {
    FileReplacement out(path, {});
    EXPECT_EQ(out.mode(), FileReplacement::Mode::Direct);
    out.Write("piped");
    out.Commit();
  }
  close(ends[1]);
  char buffer[16] = {};
  EXPECT_EQ(read(ends[0], buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "piped");
  close(ends[0]);
}

// mknod -m 666 null c 1 3: a device is written into and stays a device (run
// as root, saving to /dev/null used to replace it with a regular file).
TEST(PosixFileReplacement, WritesADeviceDirectly) {
  test::TempDir dir;
  const fs::path null = dir / "null";
  if (mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "mknod is not permitted here: " << std::strerror(errno);
  Save(null, "gone");
  EXPECT_TRUE(S_ISCHR(StatOf(null).st_mode));
  EXPECT_EQ(StatOf(null).st_rdev, makedev(1, 3));
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"null"});
}

// chmod a-w on the folder, a writable file in it, an ordinary user: the save
// writes the file in place, its new content staged in a folder of the user's
// own meanwhile. Root may create files anywhere, so the save runs in a child
// that has become nobody.
TEST(PosixFileReplacement, WritableFileInAFolderThatIsNot) {
  test::TempDir dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  const fs::path folder = dir / "ro", file = folder / "f.txt", staging = dir / "staging";
  fs::create_directory(folder);
  fs::create_directory(staging);
  ASSERT_EQ(chmod(staging.c_str(), 0700), 0);
  test::WriteBytes(file, "old content that is longer");
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown(staging.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  } else {
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  }
  const test::ChildEnd end = test::RunInChild(
      [&] {
        if (access(folder.c_str(), W_OK) == 0) return 4;  // the folder must be closed to us
        FileReplacement out(file, {.stagingFolder = staging});
        out.Write("new");
        out.Commit();
        return out.mode() == FileReplacement::Mode::InPlace ? 0 : 5;
      },
      Child::As::Ordinary);
  if (end.notNobody()) GTEST_SKIP() << "cannot become nobody here";
  ASSERT_TRUE(end.exited);
  ASSERT_EQ(end.status, 0);
  EXPECT_EQ(test::ReadBytes(file), "new");
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"f.txt"});
  EXPECT_EQ(Entries(staging), std::vector<std::string>{});
  chmod(folder.c_str(), 0755);
}

// What FAT, exFAT, FUSE and network file systems refuse (changing owner or
// mode, renaming over a bind-mounted file or across devices): the save still
// works, in place where the new file would not get what the old one had, and
// never leaves the file more open than it was.
TEST(PosixFileReplacement, RefusedCallsFallBackToWritingInPlace) {
  struct Case {
    const char* what;
    InjectedErrors errors;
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
    ReplacementOptions options;
    options.injected = &c.errors;
    Save(file, "new", options);
    EXPECT_EQ(test::ReadBytes(file), "new") << c.what;
    EXPECT_EQ(StatOf(file).st_mode & 07777, 0640u) << c.what;
    EXPECT_EQ(StatOf(file).st_ino, inode) << c.what;  // written in place
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"f.txt"}) << c.what;
  }
}

// ulimit -f 1: the write fails with EFBIG ("文件太大") instead of the signal
// ending the program; the old file stays whole and nothing is left beside it.
TEST(PosixFileReplacement, FileSizeLimitIsAnOrdinaryError) {
  test::TempDir dir;
  const fs::path file = dir / "old.txt";
  test::WriteBytes(file, "old");
  const test::ChildEnd end = test::RunInChild([&] {
    const struct rlimit limit { 4096, 4096 };
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      Save(file, std::string(100000, 'n'));
      return 1;
    } catch (const SystemError& e) {
      return e.code() == std::errc::file_too_large ? 0 : 2;
    }
  });
  ASSERT_TRUE(end.exited) << "ended by signal " << end.signal;
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(test::ReadBytes(file), "old");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"old.txt"});
}

// setfacl -m u:nobody:rw; setfattr -n user.note: both go with the file, and
// the ACL's mask never becomes the group's permission bits.
TEST(PosixFileReplacement, KeepsAclAndExtendedAttributes) {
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
}

// A save over an existing file killed at any moment (SIGKILL, or SIGTERM,
// SIGINT or the file-size limit's SIGXFSZ at their default) leaves the old
// file whole or the new file whole. The new content is unnamed while it is
// written; a kill in the moment between its naming and the rename leaves it
// under its temporary name, whole (a later save into the folder removes it).
TEST(PosixFileReplacement, KilledSaveLeavesOldOrNewWhole) {
  test::TempDir dir;
  const fs::path file = dir / "f.txt";
  const std::string a(8 << 20, 'a'), b((8 << 20) + 4096, 'b');
  test::WriteBytes(file, a);
  std::mt19937 random(7);
  const int signals[] = {SIGKILL, SIGTERM, SIGINT, SIGXFSZ};
  int sawOld = 0, sawNew = 0, sawNamed = 0;
  // Where the folder cannot hold unnamed files, the new content is named
  // from the start, and a kill may leave it part written.
  const int unnamed = open(dir.path().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  const bool namedOnlyWhenWhole = unnamed >= 0;
  if (unnamed >= 0) close(unnamed);
  for (int round = 0; round < 12; ++round) {
    const std::string& current = test::ReadBytes(file) == a ? a : b;
    const std::string& next = &current == &a ? b : a;
    Child child([&] {
      for (int s : signals) signal(s, SIG_DFL);
      FileReplacement out(file, {});
      for (size_t at = 0; at < next.size(); at += 65536) out.Write(std::string_view(next).substr(at, 65536));
      out.Commit();
      return 0;
    });
    ASSERT_TRUE(child.started());
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 60000));
    child.Kill(signals[round % 4]);
    child.Wait();
    const std::string now = test::ReadBytes(file);
    ASSERT_TRUE(now == current || now == next) << "round " << round << ": " << now.size() << " bytes";
    (now == current ? sawOld : sawNew)++;
    for (const std::string& name : Entries(dir.path())) {
      if (name == "f.txt") continue;
      ASSERT_TRUE(name.size() == 21 && name.starts_with(".hengchuan-") && name.ends_with(".tmp"))
          << "round " << round << ": " << name;
      EXPECT_EQ(now, current) << "round " << round << ": the temporary name outlived the rename";
      if (namedOnlyWhenWhole) {
        EXPECT_TRUE(test::ReadBytes(dir / name) == next) << "round " << round << ": " << name << " not whole";
      }
      fs::remove(dir / name);
      ++sawNamed;
    }
  }
  RecordProperty("old_kept", sawOld);
  RecordProperty("new_whole", sawNew);
  RecordProperty("named_temporary_left", sawNamed);
}

}  // namespace
}  // namespace hc::platform
