#pragma once
// Writing group files from a command: Ctrl-C stops between two pieces, and
// the message says which group files are new.
#include <cstdint>
#include <filesystem>

#include "base/text_codec.h"
#include "cli/console.h"
#include "engine/formula_table.h"

namespace hc::cli {

// SaveFormulaGroups under a Ctrl-C guard. True when all `groups` files were
// written; false after a Ctrl-C, once the message naming the new files
// (组1.txt … 组n.txt) and those left as they were is on the console.
bool SaveGroupsUntilInterrupted(Console& console, const std::filesystem::path& folder, const FormulaTable& table,
                                int32_t groups, FileEncoding encoding);

}  // namespace hc::cli
