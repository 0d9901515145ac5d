#include "files/save_folder.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <thread>

#include "base/utf8_path.h"
#include "files/file_error.h"
#include "files/input_file.h"
#include "platform/file_replacement.h"
#include "platform/interrupts.h"

namespace hc {

namespace {

constexpr std::string_view kJournalHeader = "hengchuan save journal 1";
constexpr std::string_view kJournalEnd = "end";

// What a journal names: a prepared file and its target, put in place by a
// rename ("R") or written into it ("C", the target written in place).
struct JournalEntry {
  bool inPlace = false;
  std::filesystem::path content;
  std::filesystem::path target;
};

std::filesystem::path FolderJournal(const std::filesystem::path& folder) { return folder / ".hengchuan-journal"; }

std::filesystem::path CacheJournal(const std::filesystem::path& folder) {
  const std::filesystem::path staging = StagingFolderFor(folder);
  return staging.empty() ? staging : staging / "journal";
}

// A path as one field of a journal line: backslash, tab and line ends escaped.
std::string Field(const std::filesystem::path& path) {
  std::string field;
  for (char c : PathText(std::filesystem::absolute(path))) {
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

std::filesystem::path Unfield(std::string_view field) {
  std::string text;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\' || i + 1 == field.size()) {
      text += field[i];
      continue;
    }
    const char c = field[++i];
    text += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return Utf8Path(text);
}

std::string JournalText(const std::vector<JournalEntry>& entries) {
  std::string text(kJournalHeader);
  text += '\n';
  for (const JournalEntry& e : entries)
    text += std::string(e.inPlace ? "C" : "R") + '\t' + Field(e.content) + '\t' + Field(e.target) + '\n';
  return text + std::string(kJournalEnd) + '\n';
}

// The entries of a journal; nullopt for one that is not whole (a file
// system that lost part of it with the power): no file was put in place
// before a journal was whole, so it names nothing to finish.
std::optional<std::vector<JournalEntry>> ParseJournal(std::string_view text) {
  std::vector<JournalEntry> entries;
  bool header = true;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (header) {
      if (line != kJournalHeader) return std::nullopt;
      header = false;
      continue;
    }
    if (line == kJournalEnd) return text.empty() ? std::optional(entries) : std::nullopt;
    const size_t a = line.find('\t'), b = line.find('\t', a + 1);
    if (a != 1 || b == std::string_view::npos || (line[0] != 'R' && line[0] != 'C')) return std::nullopt;
    entries.push_back({line[0] == 'C', Unfield(line.substr(a + 1, b - a - 1)), Unfield(line.substr(b + 1))});
  }
  return std::nullopt;
}

// "组1.txt", "组1.txt、组2.txt", "组1.txt … 组8.txt（共 8 个文件）".
std::string TargetNames(const std::vector<JournalEntry>& entries) {
  const auto name = [](const JournalEntry& e) { return DisplayName(e.target.filename()); };
  if (entries.empty()) return "";
  if (entries.size() == 1) return name(entries[0]);
  if (entries.size() == 2) return name(entries[0]) + "、" + name(entries[1]);
  return name(entries.front()) + " … " + name(entries.back()) + "（共 " + std::to_string(entries.size()) + " 个文件）";
}

bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Finishes the save that `journal` names: every file whose new content still
// stands is put in place, in order; then the journal goes. Says what it did.
// FileError when a file cannot be put in place: the journal stays.
void FinishJournal(const std::filesystem::path& folder, const std::filesystem::path& journal,
                   const SaveNotices& notices) {
  const std::optional<FileBytes> bytes = ReadInputFileIfPresent(journal);
  if (!bytes) return;
  const std::optional<std::vector<JournalEntry>> entries = ParseJournal(bytes->view());
  const auto remove = [&] {
    try {
      platform::RemoveFileDurably(journal);
    } catch (const platform::SystemError& e) {
      throw CannotWrite(journal, e.code().value());
    }
  };
  if (!entries) {
    // Not whole: written by a save that was ended before it put anything in
    // place. Its temporary files go with the other leftovers.
    remove();
    return;
  }
  const platform::EndingHeld hold;
  bool finished = false;
  for (const JournalEntry& e : *entries) {
    if (!Exists(e.content)) continue;  // put in place before the save was ended
    finished = true;
    try {
      platform::PutInPlace(e.content, e.target, e.inPlace);
    } catch (const platform::SystemError& error) {
      throw FileError("上次保存到 \"" + DisplayName(folder) + "\" 时被中断，补完时出错：" +
                      CannotWrite(e.target, error.code().value()).what() + "完整的新内容仍在 \"" +
                      DisplayName(e.content) + "\"，记录在 \"" + DisplayName(journal) + "\"。");
    }
  }
  remove();
  if (finished && notices.say)
    notices.say("上次保存到 \"" + DisplayName(folder) + "\" 时被中断，现已补完：那次保存的新内容已写入 " +
                TargetNames(*entries) + "。");
}

bool IsLeftoverName(const std::string& name) {
  static constexpr std::string_view kPrefix = ".hengchuan-", kSuffix = ".tmp";
  if (name.size() != kPrefix.size() + 6 + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix))
    return false;
  for (size_t i = kPrefix.size(); i < kPrefix.size() + 6; ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// Removes the temporary files a killed save left in `folders`: under the
// folder's lock no save of ours is writing them, and no journal names them
// (a journal is finished first). Says how many and how large.
void RemoveLeftovers(const std::vector<std::filesystem::path>& folders, const SaveNotices& notices) {
  uint64_t count = 0, bytes = 0;
  for (const std::filesystem::path& folder : folders) {
    if (folder.empty()) continue;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (!IsLeftoverName(PathText(it->path().filename())) || !it->is_regular_file(ec)) continue;
      const uint64_t size = it->file_size(ec);
      if (ec || !std::filesystem::remove(it->path(), ec)) continue;  // one that cannot be removed stays, unsaid
      ++count;
      bytes += size;
    }
  }
  if (count > 0 && notices.say)
    notices.say("已删除以前被中断的保存留下的 " + std::to_string(count) + " 个临时文件（" +
                (bytes < (1 << 20) ? std::to_string(bytes) + " 字节" : MegabytesText(bytes)) + "）。");
}

// 64-bit FNV-1a: a short, stable name for a folder's path.
uint64_t PathHash(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

std::filesystem::path WhereJournalGoes(const std::filesystem::path& folder, const std::string& text) {
  // The folder itself, where anyone who touches it finds it; the user's
  // cache where the folder cannot be written.
  for (const std::filesystem::path& journal : {FolderJournal(folder), CacheJournal(folder)}) {
    if (journal.empty()) continue;
    std::error_code ec;
    std::filesystem::create_directories(journal.parent_path(), ec);
    try {
      platform::ReplacementOptions options;
      options.hidden = true;
      platform::ReplacementFile file(journal, options);
      file.Write(text);
      file.Commit();
      return journal;
    } catch (const platform::SystemError& e) {
      const int error = e.code().value();
      if (journal != FolderJournal(folder) || (error != EACCES && error != EPERM && error != EROFS))
        throw CannotWrite(journal, error);
    }
  }
  throw CannotWrite(FolderJournal(folder), EACCES);
}

}  // namespace

std::filesystem::path StagingFolderFor(const std::filesystem::path& folder) {
  const std::filesystem::path cache = platform::UserCacheFolder();
  if (cache.empty()) return {};
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::weakly_canonical(folder.empty() ? "." : folder, ec);
  if (ec) absolute = std::filesystem::absolute(folder.empty() ? "." : folder);
  char name[17];
  std::snprintf(name, sizeof name, "%016llx",
                static_cast<unsigned long long>(PathHash(PathText(absolute.lexically_normal()))));
  return cache / name;
}

std::string MegabytesText(uint64_t bytes) {
  const double mb = static_cast<double>(bytes) / (1 << 20);
  char text[64];
  if (mb < 100) {
    std::snprintf(text, sizeof text, "%.1f MB", mb);
    return text;
  }
  // Whole megabytes, their thousands set apart: 30,000,015 MB.
  std::snprintf(text, sizeof text, "%.0f", mb);
  std::string grouped = text;
  for (size_t at = grouped.size(); at > 3; at -= 3) grouped.insert(at - 3, ",");
  return grouped + " MB";
}

SaveFolder::SaveFolder(const std::filesystem::path& folder, const SaveNotices& notices)
    : folder_(folder.empty() ? "." : folder), lock_(std::make_unique<platform::FolderLock>(folder_)) {
  bool said = false;
  while (!lock_->TryLock()) {
    if (!said && notices.say) notices.say(std::string(kWaitingForAnotherSave));
    said = true;
    if (notices.stop && notices.stop()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  held_ = true;
  for (const std::filesystem::path& journal : {FolderJournal(folder_), CacheJournal(folder_)})
    if (!journal.empty()) FinishJournal(folder_, journal, notices);
  RemoveLeftovers({folder_, StagingFolderFor(folder_)}, notices);
}

SaveFolder::~SaveFolder() {
  // The staging folder goes when nothing is left in it; remove() leaves a folder that is not empty.
  std::error_code ec;
  if (held_) {
    const std::filesystem::path staging = StagingFolderFor(folder_);
    if (!staging.empty()) std::filesystem::remove(staging, ec);
  }
}

std::optional<std::string> SaveFolder::NoRoomFor(uint64_t bytes) const {
  const std::optional<uint64_t> available = platform::AvailableBytes(folder_);
  // An estimate may be off by a few per cent: only a clear shortfall is
  // refused here; a narrow one meets the disk's own refusal, which keeps the
  // old files as well.
  if (!available || bytes <= *available + *available / 20) return std::nullopt;
  return "需要 " + MegabytesText(bytes) + "，磁盘只剩 " + MegabytesText(*available);
}

void SaveFolder::PlaceAll(const std::vector<FileReplacement*>& files) {
  std::vector<JournalEntry> entries;
  for (FileReplacement* f : files)
    if (f->mode() != FileReplacement::Mode::Direct && !f->PreparedContent().empty())
      entries.push_back({f->mode() == FileReplacement::Mode::InPlace, f->PreparedContent(), f->ResolvedTarget()});
  // One new file given its name, or an unnamed one renamed: nothing to finish after a kill.
  const bool journaled = files.size() > 1 || (entries.size() == 1 && (entries[0].inPlace || Exists(entries[0].target)));
  const platform::EndingHeld hold;
  std::filesystem::path journal;
  if (journaled) {
    try {
      journal = WhereJournalGoes(folder_, JournalText(entries));
    } catch (const FileError& e) {
      throw PlacementFailed{0, e.what(), false, {}};
    }
    for (FileReplacement* f : files) f->Keep();
  }
  for (size_t i = 0; i < files.size(); ++i) {
    try {
      files[i]->Place();
    } catch (const FileError& e) {
      std::string message = e.what();
      const bool changed = i > 0 || files[i]->TargetChanged();
      if (journaled && !changed) {
        // Nothing changed: the save is dropped whole, as before any journal.
        std::error_code ec;
        for (const JournalEntry& entry : entries) std::filesystem::remove(entry.content, ec);
        try {
          platform::RemoveFileDurably(journal);
        } catch (const platform::SystemError&) {
          // It names only files that are gone now: the next save removes it.
        }
      }
      throw PlacementFailed{i, message, journaled && changed, journal};
    }
  }
  if (journaled) {
    try {
      platform::RemoveFileDurably(journal);
    } catch (const platform::SystemError&) {
      // Every file is in place; a journal left names only prepared files
      // that are gone, and the next save removes it without a word.
    }
  }
}

std::string PlacementFailed::Note() const {
  return "新内容保存在临时文件中，记录在 \"" + DisplayName(journal) +
         "\"；下次保存到这个文件夹或读取其中的文件时会补完。";
}

void FinishInterruptedSaveBeforeReading(const std::filesystem::path& file, const SaveNotices& notices) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  const std::filesystem::path cache = CacheJournal(folder);
  if (!Exists(FolderJournal(folder)) && (cache.empty() || !Exists(cache))) return;
  try {
    const SaveFolder hold(folder, notices);
  } catch (const FileError& e) {
    if (notices.say) notices.say(e.what());
  }
}

}  // namespace hc
