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

#include "engine/formula_table.h"
#include "files/formula_file.h"
#include "base/text_codec.h"

namespace hc {

// The number of groups typed by the user: an integer from 1 to the number of
// formulas. InputError otherwise ("'x' is not a valid integer value" for text
// that does not convert, a Chinese message for the rest).
int32_t ParseGroupCount(std::string_view text, size_t formulaCount);

// The sizes of `groups` groups of `total` entries.
std::vector<size_t> GroupSizes(size_t total, int32_t groups);

// folder/组k.txt
std::filesystem::path GroupFilePath(const std::filesystem::path& folder, int32_t k);

// Writes the group files, each with WriteFormulaFile's guarantees, and
// returns how many were written: `groups`, or fewer when `stopRequested`
// stopped the save (files 1 … returned are new, the file under way is left
// as it was). `afterFile(k)` runs after file k is written. When a file cannot
// be written, FileError names it and says how many files were written before
// it. `groups` must already be checked (ParseGroupCount).
int32_t SaveFormulaGroups(const std::filesystem::path& folder, const FormulaTable& table, int32_t groups,
                          FileEncoding encoding, const std::function<void(int32_t)>& afterFile = {},
                          const StopCheck& stopRequested = {});

}  // namespace hc
