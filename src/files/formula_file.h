#pragma once
// Formula text files: one formula per line, CR LF after every line.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_codec.h"
#include "engine/formula_table.h"
#include "engine/imported_lines.h"
#include "engine/progress.h"
#include "files/file_error.h"

namespace hc {

// The name a save writes: ".txt" is appended unless the lower-case name
// already contains ".txt" somewhere.
std::string TxtFileName(std::string name);

// Where each line of `text` starts, plus where the text ends (so one entry
// more than there are lines), counted from `base`: a line ends at CR LF, a
// lone CR or a lone LF; a last line without an end counts; no empty line
// follows a final line end; empty lines in the middle are kept.
std::vector<uint64_t> FormulaLineStarts(std::string_view text, uint64_t base = 0);

// A formula file's whole bytes as lines: the encoding recognised by the
// reading rule with `rule`'s last step (base/text_codec.h), a zero byte
// ending the text (the result's zeroByte() says where). GB18030, Big5 and
// UTF-8 files are kept as they are; a UTF-16 file is kept as UTF-8.
ImportedLines ParseFormulaFile(FileBytes bytes, const ReadingRule& rule = {});

// Reads a formula file (the file chosen, as it is). FileError naming the file
// and the reason when it cannot be read or is not a regular file.
ImportedLines ReadFormulaFile(const std::filesystem::path& file, const ReadingRule& rule = {});

// What every reader says about a zero byte that ended a file's text early:
// "x.txt 第 501 行有零字节，其后 N 字节没有读入。"
std::string ZeroByteMessage(const std::filesystem::path& file, const ZeroByte& zero);

// The file bytes of rows [first, first + count), CR LF after each, handed to
// `sink` in pieces of about a quarter megabyte, on the calling thread (from
// 4,096 rows on, the pieces are made on a second thread meanwhile; an
// exception from `sink` ends it first). Imported rows keep their own bytes
// (ImportedLines::AppendFileBytes).
void RenderFormulaText(const FormulaTable& table, FileEncoding encoding, size_t first, size_t count,
                       const std::function<void(std::string_view)>& sink);
// The same, `sink` also told how many rows the bytes so far hold.
void RenderFormulaText(const FormulaTable& table, FileEncoding encoding, size_t first, size_t count,
                       const std::function<void(std::string_view, size_t rows)>& sink);

// About how many bytes rows [first, first + count) take, from `rowBytes`
// of up to 512 rows spread evenly over them: the average times the rows.
uint64_t EstimatedRowBytes(const FormulaTable& table, size_t first, size_t count,
                           const std::function<uint64_t(size_t row)>& rowBytes);
// The same for the rows as a formula file in `encoding` writes them.
uint64_t EstimatedFileBytes(const FormulaTable& table, FileEncoding encoding, size_t first = 0,
                            size_t count = static_cast<size_t>(-1));

// What rows [first, first + count) hold that `encoding` or its other readers
// lack (base/text_codec.h SaveCharacters): the characters of a generated
// table's item names, of an imported table's lines. A front end asks before a
// save in GB18030, to say which characters GBK readers will not show.
SaveCharacters CheckSaveCharacters(const FormulaTable& table, FileEncoding encoding, size_t first = 0,
                                   size_t count = static_cast<size_t>(-1));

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
