#pragma once
// Writing group files from a command: Ctrl-C stops them before any is put
// in place, and the message says that nothing changed.
#include <cstdint>
#include <filesystem>

#include "base/text_codec.h"
#include "cli/console.h"
#include "engine/formula_table.h"

namespace hc::cli {

// SaveFormulaGroups under a Ctrl-C guard. True when all `groups` files were
// written; false after a Ctrl-C, once "已中止：没有改动任何文件。" is on the
// console.
bool SaveGroupsUntilInterrupted(Console& console, const std::filesystem::path& folder, const FormulaTable& table,
                                int32_t groups, FileEncoding encoding);

}  // namespace hc::cli
