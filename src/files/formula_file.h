#pragma once
// Formula text files: one formula per line, CR LF after every line.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/formula_table.h"
#include "files/text_codec.h"

namespace hc {

// The name a save writes: ".txt" is appended unless the lower-case name
// already contains ".txt" somewhere.
std::string SaveFileName(std::string name);

// Splits file text into lines: a line ends at CR LF, a lone CR or a lone LF; a
// last line without an end counts; no empty line follows a final line end;
// empty lines in the middle are kept.
std::vector<std::string> SplitFormulaLines(std::string_view text);

// Reads a formula file (the file chosen, as it is). FileError naming the file
// and the system's reason when it cannot be read.
std::vector<std::string> ReadFormulaFile(const std::filesystem::path& file);

// The file bytes of rows [first, first + count), CR LF after each, handed to
// `sink` in pieces of about a megabyte.
void RenderFormulaText(const FormulaTable& table, FileEncoding encoding, size_t first, size_t count,
                       const std::function<void(std::string_view)>& sink);

// Writes rows [first, first + count) of the table, CR LF after each, replacing
// the file only once the new content is completely written. On any failure the
// old file is left as it was and FileError names the file and the reason.
void WriteFormulaFile(const std::filesystem::path& file, const FormulaTable& table,
                      FileEncoding encoding, size_t first = 0, size_t count = static_cast<size_t>(-1));

// The file-name text shown in messages.
std::string DisplayName(const std::filesystem::path& file);

}  // namespace hc
