#pragma once
// A formula file written again as K group files without ever holding it:
// a first pass counts its lines (and sees where a zero byte ends its text),
// a second copies them into the groups, line by line, converted to the
// encoding asked for. What it writes is byte for byte what the group save
// of the file imported whole writes (files/group_save.h).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "base/text_codec.h"
#include "engine/progress.h"
#include "files/read_formula_file.h"
#include "files/read_input_file.h"

namespace hc {

struct FileLineCount {
  uint64_t lines = 0;
  std::optional<ZeroByte> zeroByte;  // where a zero byte ended the text
  FileStamp stamp;                   // the file's when it was counted: the copy must find the same
  uint64_t estimatedBytes = 0;       // about what the lines take written in the encoding asked for
  bool anyTwoByte = false;           // written as UTF-8, some hold letters of two bytes (a group may need a mark)
  ReadingRule rule;                  // how the file was read, and is read again
  std::optional<char32_t> missing;   // written as Big5, the first character Big5 lacks
};

// The first pass: how many lines `file` holds, as ReadFormulaFile reads it
// with `rule`; written as GB18030, from its line ends alone (at the speed of
// reading). FileError as ReadFormulaFile, and where the file changed while it
// was counted ("文件 … 在读入时被改动了…"). `blockBytes` as below.
FileLineCount CountFormulaLines(const std::filesystem::path& file, FileEncoding encoding, const ReadingRule& rule = {},
                                size_t blockBytes = size_t{1} << 20);

// The second pass: the `count.lines` lines of `file` (counted above, and read
// as they were) into `groups` group files in `folder`, all or nothing
// (GroupFiles; a character Big5 lacks, in Big5, refused before anything is
// touched, GroupFiles::NotInEncoding), reporting to `progress` as GroupFiles
// does: a cancelled progress (asked between pieces, and while waiting for
// another save) abandons the save with the folder as it was (false). A file
// that changed since it was counted, or while it is copied, is refused:
// FileError, nothing changed. `blockBytes`: what the reader reads at a time
// (tests make it tiny).
bool SplitFormulaFile(const std::filesystem::path& file, const FileLineCount& count,
                      const std::filesystem::path& folder, int32_t groups, FileEncoding encoding,
                      Progress& progress = NoProgress(), size_t blockBytes = size_t{1} << 20);

}  // namespace hc
