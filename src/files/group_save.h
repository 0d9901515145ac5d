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

#include "base/text_codec.h"
#include "engine/formula_table.h"
#include "files/file_replacement.h"
#include "files/formula_file.h"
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

// How far a group save has come: rows written out of all rows. Called after
// each piece of about a quarter megabyte and after each file, on the thread that
// runs the save.
using GroupSaveProgress = std::function<void(size_t rowsWritten, size_t rowsTotal)>;

// The group files of one save, written all or nothing, one group after
// another by whoever makes their bytes (the table's group save, split's
// copy of a file): the folder taken first (SaveFolder: one save at a time,
// a save cut short finished, leftovers removed), every group written to its
// temporary file (flushed to disk; a group to be written in place staged in
// the user's cache, with its space reserved), and only when all K are ready
// put in place under a journal (files/save_folder.h). Until then a failure
// throws FileError naming the file, the reason and "没有改动任何文件。", and
// the folder is as it was, with no temporary file left. On Windows a folder
// whose name Windows does not keep (files/windows_names.h) is refused
// before it is touched (InputError).
class GroupFiles {
 public:
  // held() is false when `notices.stop` ended the wait for another save.
  // `injected` makes the system's calls for every group fail, for tests.
  GroupFiles(const std::filesystem::path& folder, int32_t groups, const SaveNotices& notices,
             const platform::InjectedErrors* injected = nullptr);
  bool held() const { return folder_.held(); }
  // Refuses at once where the groups' `bytes` (an estimate) clearly cannot
  // fit: "无法分组保存到 "组"：需要 N MB，磁盘只剩 M MB。没有改动任何文件。"
  void CheckRoom(uint64_t bytes) const;
  // Group k (1 … K, in order) begins, is written and ends.
  void Begin(int32_t k);
  void Write(std::string_view bytes);
  void End();
  // All K groups in place. A failure says which files are new; where some
  // are, the next touch of the folder finishes the save.
  void Place();

 private:
  template <typename Call>
  void Preparing(Call&& call);

  std::filesystem::path path_;
  int32_t groups_;
  const platform::InjectedErrors* injected_;
  SaveFolder folder_;
  std::vector<std::unique_ptr<FileReplacement>> files_;
};

// The table's group save through GroupFiles. `stopRequested` (asked between
// pieces, from the thread that runs the save, and while it waits for another
// save) makes it return false, the folder as it was. `say` hears what the
// folder needed first (SaveNotices). The table must not change until it
// returns. `groups` must already be checked (ParseGroupCount). True when all
// the files are in place.
bool SaveFormulaGroups(const std::filesystem::path& folder, const FormulaTable& table, int32_t groups,
                       FileEncoding encoding, const GroupSaveProgress& progress = {},
                       const StopCheck& stopRequested = {}, const std::function<void(const std::string&)>& say = {});

}  // namespace hc
