#pragma once
// Saving a formula table as a formula file: one formula per line, CR LF
// after every line.
#include <cstddef>
#include <filesystem>

#include "base/text_codec.h"
#include "engine/formula_table.h"
#include "engine/progress.h"

namespace hc {

// Writes rows [first, first + count) of the table, CR LF after each, to the
// file as FileReplacement (files/file_replacement.h) describes: the old file
// stays whole until the new one is complete. The file's folder is taken
// first as for every save (files/save_folder.h: one save at a time, a save
// cut short finished, leftovers removed, each a notice to `progress`), and a
// save that clearly cannot fit is refused at once ("无法写入文件 "x"：需要 N
// MB，磁盘只剩 M MB。"), and so is one in Big5 of a character Big5 lacks,
// before anything is touched ("无法写入文件 "x"：“𠀀”（U+20000）无法用 Big5
// 表示（可改用 UTF-8）。没有改动任何文件。"). `progress` hears the bytes the file will take (an
// estimate, then what it took) and those on the disk so far, a piece at a
// time. On failure FileError names the file and the reason; on Windows a
// name Windows does not keep (NUL, a.txt.: files/windows_names.h) is refused
// first (InputError). Returns false, leaving the file as it was and nothing
// beside it, when `progress` is cancelled before the file is put in place
// (or while the save waits for another one).
bool WriteFormulaFile(const std::filesystem::path& file, const FormulaTable& table, FileEncoding encoding,
                      size_t first = 0, size_t count = static_cast<size_t>(-1), Progress& progress = NoProgress());

}  // namespace hc
