// What a power cut leaves on a file system without a metadata journal
// (ext2, ext4 without its journal, FAT, exFAT): there a name reaches the disk
// only when its folder is flushed, and a file's link count only when the
// file is, in any order. The saves' steps are watched (platform/disk_steps.h)
// and played on a model of such a disk that checks what every step relies
// on: before the first user's file changes (a rename over it, a link to its
// name, a write in place), every name made so far (temporary files, the
// journal, folders) and every new link count is on the disk; before a
// journal goes, every file it names is in place on the disk; at the end,
// nothing the save changed is still only in memory. A missing flush shows as
// the step that relies on it.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>

#include "files/group_save.h"
#include "files/save_folder.h"
#include "files/save_journal.h"
#include "files/write_formula_file.h"
#include "platform/disk_steps.h"
#include "platform/folders.h"
#include "support/temp_dir.h"

namespace hc {
namespace {

namespace fs = std::filesystem;
using platform::DiskStep;

#ifndef _WIN32

class DiskWithoutJournal : public platform::DiskStepWatcher {
 public:
  DiskWithoutJournal() { platform::WatchDiskSteps(this); }
  ~DiskWithoutJournal() override { platform::WatchDiskSteps(nullptr); }

  void Saw(const DiskStep& step) override {
    const std::lock_guard lock(mutex_);
    using K = DiskStep::Kind;
    switch (step.kind) {
      case K::Create:
      case K::Link:
      case K::MakeFolder:
        if (step.kind != K::MakeFolder && Target(step.name)) RelyOnNames("linking " + step.name);
        names_[step.folder].push_back(step);
        unsynced_.insert(step.file);
        break;
      case K::Rename:
        if (Target(step.name)) RelyOnNames("renaming " + step.from + " to " + step.name);
        names_[step.folder].push_back(step);
        break;
      case K::Remove:
        if (Journal(step.name)) RelyOnPlaced("removing the journal " + step.name);
        names_[step.folder].push_back(step);
        break;
      case K::WriteInPlace:
        RelyOnNames("writing in place");
        written_.insert(step.file);
        break;
      case K::SyncFile:
        unsynced_.erase(step.file);
        written_.erase(step.file);
        break;
      case K::SyncFolder:
        names_.erase(step.folder);
        unsynced_.erase(step.folder);
        break;
    }
    ++steps_;
  }

  // At the end of a save: nothing it changed is only in memory.
  void AtEnd(const std::string& what) {
    const std::lock_guard lock(mutex_);
    RelyOnPlaced("the end of " + what);
    for (const auto& [folder, steps] : names_)
      for (const DiskStep& s : steps)
        if (s.kind == DiskStep::Kind::MakeFolder) faults_.push_back(what + ": the folder " + s.name + " not flushed");
    for (const std::string& file : unsynced_) faults_.push_back(what + ": the link count of " + file + " not flushed");
    names_.clear();
    unsynced_.clear();
  }

  std::vector<std::string> faults() {
    const std::lock_guard lock(mutex_);
    return faults_;
  }
  int steps() {
    const std::lock_guard lock(mutex_);
    return steps_;
  }

 private:
  static bool Temporary(const std::string& name) { return IsTemporaryName(name); }
  static bool Journal(const std::string& name) { return name.starts_with(".hengchuan-journal") || name == "journal"; }
  static bool Target(const std::string& name) { return !Temporary(name) && !Journal(name); }

  // Every name made, and every new link count, is on the disk.
  void RelyOnNames(const std::string& step) {
    for (const auto& [folder, steps] : names_)
      for (const DiskStep& s : steps)
        if (s.kind != DiskStep::Kind::Rename && s.kind != DiskStep::Kind::Remove)
          faults_.push_back(step + " relies on the name " + s.name + ", not flushed in its folder");
    for (const std::string& file : unsynced_) faults_.push_back(step + " relies on file " + file + ", not flushed");
  }
  // Every file put in place is on the disk.
  void RelyOnPlaced(const std::string& step) {
    for (const auto& [folder, steps] : names_)
      for (const DiskStep& s : steps)
        if ((s.kind == DiskStep::Kind::Rename || s.kind == DiskStep::Kind::Link) && Target(s.name))
          faults_.push_back(step + " relies on " + s.name + " being in place, not flushed in its folder");
    for (const std::string& file : written_)
      faults_.push_back(step + " relies on file " + file + ", written in place, not flushed");
  }

  std::mutex mutex_;
  std::map<std::string, std::vector<DiskStep>> names_;  // per folder, since it was last flushed
  std::set<std::string> unsynced_;                      // files and folders whose new link count is not on the disk
  std::set<std::string> written_;                       // written in place, not flushed
  std::vector<std::string> faults_;
  int steps_ = 0;
};

const FormulaTable kTable(std::vector<std::string>{"a+1", "b+2", "c+3", "d+4", "e+5", "f+6"});

// Every kind of save, each played on the model: a group save over older
// groups (journal, renames), into folders it makes (the CLI's --output-dir),
// groups written in place beside themselves (their new files would not get
// the old ones' owner), a save over a file and of a new one, and the next
// touch finishing a save cut short.
TEST(PowerCut, EveryNameIsFlushedBeforeAStepReliesOnIt) {
  test::TempDir dir;
  test::TempDir cache;
  setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
  DiskWithoutJournal disk;

  for (int k = 1; k <= 3; ++k) test::WriteBytes(GroupFilePath(dir.path(), k), "old\r\n");
  ASSERT_TRUE(SaveFormulaGroups(dir.path(), kTable, 3, FileEncoding::Gb18030));
  disk.AtEnd("a group save over older groups");

  const fs::path made = dir / "new" / "deeper";
  platform::CreateFolders(made);
  ASSERT_TRUE(SaveFormulaGroups(made, kTable, 2, FileEncoding::Gb18030));
  disk.AtEnd("a group save into folders it made");

  const platform::InjectedErrors refused{.keepOwnerAndMode = EPERM};
  {
    GroupFiles out(dir.path(), 2, NoProgress(), &refused);
    for (int k = 1; k <= 2; ++k) {
      out.Begin(k);
      out.Write("in place " + std::to_string(k) + "\r\n");
      out.End();
    }
    out.Place();
  }
  EXPECT_EQ(test::ReadBytes(GroupFilePath(dir.path(), 2)), "in place 2\r\n");
  disk.AtEnd("a group save in place");

  ASSERT_TRUE(WriteFormulaFile(dir / "one.txt", kTable, FileEncoding::Gb18030));
  disk.AtEnd("a save of a new file");
  ASSERT_TRUE(WriteFormulaFile(dir / "one.txt", kTable, FileEncoding::Gb18030));
  disk.AtEnd("a save over a file");

  // A group save cut short after its first rename: the next read finishes it.
  for (int k = 1; k <= 3; ++k) test::WriteBytes(GroupFilePath(dir.path(), k), "old\r\n");
  test::WriteBytes(dir / ".hengchuan-aaaaa2.tmp", "new 2\r\n");
  test::WriteBytes(dir / ".hengchuan-aaaaa3.tmp", "new 3\r\n");
  test::WriteBytes(dir / ".hengchuan-journal", WriteJournal({2,
                                                             {{false, ".hengchuan-aaaaa1.tmp", "组1.txt"},
                                                              {false, ".hengchuan-aaaaa2.tmp", "组2.txt"},
                                                              {false, ".hengchuan-aaaaa3.tmp", "组3.txt"}}}));
  platform::FlushFolder(dir.path());  // the fixture as a cut left it, on the disk
  FinishInterruptedSaveBeforeReading(GroupFilePath(dir.path(), 1), NoProgress());
  EXPECT_EQ(test::ReadBytes(GroupFilePath(dir.path(), 3)), "new 3\r\n");
  disk.AtEnd("finishing a save cut short");

  EXPECT_GT(disk.steps(), 40);
  for (const std::string& fault : disk.faults()) ADD_FAILURE() << fault;
  unsetenv("XDG_CACHE_HOME");
}

#endif

}  // namespace
}  // namespace hc
