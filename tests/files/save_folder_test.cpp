#include "files/save_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "base/errors.h"
#include "base/utf8_path.h"
#include "files/file_error.h"
#include "files/group_save.h"
#include "files/save_journal.h"
#include "files/write_formula_file.h"
#include "support/temp_dir.h"
#include "support/windows_files.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace hc {
namespace {

namespace fs = std::filesystem;

using test::Entries;

// What a save said, for a test to look at; with `stopOnceWaiting`, it asks
// the save to stop once it says it waits.
struct Said final : Progress {
  mutable std::mutex mutex;
  std::string text;
  bool stopOnceWaiting = false;
  void SetTotal(uint64_t) override {}
  void SetDone(uint64_t) override {}
  bool Cancelled() const override { return stopOnceWaiting && Has("等待"); }
  void Notify(const WorkNotice& notice) override {
    const std::lock_guard lock(mutex);
    text += notice.text + "\n";
  }
  bool Has(std::string_view part) const {
    const std::lock_guard lock(mutex);
    return text.find(part) != std::string::npos;
  }
};

#ifndef _WIN32
struct UniqueFdForTest {
  explicit UniqueFdForTest(int fd) : fd(fd) {}
  ~UniqueFdForTest() {
    if (fd >= 0) close(fd);
  }
  int fd;
};
#endif

// The user's cache, where the new content of a file written in place
// waits, in a folder of the test's own.
class CacheHere {
 public:
  CacheHere() {
    if (const char* old = std::getenv(kVariable)) old_ = old;
    Set(PathText(dir_.path()).c_str());
  }
  // The user's own again, so that later tests do not make this one's anew.
  ~CacheHere() { Set(old_ ? old_->c_str() : nullptr); }
  CacheHere(const CacheHere&) = delete;
  CacheHere& operator=(const CacheHere&) = delete;
  const fs::path& path() const { return dir_.path(); }

 private:
#ifdef _WIN32
  static constexpr const char* kVariable = "LOCALAPPDATA";
  static void Set(const char* value) { _putenv_s(kVariable, value ? value : ""); }
#else
  static constexpr const char* kVariable = "XDG_CACHE_HOME";
  static void Set(const char* value) { value ? setenv(kVariable, value, 1) : unsetenv(kVariable); }
#endif
  test::TempDir dir_;
  std::optional<std::string> old_;
};

// Lets others add names to `folder`, as /tmp or C:\Users\Public let them.
void MakeShared(const fs::path& folder) {
#ifdef _WIN32
  ASSERT_TRUE(test::GrantEveryone(folder, FILE_ADD_FILE));
#else
  ASSERT_EQ(chmod(folder.c_str(), 01777), 0);
#endif
}

// A save written in place that fails after its first bytes (an I/O error;
// a kill does the same) leaves its journal: the next read of the file says
// the save was cut short and finishes it. Whether the new content waited in
// a temporary file beside the file (the rename was refused) or, where no
// file beside it could take what the old one has, in the user's cache.
TEST(SaveFolder, AnInPlaceWriteCutShortIsFinishedByTheNextRead) {
  const CacheHere cache;
  test::TempDir dir;
  const fs::path file = dir / "f.txt";
  std::vector<platform::InjectedErrors> ways{{.rename = EBUSY, .writeFailsAfter = 4}};
#ifndef _WIN32
  ways.push_back({.keepOwnerAndMode = EPERM, .writeFailsAfter = 4});  // the new file would be 0600, the old one is 0644
#endif
  for (const platform::InjectedErrors& injected : ways) {
    test::WriteBytes(file, "old content, longer than the new");
#ifndef _WIN32
    chmod(file.c_str(), 0644);
#endif
    {
      SaveFolder folder(dir.path(), NoProgress());  // first, as every save takes its folder
      FileReplacement out(file, FileReplacement::Temporary::Named, &injected);
      out.Write("new content");
      out.Prepare();
      try {
        folder.PlaceAll({&out});
        ADD_FAILURE() << "the write did not fail";
      } catch (const PlacementFailed& failure) {
        EXPECT_TRUE(failure.journalKept);
        EXPECT_NE(failure.message.find("文件已被改动"), std::string::npos) << failure.message;
        EXPECT_NE(failure.Note().find("会补完"), std::string::npos);
      }
    }
    EXPECT_EQ(test::ReadBytes(file).substr(0, 5), "new c") << "cut after 4 bytes";
#ifdef _WIN32  // the journal and the new content beside f.txt, hidden as the program's own files are
    for (const std::string& name : Entries(dir.path())) EXPECT_EQ(test::IsHidden(dir / name), name != "f.txt") << name;
#endif
    Said said;
    FinishInterruptedSaveBeforeReading(file, said);
    EXPECT_TRUE(said.Has("时被中断，现已补完：那次保存的新内容已写入 f.txt。")) << said.text;
    EXPECT_EQ(test::ReadBytes(file), "new content");
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"f.txt"});
    EXPECT_FALSE(fs::exists(StagingFolderFor(dir.path()))) << "the staging folder goes once empty";
  }
}

// Two saves into one folder: the second waits, saying so, changes nothing
// while the first holds the folder, and may be stopped while it waits.
TEST(SaveFolder, ASecondSaveWaitsUntilTheFirstIsDone) {
  test::TempDir dir;
  const FormulaTable table(std::vector<std::string>{"a+1", "b+2", "c+3"});
  for (int k = 1; k <= 3; ++k) test::WriteBytes(GroupFilePath(dir.path(), k), "old\r\n");
  std::optional<SaveFolder> first(std::in_place, dir.path(), NoProgress());
  ASSERT_TRUE(first->held());

  Said stopped;
  stopped.stopOnceWaiting = true;
  EXPECT_FALSE(SaveFormulaGroups(dir.path(), table, 3, FileEncoding::Gb18030, stopped));
  EXPECT_TRUE(stopped.Has("另一个保存正在写这个文件夹，等待…")) << stopped.text;

  Said said;
  bool saved = false;
  std::thread second([&] { saved = SaveFormulaGroups(dir.path(), table, 3, FileEncoding::Gb18030, said); });
  for (int i = 0; i < 500 && !said.Has("等待"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(said.Has("另一个保存正在写这个文件夹，等待…")) << said.text;
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(test::ReadBytes(GroupFilePath(dir.path(), k)), "old\r\n");
  first.reset();
  second.join();
  EXPECT_TRUE(saved);
  EXPECT_EQ(test::ReadBytes(GroupFilePath(dir.path(), 2)), "b+2\r\n");
}

// What a killed save left: a journal naming groups not yet in place (the
// next touch puts them in place), a journal that is not whole (written by a
// save ended before it placed anything: dropped), and temporary files that
// no journal names (removed, and said with their number and size).
TEST(SaveFolder, WhatAKilledSaveLeftIsFinishedOrRemoved) {
  test::TempDir dir;
  for (int k = 1; k <= 3; ++k) test::WriteBytes(GroupFilePath(dir.path(), k), "old\r\n");
  test::WriteBytes(GroupFilePath(dir.path(), 1), "new 1\r\n");  // in place before the kill
  test::WriteBytes(dir / ".hengchuan-aaaaa2.tmp", "new 2\r\n");
  test::WriteBytes(dir / ".hengchuan-aaaaa3.tmp", "new 3\r\n");
#ifdef _WIN32  // as a save leaves them
  for (const char* name : {".hengchuan-aaaaa2.tmp", ".hengchuan-aaaaa3.tmp"})
    ASSERT_TRUE(SetFileAttributesW((dir / name).c_str(), FILE_ATTRIBUTE_HIDDEN));
#endif
  // A journal's field: the absolute path, its backslashes (Windows) doubled.
  const auto field = [](const fs::path& p) {
    std::string text;
    for (char c : PathText(fs::absolute(p))) text += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return text;
  };
  test::WriteBytes(dir / ".hengchuan-journal",
                   "hengchuan save journal 1\nR\t" + field(dir / ".hengchuan-aaaaa1.tmp") + "\t" +
                       field(GroupFilePath(dir.path(), 1)) + "\nR\t" + field(dir / ".hengchuan-aaaaa2.tmp") + "\t" +
                       field(GroupFilePath(dir.path(), 2)) + "\nR\t" + field(dir / ".hengchuan-aaaaa3.tmp") + "\t" +
                       field(GroupFilePath(dir.path(), 3)) + "\nend\n");
  Said said;
  FinishInterruptedSaveBeforeReading(GroupFilePath(dir.path(), 2), said);
  EXPECT_TRUE(said.Has("现已补完：那次保存的新内容已写入 组1.txt … 组3.txt（共 3 个文件）。")) << said.text;
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(test::ReadBytes(GroupFilePath(dir.path(), k)), "new " + std::to_string(k) + "\r\n");
#ifdef _WIN32
    EXPECT_FALSE(test::IsHidden(GroupFilePath(dir.path(), k))) << k;
#endif
  }
  EXPECT_EQ(Entries(dir.path()).size(), 3u);

  test::WriteBytes(dir / ".hengchuan-journal", "hengchuan save journal 1\nR\t");
  test::WriteBytes(dir / ".hengchuan-b0b0b0.tmp", std::string(100, 'x'));
  test::WriteBytes(dir / ".hengchuan-mine.tmp", "a file of the user's, named alike");
  Said next;
  ASSERT_TRUE(WriteFormulaFile(dir / "f.txt", FormulaTable(std::vector<std::string>{"a+1"}), FileEncoding::Gb18030, 0,
                               static_cast<size_t>(-1), next));
  EXPECT_TRUE(next.Has("已删除以前被中断的保存留下的 1 个临时文件（100 字节）。")) << next.text;
  EXPECT_FALSE(next.Has("补完")) << next.text;
  EXPECT_EQ(Entries(dir.path()),
            (std::vector<std::string>{".hengchuan-mine.tmp", "f.txt", "组1.txt", "组2.txt", "组3.txt"}));
}

// A save cut short after its first rename, its folder then moved (renamed,
// a stick mounted elsewhere): the journal names files by their names in its
// own folder, so the next read finishes it where the folder now is. A
// journal of the earlier form, whose absolute paths led into the folder's
// old place, is neither followed nor removed, and neither the read nor the
// next save removes the temporary files that hold the new formulas.
TEST(SaveFolder, AMovedFolderFinishesItsSave) {
  test::TempDir dir;
  const fs::path before = dir / "before", after = dir / "after";
  const auto cutShort = [&](const std::string& journal) {
    fs::create_directories(before);
    test::WriteBytes(GroupFilePath(before, 1), "new 1\r\n");
    for (int k = 2; k <= 3; ++k) {
      test::WriteBytes(GroupFilePath(before, k), "old\r\n");
      test::WriteBytes(before / Utf8Path(".hengchuan-aaaaa" + std::to_string(k) + ".tmp"),
                       "new " + std::to_string(k) + "\r\n");
    }
    test::WriteBytes(before / ".hengchuan-journal", journal);
    fs::rename(before, after);
  };
  cutShort(WriteJournal({2,
                         {{false, ".hengchuan-aaaaa1.tmp", "组1.txt"},
                          {false, ".hengchuan-aaaaa2.tmp", "组2.txt"},
                          {false, ".hengchuan-aaaaa3.tmp", "组3.txt"}}}));
  Said said;
  FinishInterruptedSaveBeforeReading(GroupFilePath(after, 3), said);
  EXPECT_TRUE(said.Has("现已补完：那次保存的新内容已写入 组1.txt … 组3.txt（共 3 个文件）。")) << said.text;
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(test::ReadBytes(GroupFilePath(after, k)), "new " + std::to_string(k) + "\r\n");
  EXPECT_EQ(Entries(after).size(), 3u);

  fs::remove_all(after);
  const auto old = [&](const std::string& name) { return PathText(fs::absolute(before / Utf8Path(name))); };
  JournalText earlier{1, {}};
  for (int k = 1; k <= 3; ++k)
    earlier.lines.push_back(
        {false, old(".hengchuan-aaaaa" + std::to_string(k) + ".tmp"), old("组" + std::to_string(k) + ".txt")});
  cutShort(WriteJournal(earlier));
  Said read;
  FinishInterruptedSaveBeforeReading(GroupFilePath(after, 2), read);
  EXPECT_TRUE(
      read.Has("不在它所在的文件夹里（文件夹也许被移动过），新内容仍在它所记的临时文件里：没有照它做，也没有删除它。"))
      << read.text;
  Said saved;
  ASSERT_TRUE(WriteFormulaFile(after / "f.txt", FormulaTable(std::vector<std::string>{"a+1"}), FileEncoding::Gb18030, 0,
                               static_cast<size_t>(-1), saved));
  EXPECT_FALSE(saved.Has("已删除")) << saved.text;
  EXPECT_EQ(Entries(after), (std::vector<std::string>{".hengchuan-aaaaa2.tmp", ".hengchuan-aaaaa3.tmp",
                                                      ".hengchuan-journal", "f.txt", "组1.txt", "组2.txt", "组3.txt"}));
}

// Anyone who may read a folder can hold it: flock() it on POSIX systems; on
// Windows open it, or a file of the lock's old name in it, sharing nothing.
// A save takes a lock of the user's own in the user's cache instead, never
// waits on theirs, and flushes the folder where it can.
TEST(SaveFolder, AnotherHoldOnTheFolderNeverMakesASaveWait) {
  const CacheHere cache;
  test::TempDir dir;
#ifdef _WIN32
  const test::HeldOpen folder(dir.path(), GENERIC_READ, 0);
  const test::HeldOpen oldLock(dir / ".hengchuan.lock", GENERIC_READ | GENERIC_WRITE, 0, false, OPEN_ALWAYS);
  ASSERT_TRUE(folder.held() && oldLock.held());
#else
  const UniqueFdForTest folder(open(dir.path().c_str(), O_RDONLY | O_DIRECTORY));
  ASSERT_EQ(flock(folder.fd, LOCK_EX), 0);
#endif
  Said said;
  ASSERT_TRUE(SaveFormulaGroups(dir.path(), FormulaTable(std::vector<std::string>{"a+1", "b+2"}), 2,
                                FileEncoding::Gb18030, said))
      << said.text;
  EXPECT_FALSE(said.Has("等待")) << said.text;
  EXPECT_EQ(test::ReadBytes(GroupFilePath(dir.path(), 2)), "b+2\r\n");
}

// The journal of a save cut short is named for the user where others may
// add names to the folder (.hengchuan-journal-UID), so that no one else's
// file ever stands in its way, and plainly elsewhere; the next read finds
// and finishes it either way.
TEST(SaveFolder, AJournalInASharedFolderCarriesTheUsersName) {
  const CacheHere cache;
  for (const bool shared : {false, true}) {
    test::TempDir dir;
    const fs::path folder = dir / "groups", file = folder / "f.txt";
    fs::create_directory(folder);
    if (shared) MakeShared(folder);
    test::WriteBytes(file, "old content");
    const platform::InjectedErrors cut{.rename = EBUSY, .writeFailsAfter = 4};
    {
      SaveFolder hold(folder, NoProgress());
      FileReplacement out(file, FileReplacement::Temporary::Named, &cut);
      out.Write("new content");
      out.Prepare();
      try {
        hold.PlaceAll({&out});
        ADD_FAILURE() << "the write did not fail";
      } catch (const PlacementFailed& failure) {
        EXPECT_EQ(PathText(failure.journal.filename()),
                  shared ? ".hengchuan-journal-" + platform::UserTag() : std::string(".hengchuan-journal"));
      }
    }
    Said said;
    FinishInterruptedSaveBeforeReading(file, said);
    EXPECT_TRUE(said.Has("现已补完")) << shared << said.text;
    EXPECT_EQ(test::ReadBytes(file), "new content") << shared;
  }
}

// A journal names its temporary files by their names; what stands at such a
// name is put in place only when it is a regular file of the user's own with
// no other name: someone who may add names to the folder could otherwise
// give a temporary file's name to a second name of the user's private file
// (a hard link), or put a folder there. The journal is then said (a save
// into the folder refused, a read going on) and kept, and the target and the
// private file keep their bytes.
TEST(SaveFolder, ATemporaryFileAJournalNamesIsTheUsersAlone) {
  for (const bool folderThere : {false, true}) {
    SCOPED_TRACE(folderThere ? "a folder at the temporary name" : "a second name of a private file");
    test::TempDir dir;
    const fs::path folder = dir / "groups", secret = dir / "secret.txt", temp = folder / ".hengchuan-aaaaa1.tmp";
    fs::create_directory(folder);
    test::WriteBytes(GroupFilePath(folder, 1), "old\r\n");
    test::WriteBytes(secret, "private\r\n");
    if (folderThere)
      fs::create_directory(temp);
    else
      fs::create_hard_link(secret, temp);
    test::WriteBytes(folder / ".hengchuan-journal", WriteJournal({2, {{false, ".hengchuan-aaaaa1.tmp", "组1.txt"}}}));
    const std::string refusal = "临时文件 \"" + DisplayName(temp) + "\" 不是你的";
    Said read;
    FinishInterruptedSaveBeforeReading(GroupFilePath(folder, 1), read);
    EXPECT_TRUE(read.Has(refusal)) << read.text;
    try {
      SaveFormulaGroups(folder, FormulaTable(std::vector<std::string>{"a+1"}), 1, FileEncoding::Gb18030);
      ADD_FAILURE() << "saved";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find("补完时出错：无法写入文件"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(refusal), std::string::npos) << e.what();
    }
    EXPECT_EQ(test::ReadBytes(GroupFilePath(folder, 1)), "old\r\n");
    EXPECT_EQ(test::ReadBytes(secret), "private\r\n");
    EXPECT_TRUE(fs::exists(folder / ".hengchuan-journal"));
  }
}

// What stands at the journal's name and is the user's own but no journal
// (a folder, say) is kept, said with what it is, and the save's journal goes
// to the user's cache.
TEST(SaveFolder, TheUsersOwnFolderAtTheJournalsNameIsSaid) {
  const CacheHere cache;
  test::TempDir dir;
  const fs::path folder = dir / "groups";
  fs::create_directories(folder / ".hengchuan-journal");
  Said said;
  SaveFormulaGroups(folder, FormulaTable(std::vector<std::string>{"a+1", "b+2"}), 2, FileEncoding::Gb18030, said);
  EXPECT_EQ(test::ReadBytes(GroupFilePath(folder, 2)), "b+2\r\n");
  EXPECT_TRUE(said.Has("已被占用（它不是普通文件）")) << said.text;
  EXPECT_TRUE(fs::is_directory(folder / ".hengchuan-journal"));
}

// A journal planted at `journal` that names the planted `temp` for 组1.txt
// (which holds "the user's own"): a read says `said` (nullptr: nothing) and
// changes nothing; a save into the folder goes on, and neither follows nor
// removes what was planted.
void ExpectNeitherFollowedNorRemoved(const fs::path& folder, const fs::path& journal, const fs::path& temp,
                                     const char* said) {
  Said read;
  FinishInterruptedSaveBeforeReading(GroupFilePath(folder, 1), read);
  if (said)
    EXPECT_TRUE(read.Has(std::string("不能当作保存记录（") + said + "）：没有照它做，也没有删除它。")) << read.text;
  else
    EXPECT_EQ(read.text, "");
  EXPECT_EQ(test::ReadBytes(GroupFilePath(folder, 1)), "the user's own\r\n");

  Said saved;
  ASSERT_TRUE(
      SaveFormulaGroups(folder, FormulaTable(std::vector<std::string>{"a+1", "b+2"}), 2, FileEncoding::Gb18030, saved))
      << saved.text;
  EXPECT_EQ(test::ReadBytes(GroupFilePath(folder, 1)), "a+1\r\n");
  EXPECT_TRUE(fs::exists(fs::symlink_status(journal))) << "never removed";
  EXPECT_EQ(test::ReadBytes(temp), "planted\r\n");
  EXPECT_FALSE(saved.Has("补完")) << saved.text;
}

#ifdef _WIN32

// What Wine can show of another user's hand (another owner is judged in
// Win32FileSecurity and tried in windows_other_users): a journal of the
// user's own that others may change, or that has a second name, is said at
// either name, neither followed nor removed, and the save goes on, its
// journal in the user's cache.
TEST(SaveFolder, AJournalOthersMayChangeIsNeverFollowed) {
  const std::string own = ".hengchuan-journal-" + platform::UserTag();
  struct Case {
    const char* what;
    bool shared;
    std::string name;
    bool secondName;   // else Everyone may write it
    const char* said;  // what a read says, or nullptr for nothing
  };
  const Case cases[] = {
      {"one others may write, in the user's folder", false, ".hengchuan-journal", false, "别的用户也能改写它"},
      {"one others may write, at the user's name in a shared folder", true, own, false, "别的用户也能改写它"},
      {"one with a second name", false, ".hengchuan-journal", true, "别的用户也能改写它"},
      // The user's own, which an earlier version left at the plain name (the
      // plain name of another user's is left alone without a word:
      // windows_other_users).
      {"one others may write, at the plain name in a shared folder", true, ".hengchuan-journal", false,
       "别的用户也能改写它"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CacheHere cache;
    test::TempDir dir;
    const fs::path folder = dir / "shared", journal = folder / Utf8Path(c.name);
    fs::create_directory(folder);
    if (c.shared) MakeShared(folder);
    test::WriteBytes(GroupFilePath(folder, 1), "the user's own\r\n");
    test::WriteBytes(folder / ".hengchuan-planted.tmp", "planted\r\n");
    const std::string text = WriteJournal({2, {{true, ".hengchuan-planted.tmp", "组1.txt"}}});
    if (c.secondName) {
      test::WriteBytes(dir / "elsewhere", text);
      fs::create_hard_link(dir / "elsewhere", journal);
    } else {
      test::WriteBytes(journal, text);
      ASSERT_TRUE(test::GrantEveryone(journal, FILE_GENERIC_WRITE));
    }
    ExpectNeitherFollowedNorRemoved(folder, journal, folder / ".hengchuan-planted.tmp", c.said);
  }
}

#else

constexpr uid_t kOtherUser = 64124;  // a throwaway id that owns nothing else

// A folder of the test's own with the given mode (a TempDir is 0700).
fs::path FolderWithMode(const test::TempDir& dir, mode_t mode) {
  const fs::path folder = dir / "shared";
  fs::create_directory(folder);
  chmod(folder.c_str(), mode);
  return folder;
}

// A journal, lock or link is acted on only when it is the user's own; root
// gets no exception. Planted journals that name the user's own group file
// (a journal may name nothing outside its folder) are never followed nor
// removed, by a read or a save; one at a name this user's saves use is said,
// and the save goes on, keeping its own journal in the user's cache.
TEST(SaveFolder, NothingAnotherUserMadeIsActedOn) {
  if (geteuid() != 0) GTEST_SKIP() << "making files of another user's needs root";
  enum class Planted { OtherOwner, OpenToOthers, Link };
  struct Case {
    const char* what;
    mode_t folder;
    const char* name;
    Planted planted;
    const char* said;  // what a read says, or nullptr for nothing
  };
  const std::string own = ".hengchuan-journal-" + std::to_string(getuid());
  const Case cases[] = {
      {"another user's journal in a sticky folder", 01777, ".hengchuan-journal", Planted::OtherOwner, nullptr},
      {"another user's journal at this user's name", 01777, own.c_str(), Planted::OtherOwner, "它属于用户 uid 64124"},
      {"another user's journal in this user's folder", 0755, ".hengchuan-journal", Planted::OtherOwner,
       "它属于用户 uid 64124"},
      {"a journal others may write", 0755, ".hengchuan-journal", Planted::OpenToOthers, "别的用户也能改写它"},
      {"a link to a journal", 0755, ".hengchuan-journal", Planted::Link, "它是符号链接"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CacheHere cache;
    test::TempDir dir;
    const fs::path folder = FolderWithMode(dir, c.folder);
    test::WriteBytes(GroupFilePath(folder, 1), "the user's own\r\n");
    chmod(GroupFilePath(folder, 1).c_str(), 0600);
    const fs::path temp = folder / ".hengchuan-planted.tmp", journal = folder / Utf8Path(c.name);
    test::WriteBytes(temp, "planted\r\n");
    const std::string text = WriteJournal({2, {{true, ".hengchuan-planted.tmp", "组1.txt"}}});
    if (c.planted == Planted::Link) {
      test::WriteBytes(dir / "elsewhere", text);
      fs::create_symlink(dir / "elsewhere", journal);
    } else {
      test::WriteBytes(journal, text);
      chmod(journal.c_str(), c.planted == Planted::OpenToOthers ? 0666 : 0600);
      if (c.planted == Planted::OtherOwner) {
        ASSERT_EQ(chown(journal.c_str(), kOtherUser, kOtherUser), 0);
      }
    }
    ASSERT_EQ(chown(temp.c_str(), kOtherUser, kOtherUser), 0);
    ExpectNeitherFollowedNorRemoved(folder, journal, temp, c.said);
  }
}

// In a folder that is sticky and writable by everyone, a link owned by
// neither the user nor the folder's owner is not followed (the kernel's
// protected_symlinks rule, which the program's own reading of links would
// otherwise pass by): the save is refused, naming the link, and the file it
// leads to keeps its bytes. Elsewhere, and for links of the user's or the
// folder owner's, links are followed as before.
TEST(SaveFolder, LinksInASharedFolderFollowTheKernelsRule) {
  if (geteuid() != 0) GTEST_SKIP() << "making links of another user's needs root";
  struct Case {
    const char* what;
    mode_t folder;
    uid_t folderOwner;
    uid_t linkOwner;
    bool followed;
  };
  const Case cases[] = {
      {"another user's link in a sticky folder", 01777, 0, kOtherUser, false},
      {"the user's own link in a sticky folder", 01777, 0, 0, true},
      {"the folder owner's link in a sticky folder", 01777, kOtherUser, kOtherUser, true},
      {"another user's link in a folder that is not sticky", 0777, 0, kOtherUser, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CacheHere cache;
    test::TempDir dir;
    const fs::path folder = FolderWithMode(dir, c.folder);
    ASSERT_EQ(chown(folder.c_str(), c.folderOwner, c.folderOwner), 0);
    const fs::path secret = dir / "secret.txt";
    test::WriteBytes(secret, "private\r\n");
    chmod(secret.c_str(), 0600);
    fs::create_symlink(secret, GroupFilePath(folder, 1));
    ASSERT_EQ(lchown(GroupFilePath(folder, 1).c_str(), c.linkOwner, c.linkOwner), 0);
    try {
      SaveFormulaGroups(folder, FormulaTable(std::vector<std::string>{"a+1", "b+2"}), 2, FileEncoding::Gb18030);
      EXPECT_TRUE(c.followed) << "saved through the link";
      EXPECT_EQ(test::ReadBytes(secret), "a+1\r\n");
    } catch (const FileError& e) {
      EXPECT_FALSE(c.followed) << e.what();
      EXPECT_EQ(std::string(e.what()),
                "无法写入文件 \"" + DisplayName(GroupFilePath(folder, 1)) + "\"：符号链接 \"" +
                    DisplayName(GroupFilePath(folder, 1)) +
                    "\" 是用户 uid 64124 放在人人可写的共享文件夹里的，不会跟着它写入。没有改动任何文件。");
      EXPECT_EQ(test::ReadBytes(secret), "private\r\n");
      EXPECT_FALSE(fs::exists(GroupFilePath(folder, 2)));
    }
  }
}

// A FIFO another user put in a sticky folder writable by everyone, or a FIFO
// that another user's link there leads to (a disk's device takes the same
// way), is never written: that user could take what the save writes, keep it
// waiting for ever, or have root's save write over a disk. Each pipe here has
// a reader, so a save that wrongly writes it finishes rather than waits.
TEST(SaveFolder, PipesAndDevicesInASharedFolderFollowTheKernelsRule) {
  if (geteuid() != 0) GTEST_SKIP() << "making files of another user's needs root";
  struct Case {
    const char* what;
    mode_t folder;
    uid_t pipeOwner;
    bool throughLink;     // 组1.txt is another user's link to a pipe of the user's elsewhere
    const char* refused;  // what the message names, or nullptr where the pipe is written
  };
  const Case cases[] = {
      {"another user's pipe in a sticky folder", 01777, kOtherUser, false, "管道"},
      {"another user's link to a pipe, in a sticky folder", 01777, 0, true, "符号链接"},
      {"the user's own pipe in a sticky folder", 01777, 0, false, nullptr},
      {"another user's pipe in a folder that is not sticky", 0777, kOtherUser, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CacheHere cache;
    test::TempDir dir;
    const fs::path folder = FolderWithMode(dir, c.folder);
    const fs::path group = GroupFilePath(folder, 1);
    const fs::path pipe = c.throughLink ? dir / "pipe" : group;
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    ASSERT_EQ(chown(pipe.c_str(), c.pipeOwner, c.pipeOwner), 0);
    if (c.throughLink) {
      fs::create_symlink(pipe, group);
      ASSERT_EQ(lchown(group.c_str(), kOtherUser, kOtherUser), 0);
    }
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::string got(64, '\0');
    try {
      SaveFormulaGroups(folder, FormulaTable(std::vector<std::string>{"a+1", "b+2"}), 2, FileEncoding::Gb18030);
      EXPECT_EQ(c.refused, nullptr) << "wrote the pipe";
      got.resize(static_cast<size_t>(std::max<ssize_t>(read(reader, got.data(), got.size()), 0)));
      EXPECT_EQ(got, "a+1\r\n");
    } catch (const FileError& e) {
      ASSERT_NE(c.refused, nullptr) << e.what();
      const fs::path named = c.throughLink ? group : pipe;
      EXPECT_EQ(std::string(e.what()), "无法写入文件 \"" + DisplayName(group) + "\"：" + c.refused + " \"" +
                                           DisplayName(named) + "\" 是用户 uid 64124 放在人人可写的共享文件夹里的，" +
                                           (c.throughLink ? "不会跟着它写入" : "不会写入它") + "。没有改动任何文件。");
      EXPECT_EQ(read(reader, got.data(), got.size()), 0) << "the pipe was written";
      EXPECT_FALSE(fs::exists(GroupFilePath(folder, 2)));
    }
    close(reader);
  }
}

#endif

}  // namespace
}  // namespace hc
