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
  const int32_t written = SaveFormulaGroups(folder, table, groups, encoding, {}, Interrupted);
  if (written == groups) {
    const std::vector<int32_t> leftover = LeftoverGroupNumbers(folder, groups);
    if (!leftover.empty())
      console.Err("注意：文件夹中还有以前分组保存的 " + LeftoverGroupNames(leftover) +
                  "，和这次的分组一起使用会有重复的公式。\n");
    return true;
  }
  auto name = [&](int32_t k) { return PathText(GroupFilePath(folder, k).filename()); };
  std::string message = "已中止：";
  if (written == 0)
    message += "没有写入新的分组文件";
  else if (written == 1)
    message += name(1) + " 是新写入的";
  else
    message += name(1) + " … " + name(written) + " 是新写入的";
  message += "，" + name(written + 1) + (written + 1 < groups ? " … " + name(groups) : "") + " 没有写入（原有的保持原样）。\n";
  console.Err(message);
  return false;
}

}  // namespace hc::cli
