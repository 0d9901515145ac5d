#include "cli/group_files.h"

#include <string>

#include "base/utf8_path.h"
#include "cli/terminal.h"
#include "files/file_error.h"
#include "files/group_save.h"
#include "files/leftover_groups.h"
#include "platform/folders.h"
#include "platform/system_error.h"

namespace hc::cli {

bool SaveGroupsUntilInterrupted(Console& console, const std::filesystem::path& folder, const FormulaTable& table,
                                int32_t groups, FileEncoding encoding) {
  // --output-dir names the folder to write into; like other tools, make it
  // (and its parents) when it is not there yet.
  try {
    platform::CreateFolders(folder);
  } catch (const platform::SystemError& e) {
    throw CannotCreateFolder(folder, e.code().value());
  }
  InterruptGuard guard;
  if (SaveFormulaGroups(folder, table, groups, encoding, {}, Interrupted)) {
    const std::vector<int32_t> leftover = LeftoverGroupNumbers(folder, groups);
    if (!leftover.empty())
      console.Err("注意：文件夹中还有以前分组保存的 " + LeftoverGroupNames(leftover) +
                  "，和这次的分组一起使用会有重复的公式。\n");
    return true;
  }
  console.Err("已中止：没有改动任何文件。\n");
  return false;
}

}  // namespace hc::cli
