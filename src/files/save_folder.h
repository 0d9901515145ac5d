#pragma once
// A save's hold on the folder it writes to, and the step that puts its files
// in place so that no kill, power cut, logout or second save loses a formula,
// and no other user can redirect, stall or block it:
//   - one save of a user at a time writes a folder (platform::FolderLock, a
//     lock in the user's own cache that no other user can hold); a second
//     one waits, saying so, and may be stopped while it waits;
//   - before the first file in the folder changes, every new file is
//     complete under a temporary name beside its target (or, for a file
//     written in place where nothing can be made beside it, in a staging
//     file in the user's cache), every such name is flushed in its folder,
//     and a journal naming each of them and its target is flushed to disk
//     (files/save_journal.h): in the files' own folder, named by plain names
//     so that it means the same wherever the folder is later found
//     (.hengchuan-journal; .hengchuan-journal-UID where other users may add
//     names to the folder), else "journal" in the folder's staging folder in
//     the user's cache. The journal goes once the last file is in place and
//     flushed;
//   - while the files are put in place, the signals and console events that
//     end the program wait (platform::EndingHeld);
//   - the next save into the folder, and a read of a file in it, finds a
//     journal a killed save left and finishes that save: every file it names
//     whose new content still stands is put in place, as the save would
//     have done. A journal is followed only when it is the user's own (not a
//     link, owned by the real user, root included, writable by no one else,
//     judged on the open file) and names only what its place allows; one
//     that is not is never followed nor removed, and is said where it stands
//     at a name this user's saves use;
//   - temporary files that a killed save left before its journal existed
//     (.hengchuan-XXXXXX.tmp of the user's own, in the folder and in its
//     staging folder) are removed by the next save, which says how many and
//     how large, where no journal is left that could name them; a read
//     removes nothing.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/progress.h"
#include "files/file_replacement.h"
#include "files/save_journal.h"
#include "platform/folders.h"

namespace hc {

// Where the new content of a file in `folder` waits when it is written in
// place and nothing can be made beside it: a folder of its own in the user's
// cache (platform::UserCacheFolder), named after `folder`. Empty where the
// user has no cache folder of the user's own.
std::filesystem::path StagingFolderFor(const std::filesystem::path& folder);

// Why the user has no cache folder, for a message: "缓存 "…"（它属于用户 bob）".
std::string NoCacheReason();

// "12.5 MB" below 100 MB, "3,210 MB" from there: a size in messages.
std::string MegabytesText(uint64_t bytes);

class SaveFolder {
 public:
  // Takes `folder` for one save, as the header says: waits while another
  // save holds it ("另一个保存正在写这个文件夹，等待…", once), finishes a save
  // there that was cut short and removes what killed saves left, each a
  // notice to `progress` (WorkNotice::Kind says which; the wait is followed
  // by WaitOver once the folder is taken). held() is false when `progress`
  // was cancelled while it waited. FileError when a save cut short cannot be
  // finished: nothing is written into the folder until it is.
  SaveFolder(const std::filesystem::path& folder, Progress& progress);
  // For a read of a file in `folder`: the same, except that nothing is
  // removed, and a save that cannot be finished is said, not thrown.
  struct ForReading {};
  SaveFolder(const std::filesystem::path& folder, Progress& progress, ForReading);
  ~SaveFolder();
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;

  bool held() const { return held_; }

  // Where `bytes` more bytes (an estimate) clearly cannot fit on the
  // folder's disk, the reason to refuse the save at once: "需要 N MB，磁盘只剩 M MB".
  std::optional<std::string> NoRoomFor(uint64_t bytes) const;

  // Puts the prepared files in place as one step, in order. Without a
  // journal where that is one rename of a new file; otherwise as the
  // header says. A failure throws PlacementFailed: `placed` files are new;
  // where none is, the journal and the prepared files are gone and nothing
  // changed, else the journal stays for the next touch to finish.
  void PlaceAll(const std::vector<FileReplacement*>& files);

 private:
  void Take(bool reading);
  // Writes the journals of `entries` (flushed, their new contents' names
  // flushed first), adding each one's path to `journals`. FileError.
  void WriteJournals(const std::vector<JournalEntry>& entries, std::vector<std::filesystem::path>& journals);

  std::filesystem::path folder_;
  Progress* progress_;
  std::unique_ptr<platform::FolderLock> lock_;
  bool held_ = false;
};

// PlaceAll's failure: the file that could not be put in place (its index;
// those before it are in place), and the reason, worded, for the save to
// turn into the FileError it throws.
struct PlacementFailed : ControlFlow {
  PlacementFailed(size_t failed, std::string message, bool journalKept, std::filesystem::path journal)
      : failed(failed), message(std::move(message)), journalKept(journalKept), journal(std::move(journal)) {}

  size_t failed;
  std::string message;  // "无法写入文件 "x"：reason。" (and, in place, what it now holds)
  // Something changed: the journal stays, and the next touch finishes the
  // save. Note() says so.
  bool journalKept;
  std::filesystem::path journal;
  std::string Note() const;
};

// Before reading `file`: finishes a save into its folder (and, where `file`
// is a link, into the folder of the file it leads to) that was cut short, as
// SaveFolder does, saying what it did through `progress`. Nothing happens
// where no journal stands (the usual case costs a few lookups), and nothing
// is removed but a journal finished. A save that cannot be finished is said
// (InterruptedSaveNotFinished), not thrown: the read goes on.
void FinishInterruptedSaveBeforeReading(const std::filesystem::path& file, Progress& progress);

}  // namespace hc
