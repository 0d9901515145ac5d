#pragma once
// The file work the window does on its worker thread, on the core's own
// readers and writers, reporting to a WorkProgress and stopping when it is
// cancelled. The window calls the core's save, group save and import only
// through these.
#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/formula_table.h"
#include "engine/imported_lines.h"
#include "ui/background_work.h"

namespace hc {

// Writes the whole table to `file` (GB18030) as WriteFormulaFile does. False,
// with the file as it was, when cancelled.
bool SaveTableToFile(const std::filesystem::path& file, const FormulaTable& table, WorkProgress& progress);

// Writes the table as `groups` group files into `folder` (the core's group
// save, all or nothing). False, with every file in the folder as it was, when
// cancelled.
bool SaveTableInGroups(const std::filesystem::path& folder, const FormulaTable& table, int32_t groups,
                          WorkProgress& progress);

// Reads a formula file as ReadFormulaFile does; nullopt when cancelled.
std::optional<ImportedLines> ReadTableFile(const std::filesystem::path& file, WorkProgress& progress);

// Lets go of a table on a thread of Qt's pool: giving a gigabyte back to the
// system takes it long enough to hold up the window.
void FreeInBackground(FormulaTable table);

// About how many bytes the table takes as a file: the average of a sample of
// rows, times the rows.
uint64_t EstimatedFileBytes(const FormulaTable& table);

// The file name of a path, for the status bar.
QString FileNameOf(const std::filesystem::path& file);

}  // namespace hc
