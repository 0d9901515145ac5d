#include "files/file_replacement.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "base/errors.h"
#include "base/utf8_path.h"
#include "files/file_error.h"
#include "support/child_process.h"
#include "support/temp_dir.h"
#include "support/windows_files.h"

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
#ifdef _WIN32  // as the folder's lock is: Explorer shows only the file saved
    EXPECT_TRUE(test::IsHidden(dir / during[0]));
#endif
    out.Commit();
  }
  EXPECT_EQ(test::ReadBytes(dir / name), "new");
#ifdef _WIN32
  EXPECT_FALSE(test::IsHidden(dir / name));
#endif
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

// chmod 444 on a file of one's own (on Windows, its read-only attribute): a
// plain overwrite is refused, so is the save, and nothing changes.
TEST(FileReplacement, ReadOnlyFileIsRefused) {
  test::TempDir dir;
  const fs::path file = dir / "x.txt";
  test::WriteBytes(file, "old");
  const auto save = [&] {
    try {
      Save(file, "new");
      return 1;
    } catch (const FileError& e) {
      return std::string(e.what()) == "文件 \"" + PathText(file) + "\" 是只读的。" ? 0 : 2;
    }
  };
#ifdef _WIN32
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  // Under Wine run as root the attribute is the file's permission bits, which
  // keep root from nothing: a plain overwrite succeeds, and so does the save.
  const HANDLE plain = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  const bool refused = plain == INVALID_HANDLE_VALUE;
  if (!refused) CloseHandle(plain);
  if (refused) {
    EXPECT_EQ(save(), 0);
  }
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL));  // for the folder to go
  if (!refused) GTEST_SKIP() << "the read-only attribute does not keep this user from writing (Wine run as root)";
#else
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  if (geteuid() == 0) {
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
  }
  const test::ChildEnd end = test::RunInChild(save, test::Child::As::Ordinary);
  if (end.notNobody()) GTEST_SKIP() << "cannot become nobody here";
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.status, 0);
#endif
  EXPECT_EQ(test::ReadBytes(file), "old");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"x.txt"});
}

// Written in place, the old content goes only once the new one is known to
// fit: a reservation that fails (disk full, file-size limit) leaves the old
// file whole; a write that still fails after it says what the file now holds.
TEST(FileReplacement, InPlaceNeverDamagesTheOldFileUnsaid) {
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
}

// A file another program holds open: where neither the rename nor a write
// in place can reach it, the save is refused before anything is written,
// saying so (not "没有权限"); where the other program lets it be written,
// it is saved, and nothing is left beside it.
TEST(FileReplacement, AFileAnotherProgramHoldsOpen) {
#ifndef _WIN32
  GTEST_SKIP() << "Windows' sharing modes; Linux lets any number of programs open a file";
#else
  struct Case {
    const char* how;
    DWORD access, share;
    bool lock;
    const char* reason;  // nullptr: saved
  };
  constexpr DWORD r = FILE_SHARE_READ, w = FILE_SHARE_WRITE, d = FILE_SHARE_DELETE;
  const Case cases[] = {
      {"read, sharing reading only", GENERIC_READ, r, false, "文件正被另一个程序使用，关闭它后再试"},
      {"written, sharing reading and writing", GENERIC_READ | GENERIC_WRITE, r | w, false,
       "文件正被另一个程序使用，关闭它后再试"},
      {"read, sharing all but deleting", GENERIC_READ, r | w, true, "文件正被另一个程序锁定，关闭它后再试"},
      {"read, sharing all but deleting (written in place)", GENERIC_READ, r | w, false, nullptr},
      {"read, sharing all (replaced)", GENERIC_READ, r | w | d, false, nullptr},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const fs::path file = dir / "被占用.txt";
    test::WriteBytes(file, "old");
    test::HeldOpen other(file, c.access, c.share, c.lock);
    ASSERT_TRUE(other.held()) << c.how;
    try {
      Save(file, "new content");
      EXPECT_EQ(c.reason, nullptr) << c.how;
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()), "无法写入文件 \"" + PathText(file) + "\"：" + (c.reason ? c.reason : "?") + "。")
          << c.how;
    }
    other.Close();
    EXPECT_EQ(test::ReadBytes(file), c.reason ? "old" : "new content") << c.how;
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"被占用.txt"}) << c.how;
  }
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
      EXPECT_NE(std::string(e.what()).find(DisplayName(target)), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace hc
