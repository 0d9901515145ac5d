#include "files/group_save.h"

#include <string>

#include "base/convert.h"
#include "base/errors.h"
#include "base/utf8_path.h"
#include "files/formula_file.h"

namespace hc {

int32_t ParseGroupCount(std::string_view text, size_t formulaCount) {
  const int32_t groups = StrToInt(text);
  if (groups >= 1 && static_cast<uint64_t>(groups) <= formulaCount) return groups;
  const std::string total = std::to_string(formulaCount);
  std::string message = "组数须是 1 到 " + total + " 之间的整数（共有 " + total + " 条公式），输入的是 ";
  message.append(std::to_string(groups)).append("。");
  throw InputError(message);
}

std::vector<size_t> GroupSizes(size_t total, int32_t groups) {
  const size_t k = static_cast<size_t>(groups);
  std::vector<size_t> sizes(k, total / k);
  for (size_t g = 0; g < total % k; ++g) ++sizes[g];
  return sizes;
}

std::filesystem::path GroupFilePath(const std::filesystem::path& folder, int32_t k) {
  return folder / Utf8Path("组" + std::to_string(k) + ".txt");
}

int32_t SaveFormulaGroups(const std::filesystem::path& folder, const FormulaTable& table, int32_t groups,
                          FileEncoding encoding, const std::function<void(int32_t)>& afterFile,
                          const StopCheck& stopRequested) {
  const std::vector<size_t> sizes = GroupSizes(table.size(), groups);
  size_t first = 0;
  for (int32_t k = 1; k <= groups; ++k) {
    if (stopRequested && stopRequested()) return k - 1;
    const std::filesystem::path file = GroupFilePath(folder, k);
    try {
      if (!WriteFormulaFile(file, table, encoding, first, sizes[static_cast<size_t>(k - 1)], stopRequested))
        return k - 1;
    } catch (const FileError& e) {
      throw FileError(std::string(e.what()) + "此前已写入 " + std::to_string(k - 1) + " 个分组文件。");
    }
    first += sizes[static_cast<size_t>(k - 1)];
    if (afterFile) afterFile(k);
  }
  return groups;
}

}  // namespace hc
