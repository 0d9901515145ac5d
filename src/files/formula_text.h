#pragma once
// A formula table's rows as the bytes of a formula file (one formula per
// line, CR LF after every line), made and estimated.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "base/text_codec.h"
#include "engine/formula_table.h"

namespace hc {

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

}  // namespace hc
