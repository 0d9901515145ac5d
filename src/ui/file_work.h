#pragma once
// The file work the window does on its worker thread, on the core's own
// readers and writers, reporting to a WorkProgress and stopping when it is
// cancelled. The window calls the core's save, group save and import only
// through these.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/text_codec.h"
#include "engine/formula_table.h"
#include "engine/imported_lines.h"
#include "files/read_excluded.h"
#include "ui/background_work.h"

namespace hc {

// What a save or a read found in the folder and did first (a save cut short
// finished, leftovers removed), one line each, for the window to show.
using FolderNotices = QStringList;

// Writes the whole table to `file` (GB18030) as WriteFormulaFile does, the
// progress in bytes on the disk. False, with the file as it was, when
// cancelled before the file is put in place. While another save writes the
// folder, the progress says so and 中止 ends the wait.
bool SaveTableToFile(const std::filesystem::path& file, const FormulaTable& table, WorkProgress& progress,
                     FolderNotices& notices);

// Writes the table as `groups` group files into `folder` (the core's group
// save, all or nothing), the progress in bytes on the disk. False, with every
// file in the folder as it was, when cancelled.
bool SaveTableInGroups(const std::filesystem::path& folder, const FormulaTable& table, int32_t groups,
                       WorkProgress& progress, FolderNotices& notices);

// Reads a formula file as ReadFormulaFile does, after finishing a save into
// its folder that was cut short; nullopt when cancelled. A file that changed
// while it was read is said in `notices` ("文件 … 在读入时被改动了…").
std::optional<ImportedLines> ReadTableFile(const std::filesystem::path& file, WorkProgress& progress,
                                           FolderNotices& notices);

// The excluded formulas of `files` for a run of `items`, read as
// hengchuan-cli's --exclude reads them (files/read_excluded.h), each file
// named in the progress as it is read. What the folders needed first and
// what the files held (a zero byte, a change while read) are said in
// `notices`. nullopt when cancelled.
std::optional<ExcludedFilesRead> ReadExcludedTables(const std::vector<std::filesystem::path>& files,
                                                    const std::vector<std::string>& items, WorkProgress& progress,
                                                    FolderNotices& notices);

// A save under way when the desktop session ends (logging off, shutting
// down) puts its files in place before the window lets the session go, and
// the signals that end the window (SIGTERM, SIGHUP) wait for that step too.
// Call once, after the QApplication exists.
void FinishSavesBeforeTheSessionEnds();

// Lets go of a table on a thread of Qt's pool: giving a gigabyte back to the
// system takes it long enough to hold up the window.
void FreeInBackground(FormulaTable table);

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
