#pragma once
// The file work the window does on its worker thread, on the core's own
// readers and writers, reporting to a WorkProgress and stopping when it is
// cancelled. The window calls the core's save, group save and import only
// through these.
#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "base/text_codec.h"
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

// About how many bytes rows [first, first + count) of the table take as text
// in `encoding`, a line end after each: the average of a sample of rows,
// times the rows.
uint64_t EstimatedTextBytes(const FormulaTable& table, FileEncoding encoding, size_t first = 0,
                            size_t count = static_cast<size_t>(-1));

// Rows [first, first + count) as the text the clipboard takes, each row
// followed by a line break (CR LF on Windows, LF elsewhere), so that two
// pasted one after the other never join two formulas on one line. In UTF-16,
// as the clipboard hands text on: for Chinese formulas about the size of a
// saved file, a third less than UTF-8. With `progress`, the rows are its
// done; nullopt once it is cancelled.
std::optional<QString> ClipboardText(const FormulaTable& table, size_t first, size_t count, WorkProgress* progress);

// The file name of a path, for the status bar.
QString FileNameOf(const std::filesystem::path& file);

}  // namespace hc
