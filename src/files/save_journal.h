#pragma once
// A save's journal as text, and the rules for what a journal may name
// (files/save_folder.h says when one is written and how it is finished).
//
// One line "hengchuan save journal 2" (or 1), then one line per file: "R"
// (renamed into place) or "C" (written in place), a tab, the file that holds
// the new content, a tab, the target; a last line "end". Backslash, tab, CR
// and LF in a field are written \\, \t, \r, \n.
//   - Form 2, in the folder the files are in: every field a plain name in
//     the journal's own folder (no separator, not "." or ".."), so that it
//     means the same wherever the folder is later found (moved, or a stick
//     mounted elsewhere); the new content in a temporary file
//     .hengchuan-XXXXXX.tmp.
//   - Form 1, absolute paths: the journal in the user's cache (which cannot
//     move with the folder, and which no one else may write), and the
//     journals of earlier versions. One in a folder is followed only where
//     every path it names lies in that folder; one in the cache only where
//     each new content lies in the cache's folder or beside its target.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hc {

// One line of a journal: the fields as written (names, or absolute paths).
struct JournalLine {
  bool inPlace = false;
  std::string content;
  std::string target;
  bool operator==(const JournalLine&) const = default;
};

struct JournalText {
  int form = 2;  // 2: names in the journal's folder; 1: absolute paths
  std::vector<JournalLine> lines;
};

// The text of a journal.
std::string WriteJournal(const JournalText& journal);

// The journal in `text`; nullopt for one that is not whole (cut by a power
// loss on a file system that does not keep a write's order): no file was put
// in place before its journal was whole, so it names nothing to finish.
std::optional<JournalText> ReadJournal(std::string_view text);

// A prepared file and its target, as full paths.
struct JournalEntry {
  bool inPlace = false;
  std::filesystem::path content;
  std::filesystem::path target;
};

// Where a journal was found: in the folder it saves to, or in the user's
// cache (the folder's staging folder).
enum class JournalPlace { Folder, Cache };

// The entries of `journal`, found at `place` in `journalFolder`, as paths;
// nullopt where one of them breaks the rules above (it is then never
// followed), the first such field in `broken`.
std::optional<std::vector<JournalEntry>> JournalEntries(const JournalText& journal,
                                                        const std::filesystem::path& journalFolder, JournalPlace place,
                                                        std::string& broken);

// A name a save gives a temporary file: ".hengchuan-" and six letters or
// digits, then ".tmp".
bool IsTemporaryName(std::string_view name);

// A plain name of a file in a folder: not empty, no separator ("/", and on
// Windows "\" and ":"), no zero byte, not "." or "..".
bool IsPlainName(std::string_view name);

}  // namespace hc
