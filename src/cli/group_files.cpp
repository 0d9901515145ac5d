#include "cli/group_files.h"

#include <string>

#include "base/utf8_path.h"
#include "cli/terminal.h"
#include "files/group_save.h"

namespace hc::cli {

bool SaveGroupsUntilInterrupted(Console& console, const std::filesystem::path& folder, const FormulaTable& table,
                                int32_t groups, FileEncoding encoding) {
  InterruptGuard guard;
  const int32_t written = SaveFormulaGroups(folder, table, groups, encoding, {}, Interrupted);
  if (written == groups) return true;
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
