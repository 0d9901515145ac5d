#include "cli/group_files.h"

#include <string>

#include "base/utf8_path.h"
#include "cli/terminal.h"
#include "files/file_error.h"
#include "files/group_save.h"
#include "files/leftover_groups.h"

namespace hc::cli {

bool SaveGroupsUntilInterrupted(Console& console, const std::filesystem::path& folder, const FormulaTable& table,
                                int32_t groups, FileEncoding encoding) {
  // --output-dir names the folder to write into; like other tools, make it
  // (and its parents) when it is not there yet.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw CannotCreateFolder(folder, ec.default_error_condition().value());
  InterruptGuard guard;
  if (SaveFormulaGroups(folder, table, groups, encoding, {}, Interrupted)) {
    const std::string notice = LeftoverGroupsNotice(folder, groups);
    if (!notice.empty()) console.Err(notice + "\n");
    return true;
  }
  console.Err("已中止：没有改动任何文件。\n");
  return false;
}

}  // namespace hc::cli
