/*
 * Saves group files for a command so that Ctrl-C can stop the save, and finishes saves cut short
 * before their files are read. A group save makes the folder, writes under an interrupt guard, and
 * only when it succeeded names the older group files left over.
 */
#include "cli/group_files.h"

#include <string>

#include "base/translation.h"
#include "base/utf8_path.h"
#include "cli/terminal.h"
#include "files/file_error.h"
#include "files/group_save.h"
#include "files/leftover_groups.h"
#include "files/save_folder.h"
#include "platform/folders.h"
#include "platform/system_error.h"

namespace hc::cli {

void FinishInterruptedSaves(Console& console, const std::vector<std::string>& files) {
  TerminalProgress notices(console, false);
  for (const std::string& file : files) FinishInterruptedSaveBeforeReading(Utf8Path(file), notices);
}

// --output-dir names the folder to write into; like other tools, make it
// (and its parents) when it is not there yet.
void MakeOutputFolder(const std::filesystem::path& folder) {
  // Only SystemError is turned into the error that names the folder; other exceptions pass
  // through.
  try {
    platform::CreateFolders(folder);
  } catch (const platform::SystemError& e) {
    throw CannotCreateFolder(folder, e.code().value());
  }
}

void NameOldGroups(Console& console, const std::filesystem::path& folder, int32_t groups) {
  const std::string notice = LeftoverGroupsNotice(folder, groups);
  if (!notice.empty()) console.Err(notice + "\n");
}

bool SaveGroupsUntilInterrupted(Console& console, const std::filesystem::path& folder, const FormulaTable& table,
                                int32_t groups, FileEncoding encoding, bool show) {
  MakeOutputFolder(folder);
  InterruptGuard guard;
  bool saved;
  {
    // The inner block ends the progress display before anything below writes to standard error.
    TerminalProgress progress(console, show, Tr("hc::cli", "保存中"), TerminalProgress::Unit::Bytes);
    saved = SaveFormulaGroups(folder, table, groups, encoding, progress);
  }
  if (saved) {
    NameOldGroups(console, folder, groups);
    return true;
  }
  console.Err(Tr("hc::cli", "已中止：没有改动任何文件。\n"));
  return false;
}

}  // namespace hc::cli
