// What a save asks of Windows about its folder (platform/folders.h): the
// folder's lock in the user's cache, found through every path to the
// folder; which folders are shared; what is the user's own; the cache
// folder. Wine keeps a grant to Everyone as the Unix mode's bits for
// others, so grants to Everyone are tried here on real folders, and the
// descriptors Wine cannot give (another owner, other groups) in
// file_security_test.cpp.
#include "platform/folders.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cwctype>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/windows_files.h"

namespace hc::platform {
namespace {

namespace fs = std::filesystem;

using test::Entries;

// An environment variable set for the test's time, restored after.
class VariableSet {
 public:
  VariableSet(const wchar_t* name, const fs::path& value) : name_(name) {
    wchar_t buffer[32768];
    const DWORD n = GetEnvironmentVariableW(name, buffer, 32768);
    if (n > 0 && n < 32768) old_ = std::wstring(buffer, n);
    SetEnvironmentVariableW(name, value.c_str());
  }
  ~VariableSet() { SetEnvironmentVariableW(name_, old_ ? old_->c_str() : nullptr); }
  VariableSet(const VariableSet&) = delete;
  VariableSet& operator=(const VariableSet&) = delete;

 private:
  const wchar_t* name_;
  std::optional<std::wstring> old_;
};

// The user's cache in a folder of the test's own (%LOCALAPPDATA%), and the
// temporary folder its fallback is made in (%TMP%, %TEMP%).
struct CacheOfTheTest {
  test::TempDir local, temp;
  VariableSet localAppData{L"LOCALAPPDATA", local.path()}, tmp{L"TMP", temp.path()}, tempVariable{L"TEMP", temp.path()};
  fs::path cache() const { return local.path() / L"hengchuan" / L"cache"; }
};

// The lock is a file in the user's cache named after the folder's volume
// and its number there, so that no one else can hold it (another user could
// make and hold a file in a shared folder), and every path that leads to the
// folder finds the same one: another save through any of them waits. It
// goes once let go, and nothing is made in the folder.
TEST(Win32Folders, EveryPathToAFolderFindsItsOneLock) {
  const CacheOfTheTest cache;
  test::TempDir dir;
  const fs::path folder = dir / "a folder of groups";
  fs::create_directories(folder / "sub");
  wchar_t shortName[MAX_PATH];
  ASSERT_GT(GetShortPathNameW(folder.c_str(), shortName, MAX_PATH), 0u);
  std::wstring upper = folder.wstring(), slashes = folder.wstring();
  for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
  for (wchar_t& c : slashes) c = c == L'\\' ? L'/' : c;
  wchar_t here[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, here), 0u);
  ASSERT_TRUE(SetCurrentDirectoryW(dir.path().c_str()));
  const std::vector<fs::path> ways{folder / L"",  // a separator at the end
                                   folder / L"sub" / L"..",
                                   L"\\\\?\\" + folder.wstring(),
                                   upper,
                                   slashes,
                                   shortName,
                                   L"a folder of groups"};  // relative to the current folder
  for (const fs::path& way : ways) {
    FolderLock first(folder);
    ASSERT_TRUE(first.TryLock());
    FolderLock second(way);
    EXPECT_FALSE(second.TryLock()) << way;
    FolderLock other(dir.path());
    EXPECT_TRUE(other.TryLock()) << "another folder, another lock";
    EXPECT_EQ(Entries(cache.cache() / L"locks").size(), 2u);
  }
  SetCurrentDirectoryW(here);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"sub"}) << "nothing in the folder";
  EXPECT_TRUE(Entries(cache.cache() / L"locks").empty()) << "the locks go once let go";
}

// A folder is shared where others than the user (and SYSTEM and the
// Administrators) may add or remove names in it or change its permissions;
// what others may merely read is not.
TEST(Win32Folders, AFolderOthersMayAddNamesToIsShared) {
  test::TempDir dir;
  EXPECT_FALSE(SharedFolder(dir.path()));
  const fs::path readable = dir / "readable", writable = dir / "writable";
  fs::create_directory(readable);
  fs::create_directory(writable);
  ASSERT_TRUE(test::GrantEveryone(readable, FILE_GENERIC_READ | FILE_GENERIC_EXECUTE));
  ASSERT_TRUE(test::GrantEveryone(writable, FILE_ADD_FILE));
  EXPECT_FALSE(SharedFolder(readable));
  EXPECT_TRUE(SharedFolder(writable));
  EXPECT_FALSE(SharedFolder(dir / "not there"));
}

// What is the user's own, judged on the open file: what others may change
// is not, nor a file with a second name (it may be in a folder others
// write); a file of the save's own (a journal) is the user's alone wherever
// it is made, and never made where anything stands.
TEST(Win32Folders, WhatOthersMayChangeIsNotTheUsersOwn) {
  test::TempDir dir;
  const fs::path mine = dir / "mine.txt", open = dir / "open.txt", linked = dir / "linked.txt", shared = dir / "shared";
  test::WriteBytes(mine, "x");
  test::WriteBytes(open, "x");
  ASSERT_TRUE(test::GrantEveryone(open, FILE_GENERIC_WRITE));
  test::WriteBytes(dir / "first name.txt", "x");
  ASSERT_TRUE(CreateHardLinkW(linked.c_str(), (dir / "first name.txt").c_str(), nullptr));
  fs::create_directory(shared);
  ASSERT_TRUE(test::GrantEveryone(shared, FILE_ADD_FILE));
  EXPECT_EQ(LookAt(mine).trust, Trust::Own);
  EXPECT_EQ(LookAt(open).trust, Trust::OpenToOthers);
  EXPECT_EQ(LookAt(linked).trust, Trust::OpenToOthers);
  EXPECT_EQ(LookAt(shared).trust, Trust::OpenToOthers) << "a folder, judged as one";
  EXPECT_EQ(LookAt(dir.path()).trust, Trust::Own);
  EXPECT_FALSE(LookAt(dir / "none").exists);

  const fs::path journal = shared / ".hengchuan-journal-1";
  CreateOwnFile(journal, "journal");
  const std::optional<OwnFile> own = ReadOwnFile(journal, 100);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->facts.trust, Trust::Own);
  EXPECT_EQ(own->bytes, "journal");
  EXPECT_TRUE(test::IsHidden(journal));
  const std::optional<OwnFile> others = ReadOwnFile(open, 100);
  ASSERT_TRUE(others);
  EXPECT_EQ(others->facts.trust, Trust::OpenToOthers);
  EXPECT_EQ(others->bytes, "") << "not read";
  try {
    CreateOwnFile(mine, "new");
    ADD_FAILURE() << "made over a file that stands";
  } catch (const SystemError& e) {
    EXPECT_EQ(e.code().value(), EEXIST);
  }
  EXPECT_EQ(test::ReadBytes(mine), "x");
}

// The cache is %LOCALAPPDATA%\hengchuan\cache when it is the user's own and
// no one else may change it or the folder it is in; else the temporary
// folder's hengchuan, and the first folder refused is named with why.
TEST(Win32Folders, TheCacheIsUsedOnlyWhenItIsTheUsersOwn) {
  {
    const CacheOfTheTest cache;
    const UserCache found = UserCacheFolder();
    EXPECT_EQ(found.folder, cache.cache());
    EXPECT_TRUE(found.refused.empty());
    EXPECT_TRUE(fs::is_directory(cache.cache()));
  }
  struct Case {
    const char* what;
    bool openCache, openParent;
    Trust refused;
  };
  for (const Case& c : {Case{"others may change the cache", true, false, Trust::OpenToOthers},
                        Case{"others may add names beside it", false, true, Trust::ParentNotSafe}}) {
    const CacheOfTheTest cache;
    fs::create_directories(cache.cache());
    if (c.openCache) {
      ASSERT_TRUE(test::GrantEveryone(cache.cache(), FILE_ADD_FILE));
    }
    if (c.openParent) {
      ASSERT_TRUE(test::GrantEveryone(cache.cache().parent_path(), FILE_ADD_FILE));
    }
    const UserCache found = UserCacheFolder();
    EXPECT_EQ(found.folder, cache.temp.path() / L"hengchuan") << c.what;
    EXPECT_EQ(found.refused, cache.cache()) << c.what;
    EXPECT_EQ(found.refusedFacts.trust, c.refused) << c.what;
    EXPECT_TRUE(Entries(cache.cache()).empty()) << c.what;

    ASSERT_TRUE(test::GrantEveryone(cache.temp.path() / L"hengchuan", FILE_ADD_FILE));
    const UserCache none = UserCacheFolder();
    EXPECT_TRUE(none.folder.empty()) << c.what;
    EXPECT_EQ(none.refused, cache.cache()) << c.what << ": the first named";
    FolderLock lock(cache.local.path());
    EXPECT_TRUE(lock.TryLock()) << c.what << ": no lock to take, and the save goes on";
  }
}

}  // namespace
}  // namespace hc::platform
