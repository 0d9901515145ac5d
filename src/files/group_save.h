#pragma once
// Group save: the table split into K numbered files 组1.txt … 组K.txt, in
// table order, sizes differing by at most one, the earlier files taking the
// extra entries. No formula is left out.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "base/text_codec.h"
#include "engine/formula_table.h"
#include "engine/progress.h"
#include "files/file_replacement.h"
#include "files/save_folder.h"

namespace hc {

// The number of groups typed by the user: an integer from 1 to the number of
// formulas. InputError otherwise ("'x' is not a valid integer value" for text
// that does not convert, a Chinese message for the rest).
int32_t ParseGroupCount(std::string_view text, size_t formulaCount);

// The sizes of `groups` groups of `total` entries.
std::vector<size_t> GroupSizes(size_t total, int32_t groups);

// folder/组k.txt
std::filesystem::path GroupFilePath(const std::filesystem::path& folder, int32_t k);

// The group files of one save, written all or nothing, one group after
// another by whoever makes their bytes (the table's group save, split's
// copy of a file): the folder taken first (SaveFolder: one save at a time,
// a save cut short finished, leftovers removed), every group written to its
// temporary file (flushed to disk; a group to be written in place staged in
// the user's cache, with its space reserved), and only when all K are ready
// put in place under a journal (files/save_folder.h). Until then a failure
// throws FileError naming the file, the reason and "没有改动任何文件。", and
// the folder is as it was, with no temporary file left. `progress` hears
// what the folder needed first (SaveFolder), the bytes all groups will take
// and those on the disk so far, and is asked after every write whether to
// stop. On Windows a folder whose name Windows does not keep
// (files/windows_names.h) is refused before it is touched (InputError).
class GroupFiles {
 public:
  // held() is false when `progress` was cancelled while the save waited for
  // another one. `injected` makes the system's calls for every group fail,
  // for tests.
  GroupFiles(const std::filesystem::path& folder, int32_t groups, Progress& progress,
             const platform::InjectedErrors* injected = nullptr);
  bool held() const { return folder_.held(); }
  // Refuses at once where the groups' `bytes` (an estimate) clearly cannot
  // fit: "无法分组保存到 "组"：需要 N MB，磁盘只剩 M MB。没有改动任何文件。"
  // Otherwise they are the progress's total.
  void CheckRoom(uint64_t bytes) const;
  // Why groups in `encoding` cannot be saved into `folder`, before anything
  // is touched: "无法分组保存到 "组"：“𠀀”（U+20000）无法用 Big5 表示（可改用
  // UTF-8）。没有改动任何文件。"
  static FileError NotInEncoding(const std::filesystem::path& folder, char32_t character, FileEncoding encoding);
  // Group k (1 … K, in order) begins, is written and ends. Begin and Write
  // throw WorkCancelled once the progress is cancelled.
  void Begin(int32_t k);
  void Write(std::string_view bytes);
  void End();
  // All K groups in place. False, nothing changed and no temporary file
  // left, when the progress was cancelled first. A failure says which files
  // are new; where some are, the next touch of the folder finishes the save.
  bool Place();

 private:
  template <typename Call>
  void Preparing(Call&& call);

  std::filesystem::path path_;
  int32_t groups_;
  Progress& progress_;
  const platform::InjectedErrors* injected_;
  uint64_t flushedBefore_ = 0;  // the bytes of the groups ended so far
  SaveFolder folder_;
  std::vector<std::unique_ptr<FileReplacement>> files_;
};

// The table's group save through GroupFiles, reporting to `progress` as
// GroupFiles does, on the thread that runs the save. A cancelled progress
// (asked between pieces and while it waits for another save) makes it
// return false, the folder as it was. The table must not change until it
// returns. `groups` must already be checked (ParseGroupCount). In Big5, a
// character Big5 lacks is refused before anything is touched
// (GroupFiles::NotInEncoding). True when all the files are in place.
bool SaveFormulaGroups(const std::filesystem::path& folder, const FormulaTable& table, int32_t groups,
                       FileEncoding encoding, Progress& progress = NoProgress());

}  // namespace hc
