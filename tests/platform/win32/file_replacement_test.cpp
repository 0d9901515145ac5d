// What a save does on Windows (platform/file_replacement.h): the new file
// put in place by ReplaceFileW, or MoveFileExW where that cannot; in place
// where the rename is refused, the old file whole until its new size is
// reserved; a device written directly.
#include "platform/file_replacement.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace hc::platform {
namespace {

namespace fs = std::filesystem;

using Mode = FileReplacement::Mode;
using test::Entries;

// The file's number on its volume (as an inode on POSIX): the same after a
// write in place, another once a rename has put a new file under its name.
uint64_t FileIndex(const fs::path& file) {
  const HANDLE h = CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = h != INVALID_HANDLE_VALUE && GetFileInformationByHandle(h, &info);
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  EXPECT_TRUE(known) << file;
  return (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
}

// ReplaceFileW puts the new file in place over the old one (keeping its
// attributes and security); where it cannot, as when the old file went
// between the save's start and its end (another program removed it),
// MoveFileExW does. Either way nothing is left beside the file.
TEST(Win32FileReplacement, ReplaceFileWFallsBackToMoveFileExW) {
  for (const bool oldFileGoes : {false, true}) {
    test::TempDir dir;
    const fs::path file = dir / "f.txt";
    test::WriteBytes(file, "old");
    const uint64_t before = FileIndex(file);
    FileReplacement out(file, {});
    EXPECT_EQ(out.mode(), Mode::Replace);
    out.Write("new");
    out.Prepare();
    if (oldFileGoes) fs::remove(file);
    out.Place();
    EXPECT_EQ(test::ReadBytes(file), "new") << oldFileGoes;
    EXPECT_NE(FileIndex(file), before) << "a new file under the old name";
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"f.txt"}) << oldFileGoes;
  }
}

// A rename Windows refuses (a file another program keeps open without
// letting it be renamed, given here as an injected error) turns the save
// into a write in place: the temporary file becomes the new content's
// staging file, the old file's end is moved to the new size before a byte
// changes, and the same file then holds the new content. A reservation that
// fails leaves the old file whole at its size; a write that fails after it
// says what the file now holds.
TEST(Win32FileReplacement, ARefusedRenameWritesInPlace) {
  struct Case {
    const char* what;
    std::string old, written;
    InjectedErrors errors;
    std::string after;                 // what the file holds afterwards
    std::optional<int> error{};        // the SystemError's, where the save fails
    const char* operation = nullptr;   // and its operation
    std::optional<uint64_t> partly{};  // PartlyWritten's written bytes
  };
  const std::string longer(10000, 'n');
  const Case cases[] = {
      {"shorter than the old", "old content, longer than the new", "new", {.rename = EBUSY}, "new"},
      {"longer than the old", "old", longer, {.rename = EBUSY}, longer},
      {"no room", "old content", longer, {.reserveSpace = ENOSPC, .rename = EBUSY}, "old content", ENOSPC, "set size"},
      {"beyond the size limit",
       "old content",
       longer,
       {.reserveSpace = EFBIG, .rename = EBUSY},
       "old content",
       EFBIG,
       "set size"},
      {"an I/O error after 4 bytes",
       "old content",
       "NEW!new",
       {.rename = EBUSY, .writeFailsAfter = 4},
       "NEW!content",
       EIO,
       "write",
       4},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const fs::path file = dir / "f.txt";
    test::WriteBytes(file, c.old);
    const uint64_t before = FileIndex(file);
    try {
      FileReplacement out(file, {.namedTemporary = true, .stagingFolder = {}, .injected = &c.errors});
      out.Write(c.written);
      out.Prepare();
      out.Place();
      EXPECT_EQ(out.mode(), Mode::InPlace) << c.what;
      EXPECT_FALSE(c.error) << c.what;
    } catch (const PartlyWritten& e) {
      EXPECT_EQ(e.code().value(), c.error.value_or(0)) << c.what;
      EXPECT_STREQ(e.operation(), c.operation) << c.what;
      EXPECT_EQ(e.written, c.partly.value_or(0)) << c.what;
      EXPECT_EQ(e.total, c.written.size()) << c.what;
      EXPECT_EQ(e.oldSize, c.old.size()) << c.what;
    } catch (const SystemError& e) {
      EXPECT_FALSE(c.partly) << c.what << ": " << e.what();
      EXPECT_EQ(e.code().value(), c.error.value_or(0)) << c.what;
      EXPECT_STREQ(e.operation(), c.operation) << c.what;
    }
    EXPECT_EQ(test::ReadBytes(file), c.after) << c.what;
    EXPECT_EQ(FileIndex(file), before) << c.what << ": the same file";
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"f.txt"}) << c.what << ": nothing beside it";
  }
}

// NUL is Windows' /dev/null: written, and nothing appears in its place.
TEST(Win32FileReplacement, WritesADeviceDirectly) {
  FileReplacement out(fs::path(L"NUL"), {});
  EXPECT_EQ(out.mode(), Mode::Direct);
  out.Write("gone");
  out.Commit();
}

}  // namespace
}  // namespace hc::platform
