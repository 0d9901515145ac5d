#include "files/save_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "base/utf8_path.h"
#include "files/group_save.h"
#include "support/temp_dir.h"
#include "support/windows_files.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace hc {
namespace {

namespace fs = std::filesystem;

using test::Entries;

// What a save said, for a test to look at.
struct Said {
  std::mutex mutex;
  std::string text;
  std::function<void(const std::string&)> Hear() {
    return [this](const std::string& line) {
      const std::lock_guard lock(mutex);
      text += line + "\n";
    };
  }
  bool Has(std::string_view part) {
    const std::lock_guard lock(mutex);
    return text.find(part) != std::string::npos;
  }
};

// The user's cache, where the new content of a file written in place
// waits, in a folder of the test's own.
class CacheHere {
 public:
  CacheHere() {
#ifdef _WIN32
    _putenv_s("LOCALAPPDATA", PathText(dir_.path()).c_str());
#else
    setenv("XDG_CACHE_HOME", dir_.path().c_str(), 1);
#endif
  }
  const fs::path& path() const { return dir_.path(); }

 private:
  test::TempDir dir_;
};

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
      SaveFolder folder(dir.path(), {});  // first, as every save takes its folder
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
#ifdef _WIN32  // the journal and the new content beside f.txt, hidden as the folder's lock is
    for (const std::string& name : Entries(dir.path())) EXPECT_EQ(test::IsHidden(dir / name), name != "f.txt") << name;
#endif
    Said said;
    FinishInterruptedSaveBeforeReading(file, {said.Hear(), {}});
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
  std::optional<SaveFolder> first(std::in_place, dir.path(), SaveNotices{});
  ASSERT_TRUE(first->held());

  Said stopped;
  EXPECT_FALSE(SaveFormulaGroups(
      dir.path(), table, 3, FileEncoding::Gb18030, {}, [&] { return stopped.Has("等待"); }, stopped.Hear()));
  EXPECT_TRUE(stopped.Has("另一个保存正在写这个文件夹，等待…")) << stopped.text;

  Said said;
  bool saved = false;
  std::thread second(
      [&] { saved = SaveFormulaGroups(dir.path(), table, 3, FileEncoding::Gb18030, {}, {}, said.Hear()); });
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
  FinishInterruptedSaveBeforeReading(GroupFilePath(dir.path(), 2), {said.Hear(), {}});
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
                               static_cast<size_t>(-1), {}, {next.Hear(), {}}));
  EXPECT_TRUE(next.Has("已删除以前被中断的保存留下的 1 个临时文件（100 字节）。")) << next.text;
  EXPECT_FALSE(next.Has("补完")) << next.text;
  EXPECT_EQ(Entries(dir.path()),
            (std::vector<std::string>{".hengchuan-mine.tmp", "f.txt", "组1.txt", "组2.txt", "组3.txt"}));
}

}  // namespace
}  // namespace hc
