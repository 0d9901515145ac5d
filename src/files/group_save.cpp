#include "files/group_save.h"

#include <memory>
#include <string>

#include "base/convert.h"
#include "base/errors.h"
#include "base/utf8_path.h"
#include "files/file_replacement.h"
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

namespace {

std::string GroupName(const std::filesystem::path& folder, int32_t k) { return PathText(GroupFilePath(folder, k).filename()); }

// Thrown through RenderFormulaText to abandon the save.
struct Stopped {};

}  // namespace

bool SaveFormulaGroups(const std::filesystem::path& folder, const FormulaTable& table, int32_t groups,
                       FileEncoding encoding, const GroupSaveProgress& progress, const StopCheck& stopRequested) {
  const std::vector<size_t> sizes = GroupSizes(table.size(), groups);
  std::vector<std::unique_ptr<FileReplacement>> files;
  files.reserve(sizes.size());
  size_t first = 0;
  try {
    for (int32_t k = 1; k <= groups; ++k) {
      if (stopRequested && stopRequested()) return false;
      const size_t count = sizes[static_cast<size_t>(k - 1)];
      files.push_back(std::make_unique<FileReplacement>(GroupFilePath(folder, k)));
      FileReplacement& out = *files.back();
      RenderFormulaText(table, encoding, first, count, [&](std::string_view bytes, size_t rows) {
        out.Write(bytes);
        if (progress) progress(first + rows, table.size());
        if (stopRequested && stopRequested()) throw Stopped{};
      });
      out.Prepare();
      first += count;
    }
  } catch (const Stopped&) {
    return false;
  } catch (const FileError& e) {
    throw FileError(std::string(e.what()) + "没有改动任何文件。");
  }
  for (int32_t k = 1; k <= groups; ++k) {
    try {
      files[static_cast<size_t>(k - 1)]->Place();
    } catch (const FileError& e) {
      std::string message = e.what();
      if (k > 1) message += (k > 2 ? GroupName(folder, 1) + " … " : "") + GroupName(folder, k - 1) + " 已是新的，";
      if (k < groups) message += (k + 1 < groups ? GroupName(folder, k + 1) + " … " : "") + GroupName(folder, groups) + " 保持原样。";
      if (message.ends_with("，")) message.replace(message.size() - 3, 3, "。");
      throw FileError(message);
    }
    files[static_cast<size_t>(k - 1)].reset();
  }
  return true;
}

}  // namespace hc
