/*
 * Turns a save's journal into text and back, and decides which of the paths it names may be
 * followed. Reading takes two steps: ReadJournal checks only the shape of the text, then
 * JournalEntries checks each field against the place the journal was found in and builds full
 * paths. Fields stay unchecked strings between the two, so a caller needs the second step before
 * touching a file. Nothing here opens, writes or removes a file; the disk is consulted only to
 * compare folders.
 */
#include "files/save_journal.h"

#include <cctype>

#include "base/utf8_path.h"

namespace hc {

namespace {

constexpr std::string_view kHeaderPaths = "hengchuan save journal 1";
constexpr std::string_view kHeaderNames = "hengchuan save journal 2";
constexpr std::string_view kEnd = "end";

// Leaves a raw tab or LF in the journal only as a separator, so a file name holding one cannot
// shift a field or start a line.
std::string Escaped(std::string_view text) {
  std::string field;
  for (char c : text) {
    switch (c) {
      case '\\':
        field += "\\\\";
        break;
      case '\t':
        field += "\\t";
        break;
      case '\n':
        field += "\\n";
        break;
      case '\r':
        field += "\\r";
        break;
      default:
        field += c;
    }
  }
  return field;
}

std::string Unescaped(std::string_view field) {
  std::string text;
  for (size_t i = 0; i < field.size(); ++i) {
    // A lone backslash at the end of the field has nothing to escape and stays as it is.
    if (field[i] != '\\' || i + 1 == field.size()) {
      text += field[i];
      continue;
    }
    // The index moves past the escaped character too, so an escaped backslash followed by "t"
    // gives a backslash and a "t", not a tab.
    const char c = field[++i];
    text += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return text;
}

// Whether `a` and `b` name the same folder (both must stand).
bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  // Compares what stands on disk, not spelling, so two routes to one folder match; an error counts
  // as different, which makes the caller refuse.
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

std::string WriteJournal(const JournalText& journal) {
  std::string text(journal.form == 1 ? kHeaderPaths : kHeaderNames);
  text += '\n';
  for (const JournalLine& line : journal.lines)
    text += std::string(line.inPlace ? "C" : "R") + '\t' + Escaped(line.content) + '\t' + Escaped(line.target) + '\n';
  return text + std::string(kEnd) + '\n';
}

std::optional<JournalText> ReadJournal(std::string_view text) {
  JournalText journal;
  bool header = true;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // Each line needs its LF, the last one included: a text cut right after "end" is refused.
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (header) {
      if (line != kHeaderPaths && line != kHeaderNames) return std::nullopt;
      journal.form = line == kHeaderPaths ? 1 : 2;
      header = false;
      continue;
    }
    // Bytes after "end" refuse the whole journal; running out of lines before it does too.
    if (line == kEnd) return text.empty() ? std::optional(journal) : std::nullopt;
    const size_t a = line.find('\t'), b = line.find('\t', a + 1);
    if (a != 1 || b == std::string_view::npos || (line[0] != 'R' && line[0] != 'C')) return std::nullopt;
    // For "R", tab, ".hengchuan-Ab12Cd.tmp", tab, "x.txt": a is 1, b is 23, and the content is the
    // 21 characters from index 2.
    journal.lines.push_back({line[0] == 'C', Unescaped(line.substr(a + 1, b - a - 1)), Unescaped(line.substr(b + 1))});
  }
  return std::nullopt;
}

bool IsTemporaryName(std::string_view name) {
  static constexpr std::string_view kPrefix = ".hengchuan-", kSuffix = ".tmp";
  if (name.size() != kPrefix.size() + 6 + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix))
    return false;
  // The cast matters: isalnum is undefined for a negative char, which a UTF-8 byte can be.
  for (size_t i = kPrefix.size(); i < kPrefix.size() + 6; ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

bool IsPlainName(std::string_view name) {
#ifdef _WIN32
  // The length is passed because the set holds a zero byte, at which a plain literal would end.
  constexpr std::string_view kSeparators("/\\:\0", 4);
#else
  constexpr std::string_view kSeparators("/\0", 2);
#endif
  return !name.empty() && name != "." && name != ".." && name.find_first_of(kSeparators) == std::string_view::npos;
}

std::optional<std::vector<JournalEntry>> JournalEntries(const JournalText& journal,
                                                        const std::filesystem::path& journalFolder, JournalPlace place,
                                                        std::string& broken) {
  // One refused line drops the whole list; a journal without lines gives an empty list, not
  // nullopt.
  std::vector<JournalEntry> entries;
  for (const JournalLine& line : journal.lines) {
    const auto refuse = [&](const std::string& field) {
      broken = field;
      return std::nullopt;
    };
    if (journal.form == 2) {
      // Names in the journal's own folder; not in the cache, whose journal
      // names targets elsewhere.
      if (place != JournalPlace::Folder) return refuse(line.content);
      if (!IsTemporaryName(line.content)) return refuse(line.content);
      if (!IsPlainName(line.target)) return refuse(line.target);
      entries.push_back({line.inPlace, journalFolder / Utf8Path(line.content), journalFolder / Utf8Path(line.target)});
      continue;
    }
    const std::filesystem::path content = Utf8Path(line.content), target = Utf8Path(line.target);
    if (!content.is_absolute() || !IsTemporaryName(PathText(content.filename()))) return refuse(line.content);
    if (!target.is_absolute() || !IsPlainName(PathText(target.filename()))) return refuse(line.target);
    if (place == JournalPlace::Folder) {
      // An earlier version's journal: followed where it names files of its own folder only.
      if (!SameFolder(content.parent_path(), journalFolder)) return refuse(line.content);
      if (!SameFolder(target.parent_path(), journalFolder)) return refuse(line.target);
      // Rebuilt on journalFolder, so the spelling of the folder in the journal is not used after
      // the check.
      entries.push_back({line.inPlace, journalFolder / content.filename(), journalFolder / target.filename()});
    } else {
      // The cache's: each new content in the cache's own folder or beside its target.
      if (!SameFolder(content.parent_path(), journalFolder) && !SameFolder(content.parent_path(), target.parent_path()))
        return refuse(line.content);
      entries.push_back({line.inPlace, content, target});
    }
  }
  return entries;
}

}  // namespace hc
