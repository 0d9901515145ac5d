#pragma once
// How much text 复制 hands to the clipboard, and the most it hands: above
// it the copy is refused with a word, never cut. Where the limit comes from:
// Qt's clipboard on X11 counts what it hands on in 32 bits (a 5.4 GB copy
// pasted 1.1 GB, the size less 2³², its last line cut); GTK, which many
// programs paste with, keeps a selection's length in a signed 32-bit int (2
// GiB); and pasting text of gigabytes holds the window for seconds while it
// converts and hands it on, and the program it is pasted into longer still.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/formula_table.h"
#include "engine/progress.h"

namespace hc {

// The most text a copy hands on: 1,500 MB of UTF-8, short of 2 GiB (some
// 6 million formulas of 14 items of the sample, lengths 10 to 30: 263 bytes
// each).
inline constexpr uint64_t kMostCopiedBytes = uint64_t{1500} << 20;

// The line break after each copied row: CR LF on Windows, LF elsewhere.
#ifdef _WIN32
inline constexpr std::u16string_view kCopiedLineBreak = u"\r\n";
#else
inline constexpr std::u16string_view kCopiedLineBreak = u"\n";
#endif

// The bytes of rows [first, first + count) as UTF-8 text with
// kCopiedLineBreak after each, counted without making the text: a generated
// row from its items' names and its adjustment number, an imported one
// decoded a line at a time. With `progress`, the rows counted
// are its done; nullopt once it is cancelled.
std::optional<uint64_t> CopiedBytes(const FormulaTable& table, size_t first, size_t count, Progress* progress);

// The refusal of a copy of `rows` rows holding `bytes` bytes of text, empty
// when it is within kMostCopiedBytes.
QString CopyRefusal(uint64_t rows, uint64_t bytes);

}  // namespace hc
