#pragma once
// A formula file read a block at a time and handed over line by line, for
// the readers that look at each line once (the exclusion of earlier batches,
// the repeat check): ten million lines never hold the file's whole image in
// memory. The lines, their encoding and where the text ends are exactly
// those of ReadFormulaFile (files/read_formula_file.h).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/text_codec.h"
#include "engine/excluded_formulas.h"
#include "engine/progress.h"
#include "engine/repeat_check.h"
#include "files/read_input_file.h"

namespace hc {

struct FormulaLineHandler {
  // Optional; called once, after the first block's lines: about how many
  // lines that are not empty the whole file holds, from its size (it can be
  // off either way). Empty lines cost a reader nothing to keep.
  std::function<void(uint64_t lines)> expect;
  // Every line in order: its bytes without the line end, in `encoding`
  // (GB18030, Big5 or UTF-8; a UTF-16 file's lines come as UTF-8). The bytes
  // are valid until the call returns.
  std::function<void(std::string_view raw, SourceEncoding encoding)> line;
  // Optional: n empty lines in a row, in place of n calls of `line` with
  // nothing (a file of a billion blank lines is counted, not handed over
  // line by line). Lines of a UTF-16 file all come through `line`.
  std::function<void(uint64_t n)> emptyLines;
};

// How a read of a formula file ended, besides the lines handed over.
struct FormulaLinesRead {
  std::optional<ZeroByte> zeroByte;   // where a zero byte ended the text (ZeroByteMessage words it)
  std::optional<FileChange> changed;  // the file changed while it was read
  uint64_t lines = 0;                 // the lines handed over, empty ones included
  FileStamp stamp;                    // the file's when it was opened
};

// Reads the file in blocks of `blockBytes` (tests make them tiny), by the
// reading rule with `rule`'s last step (base/text_codec.h). A file without a
// byte-order mark is decided GB18030 (Big5) at its first byte that is not
// UTF-8; one that is UTF-8 up to there is read once more to the end for that
// decision before its lines are handed over. FileError as ReadFormulaFile.
// Says where a zero byte ended the text, and whether the file changed while
// it was read (its size or modification time when the read ended differ from
// when it began).
FormulaLinesRead ReadFormulaLines(const std::filesystem::path& file, const FormulaLineHandler& handler,
                                  const ReadingRule& rule = {}, size_t blockBytes = size_t{1} << 20);

// "文件 "x.txt" 在读入时被改动了（…）：读入了 N 行，不一定是它现在的内容。" for a
// read whose file changed.
std::string ChangedWhileReadMessage(const std::filesystem::path& file, const FormulaLinesRead& read);

// Every line of a formula file into the formulas a run excludes, or into a
// repeat check as file number `number`, read this way. With `progress`, the
// file's lines (about) are its total and the lines read its done, and
// WorkCancelled is thrown once it is cancelled, the lines read so far in
// `excluded`.
FormulaLinesRead ReadExcludedFile(const std::filesystem::path& file, ExcludedFormulas& excluded,
                                  Progress* progress = nullptr, const ReadingRule& rule = {});
FormulaLinesRead ReadCheckedFile(const std::filesystem::path& file, uint32_t number, RepeatCheck& check,
                                 const ReadingRule& rule = {});

}  // namespace hc
