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

// How far a group save has come: rows written out of all rows. Called after
// each piece of about a megabyte and after each file, on the thread that
// runs the save.
using GroupSaveProgress = std::function<void(size_t rowsWritten, size_t rowsTotal)>;

// Writes the group files all or nothing: every group goes to its temporary
// file first (flushed to disk, or, to be written in place, held whole with
// its space reserved), and only when all of them are ready are they put in
// place, one after another. Until then a failure throws FileError naming the
// file, the reason and "没有改动任何文件。", and `stopRequested` (asked
// between pieces, from the thread that runs the save) makes it return false:
// either way the folder is as it was, with no temporary file left. A failure
// while they are put in place (rare: an I/O error) says which files are new.
// The table must not change until it returns. `groups` must already be
// checked (ParseGroupCount). True when all the files are in place.
bool SaveFormulaGroups(const std::filesystem::path& folder, const FormulaTable& table, int32_t groups,
                       FileEncoding encoding, const GroupSaveProgress& progress = {},
                       const StopCheck& stopRequested = {});

}  // namespace hc
