#pragma once
// A formula file read whole: one formula per line, the line rule of
// files/line_split.h, the encoding by the reading rule.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_bytes.h"
#include "base/text_codec.h"
#include "engine/imported_lines.h"

namespace hc {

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

}  // namespace hc
