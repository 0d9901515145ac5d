#include "files/save_folder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>

#include "base/translation.h"
#include "base/utf8_path.h"
#include "files/file_error.h"
#include "files/save_journal.h"
#include "platform/file_replacement.h"
#include "platform/folders.h"
#include "platform/interrupts.h"

namespace hc {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kJournalName = ".hengchuan-journal";
// A journal of a million groups is some 60 MB; more is no journal of ours.
constexpr size_t kJournalLimit = size_t{256} << 20;

fs::path PlainJournalName() { return Utf8Path(std::string(kJournalName)); }
fs::path TaggedJournalName() { return Utf8Path(std::string(kJournalName) + "-" + platform::UserTag()); }

// This user's own journal name in the folder: the plain one, or where other
// users may add names there, one with the user's tag.
fs::path OwnJournalName(const fs::path& folder) {
  return platform::SharedFolder(folder) ? TaggedJournalName() : PlainJournalName();
}

fs::path CacheJournal(const fs::path& folder) {
  const fs::path staging = StagingFolderFor(folder);
  return staging.empty() ? staging : staging / "journal";
}

// A journal a touch of a folder looks at, and where it stands.
struct JournalAt {
  fs::path path;
  JournalPlace place;
};

// The journals a touch of `folder` looks at, in order: at the plain name
// (this user's, or one an earlier version wrote), at this user's tagged
// one, and in the user's cache (where the user has one).
std::vector<JournalAt> JournalsToLookAt(const fs::path& folder) {
  std::vector<JournalAt> journals;
  for (const fs::path& name : {PlainJournalName(), TaggedJournalName()})
    journals.push_back({folder / name, JournalPlace::Folder});
  if (const fs::path cache = CacheJournal(folder); !cache.empty()) journals.push_back({cache, JournalPlace::Cache});
  return journals;
}

bool Stands(const fs::path& path) { return platform::LookAt(path).exists; }

// Why a file or folder is not trusted, worded: "它属于用户 bob".
std::string Untrusted(const platform::FileFacts& facts, bool folder) {
  switch (facts.trust) {
    case platform::Trust::Link:
      return Tr("hc::files", "它是符号链接");
    case platform::Trust::NotAFile:
      return folder ? Tr("hc::files", "它不是文件夹") : Tr("hc::files", "它不是普通文件");
    case platform::Trust::OtherOwner:
      return Fill(Tr("hc::files", "它属于用户 %1"), {facts.owner});
    case platform::Trust::OpenToOthers:
      return Tr("hc::files", "别的用户也能改写它");
    case platform::Trust::ParentNotSafe:
      return Tr("hc::files", "它所在的文件夹别的用户也能改动");
    case platform::Trust::Own:
      // The user's own, yet not what is looked for: a folder, or a file that
      // stands where a new one was to be made.
      if (facts.exists && !folder)
        return facts.regular ? Tr("hc::files", "已有同名的文件") : Tr("hc::files", "它不是普通文件");
      break;
  }
  return "";
}

// "组1.txt", "组1.txt、组2.txt", "组1.txt … 组8.txt（共 8 个文件）".
std::string TargetNames(const std::vector<JournalEntry>& entries) {
  const auto name = [](const JournalEntry& e) { return DisplayName(e.target.filename()); };
  if (entries.empty()) return "";
  if (entries.size() == 1) return name(entries[0]);
  if (entries.size() == 2) return name(entries[0]) + "、" + name(entries[1]);
  //: The first and the last file of a save (组1.txt … 组8.txt) and how many there are.
  return Fill(Tr("hc::files", "%1 … %2（共 %3 个文件）"),
              {name(entries.front()), name(entries.back()), entries.size()});
}

// Finishes the save that the journal at `journal` names, found at `place`
// while touching `folder`: every file whose new content still stands is put
// in place, in order; then the journal goes. Says what it did. `mine`: the
// name is one this user's saves write, so that what stands there is said
// even when it is not followed. True where a journal stands there that was
// not finished (not ours, or not to be followed). FileError when a file
// cannot be put in place: the journal stays.
bool FinishJournal(const fs::path& folder, const fs::path& journal, JournalPlace place, bool mine, Progress& progress) {
  std::optional<platform::OwnFile> own;
  try {
    own = platform::ReadOwnFile(journal, kJournalLimit);
  } catch (const platform::SystemError& e) {
    throw CannotRead(journal, e.code().value());
  }
  if (!own) return false;
  const auto say = [&](const std::string& message) {
    progress.Notify({WorkNotice::Kind::InterruptedSaveNotFinished, message});
  };
  if (own->facts.trust != platform::Trust::Own) {
    // Another user's journal in a folder others may add to is that user's
    // business; one at a name of this user's own is said, and so is one of
    // the user's own that others may change (on Windows, a journal an
    // earlier version left in a folder that is now shared took the folder's
    // grants).
    if (mine || own->facts.trust == platform::Trust::OpenToOthers)
      //: The journal (%1) and why it is not trusted (%2).
      say(Fill(Tr("hc::files", "\"%1\" 不能当作保存记录（%2）：没有照它做，也没有删除它。"),
               {DisplayName(journal), Untrusted(own->facts, false)}));
    return true;
  }
  const auto remove = [&] {
    try {
      platform::RemoveFileDurably(journal);
    } catch (const platform::SystemError& e) {
      throw CannotWrite(journal, e.code().value());
    }
  };
  const std::optional<JournalText> text = ReadJournal(own->bytes);
  if (!text) {
    // Not whole: written by a save that was ended before it put anything in
    // place. Its temporary files go with the other leftovers.
    remove();
    return false;
  }
  std::string broken;
  const std::optional<std::vector<JournalEntry>> entries = JournalEntries(*text, journal.parent_path(), place, broken);
  if (!entries) {
    //: The journal (%1) and the file it names (%2) that is not in the journal's folder.
    say(Fill(Tr("hc::files",
                "保存记录 \"%1\" 记的 \"%2\" 不在它所在的文件夹里（文件夹也许被移动过），"
                "新内容仍在它所记的临时文件里：没有照它做，也没有删除它。"),
             {DisplayName(journal), DisplayName(Utf8Path(broken))}));
    return true;
  }
  const platform::EndingHeld hold;
  bool placed = false;
  for (const JournalEntry& e : *entries) {
    if (!Stands(e.content)) continue;  // put in place before the save was ended
    placed = true;
    try {
      platform::PutInPlace(e.content, e.target, e.inPlace);
    } catch (const platform::SystemError& error) {
      const std::string why =
          std::string_view(error.operation()) == "trust"
              //: The file to replace (%1) and the temporary file (%2) that is neither the user's nor the file's
              //: owner's.
              ? Fill(Tr("hc::files", "无法写入文件 \"%1\"：临时文件 \"%2\" 不是你的，也不属于它要替换的文件的主人。"),
                     {DisplayName(e.target), DisplayName(e.content)})
              : std::string(CannotWrite(e.target, error.code().value()).what());
      //: The folder (%1), the failure (%2, a sentence), the temporary file (%3) and the journal (%4).
      throw FileError(
          Fill(Tr("hc::files", "上次保存到 \"%1\" 时被中断，补完时出错：%2完整的新内容仍在 \"%3\"，记录在 \"%4\"。"),
               {DisplayName(folder), why, DisplayName(e.content), DisplayName(journal)}));
    }
  }
  remove();
  if (placed)
    //: The folder (%1) and the files put in place (%2).
    progress.Notify({WorkNotice::Kind::InterruptedSaveFinished,
                     Fill(Tr("hc::files", "上次保存到 \"%1\" 时被中断，现已补完：那次保存的新内容已写入 %2。"),
                          {DisplayName(folder), TargetNames(*entries)})});
  return false;
}

// Finishes every journal a touch of `folder` looks at: the folder's own and
// the one in the user's cache. True where one is left unfinished.
bool FinishJournalsIn(const fs::path& folder, Progress& progress) {
  bool left = false;
  const fs::path own = OwnJournalName(folder), plain = PlainJournalName();
  for (const JournalAt& journal : JournalsToLookAt(folder)) {
    // Every name but the plain one is this user's; the plain one where the folder is not shared.
    const fs::path name = journal.path.filename();
    left = FinishJournal(folder, journal.path, journal.place, name == own || name != plain, progress) || left;
  }
  return left;
}

// Removes the temporary files of this user's that a killed save left in
// `folder`: under the folder's lock no save of this user's is writing them,
// and every journal that stood there is finished, so none names them.
// Where some journal is left (another user's, or one not to be followed),
// nothing is removed: its files may hold the only copy of new formulas.
void RemoveLeftovers(const fs::path& folder, std::string_view journalName, uint64_t& count, uint64_t& bytes) {
  if (folder.empty()) return;
  std::vector<fs::path> leftovers;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = PathText(it->path().filename());
    if (name.starts_with(journalName)) return;
    if (IsTemporaryName(name)) leftovers.push_back(it->path());
  }
  for (const fs::path& leftover : leftovers) {
    const platform::FileFacts facts = platform::LookAt(leftover);
    const bool mine = facts.trust == platform::Trust::Own || facts.trust == platform::Trust::OpenToOthers;
    if (!facts.regular || !mine) continue;
    const uint64_t size = fs::file_size(leftover, ec);
    if (ec || !fs::remove(leftover, ec)) continue;  // one that cannot be removed stays, unsaid
    ++count;
    bytes += size;
  }
}

// 64-bit FNV-1a: a short, stable name for a folder's path.
uint64_t PathHash(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

fs::path ParentOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : "."; }

}  // namespace

fs::path StagingFolderFor(const fs::path& folder) {
  const fs::path cache = platform::UserCacheFolder().folder;
  if (cache.empty()) return {};
  std::error_code ec;
  fs::path absolute = fs::weakly_canonical(folder.empty() ? "." : folder, ec);
  if (ec) absolute = fs::absolute(folder.empty() ? "." : folder);
  char name[17];
  std::snprintf(name, sizeof name, "%016llx",
                static_cast<unsigned long long>(PathHash(PathText(absolute.lexically_normal()))));
  return cache / name;
}

std::string NoCacheReason() {
  const platform::UserCache cache = platform::UserCacheFolder();
  if (cache.refused.empty()) return Tr("hc::files", "用户的缓存（找不到可以写入的缓存文件夹）");
  //: The cache folder (%1) and why it is not trusted (%2).
  return Fill(Tr("hc::files", "用户的缓存 \"%1\"（%2）"),
              {DisplayName(cache.refused), Untrusted(cache.refusedFacts, true)});
}

std::string MegabytesText(uint64_t bytes) {
  const double mb = static_cast<double>(bytes) / (1 << 20);
  char text[64];
  if (mb < 100) {
    std::snprintf(text, sizeof text, "%.1f MB", mb);
    return text;
  }
  // Whole megabytes, their thousands set apart: 30,000,015 MB.
  const int digits = std::snprintf(text, sizeof text, "%.0f", mb);
  return GroupedDigits(std::string_view(text, static_cast<size_t>(digits))) + " MB";
}

SaveFolder::SaveFolder(const fs::path& folder, Progress& progress)
    : folder_(folder.empty() ? "." : folder), progress_(&progress) {
  Take(false);
}

SaveFolder::SaveFolder(const fs::path& folder, Progress& progress, ForReading)
    : folder_(folder.empty() ? "." : folder), progress_(&progress) {
  Take(true);
}

void SaveFolder::Take(bool reading) {
  Progress& progress = *progress_;
  lock_ = std::make_unique<platform::FolderLock>(folder_);
  bool waited = false;
  while (!lock_->TryLock()) {
    if (!waited)
      progress.Notify({WorkNotice::Kind::WaitingForAnotherSave, Tr("hc::files", "另一个保存正在写这个文件夹，等待…")});
    waited = true;
    if (progress.Cancelled()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  held_ = true;
  if (waited) progress.Notify({WorkNotice::Kind::WaitOver, {}});
  const bool journalLeft = FinishJournalsIn(folder_, progress);
  if (reading || journalLeft) return;
  uint64_t count = 0, bytes = 0;
  RemoveLeftovers(folder_, kJournalName, count, bytes);
  RemoveLeftovers(StagingFolderFor(folder_), "journal", count, bytes);
  if (count > 0)
    //: How many temporary files were removed (%1) and their size (%2: 300 字节, 2.5 MB).
    progress.Notify(
        {WorkNotice::Kind::LeftoversRemoved,
         Fill(Tr("hc::files", "已删除以前被中断的保存留下的 %1 个临时文件（%2）。"),
              {count, bytes < (1 << 20) ? Fill(Tr("hc::files", "%1 字节"), {bytes}) : MegabytesText(bytes)})});
}

SaveFolder::~SaveFolder() {
  // The staging folder goes when nothing is left in it; remove() leaves a folder that is not empty.
  std::error_code ec;
  if (held_) {
    const fs::path staging = StagingFolderFor(folder_);
    if (!staging.empty()) fs::remove(staging, ec);
  }
}

std::optional<std::string> SaveFolder::NoRoomFor(uint64_t bytes) const {
  const std::optional<uint64_t> available = platform::AvailableBytes(folder_);
  // An estimate may be off by a few per cent: only a clear shortfall is
  // refused here; a narrow one meets the disk's own refusal, which keeps the
  // old files as well.
  if (!available || bytes <= *available + *available / 20) return std::nullopt;
  return Fill(Tr("hc::files", "需要 %1，磁盘只剩 %2"), {MegabytesText(bytes), MegabytesText(*available)});
}

void SaveFolder::PlaceAll(const std::vector<FileReplacement*>& files) {
  std::vector<JournalEntry> entries;
  for (FileReplacement* f : files)
    if (f->mode() != FileReplacement::Mode::Direct && !f->PreparedContent().empty())
      entries.push_back({f->mode() == FileReplacement::Mode::InPlace, f->PreparedContent(), f->ResolvedTarget()});
  // One new file given its name, or an unnamed one renamed: nothing to finish after a kill.
  const bool journaled = files.size() > 1 || (entries.size() == 1 && (entries[0].inPlace || Stands(entries[0].target)));
  const platform::EndingHeld hold;
  std::vector<fs::path> journals;
  const auto removeJournals = [&] {
    for (const fs::path& journal : journals) {
      try {
        platform::RemoveFileDurably(journal);
      } catch (const platform::SystemError&) {
        // It names only prepared files that are gone now (in place, or
        // dropped): the next save removes it without a word.
      }
    }
  };
  // Everything written so far goes: the save is dropped whole.
  const auto dropAll = [&] {
    std::error_code ec;
    for (const JournalEntry& entry : entries) fs::remove(entry.content, ec);
    removeJournals();
  };
  if (journaled) {
    try {
      WriteJournals(entries, journals);
    } catch (const FileError& e) {
      dropAll();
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
      if (journaled && !changed) dropAll();
      throw PlacementFailed{i, message, journaled && changed, journals.empty() ? fs::path() : journals.front()};
    }
  }
  removeJournals();  // every file is in place
}

void SaveFolder::WriteJournals(const std::vector<JournalEntry>& entries, std::vector<fs::path>& journals) {
  // A journal in each folder that holds new contents beside their targets,
  // naming them by their names; the rest (staged in the cache, or where the
  // folder has no room for a journal of this user's) in the cache's.
  std::vector<fs::path> folders;
  std::map<fs::path, JournalText> byFolder;
  JournalText inCache{1, {}};
  for (const JournalEntry& e : entries) {
    const fs::path folder = ParentOf(e.content);
    if (folder != ParentOf(e.target)) {
      inCache.lines.push_back({e.inPlace, PathText(fs::absolute(e.content)), PathText(fs::absolute(e.target))});
      continue;
    }
    if (!byFolder.count(folder)) folders.push_back(folder);
    byFolder[folder].lines.push_back({e.inPlace, PathText(e.content.filename()), PathText(e.target.filename())});
  }
  // A folder's lines that its own journal cannot hold, into the cache's, as absolute paths.
  const auto toCache = [&](const fs::path& folder, const JournalText& text) {
    for (const JournalLine& line : text.lines)
      inCache.lines.push_back({line.inPlace, PathText(fs::absolute(folder / Utf8Path(line.content))),
                               PathText(fs::absolute(folder / Utf8Path(line.target)))});
  };
  // The new contents' names on the disk before any journal relies on them.
  for (const fs::path& folder : folders) {
    try {
      platform::FlushFolder(folder);
    } catch (const platform::SystemError& e) {
      throw CannotWrite(folder, e.code().value());
    }
  }
  for (const fs::path& folder : folders) {
    JournalText& text = byFolder[folder];
    // A folder reached through a link: what a save cut short there left is
    // finished first, so that this journal takes no other's place.
    std::error_code ec;
    if (!fs::equivalent(folder, folder_, ec)) {
      if (FinishJournalsIn(folder, *progress_)) {
        toCache(folder, text);
        continue;
      }
    }
    const fs::path journal = folder / OwnJournalName(folder);
    try {
      platform::CreateOwnFile(journal, WriteJournal(text));
      journals.push_back(journal);
      continue;
    } catch (const platform::SystemError& e) {
      const int error = e.code().value();
      if (error == EEXIST) {
        //: The journal's name (%1) and what stands there (%2).
        progress_->Notify({WorkNotice::Kind::InterruptedSaveNotFinished,
                           Fill(Tr("hc::files", "\"%1\" 已被占用（%2），这次保存的记录改放在用户的缓存里。"),
                                {DisplayName(journal), Untrusted(platform::LookAt(journal), false)})});
      } else if (error != EACCES && error != EPERM && error != EROFS) {
        throw CannotWrite(journal, error);
      }
    }
    toCache(folder, text);
  }
  if (inCache.lines.empty()) return;
  const fs::path journal = CacheJournal(folder_);
  if (journal.empty())
    throw FileError(Fill(Tr("hc::files", "无法保存到 \"%1\"：这次保存的记录无处可放：%2。"),
                         {DisplayName(folder_), NoCacheReason()}));
  try {
    platform::CreateFolders(journal.parent_path(), 0700);
    platform::CreateOwnFile(journal, WriteJournal(inCache));
  } catch (const platform::SystemError& e) {
    if (e.code().value() == EEXIST)
      throw FileError(Fill(Tr("hc::files", "无法保存到 \"%1\"：保存记录 \"%2\" 已被占用（%3）。"),
                           {DisplayName(folder_), DisplayName(journal), Untrusted(platform::LookAt(journal), false)}));
    throw CannotWrite(journal, e.code().value());
  }
  journals.push_back(journal);
}

std::string PlacementFailed::Note() const {
  return Fill(Tr("hc::files", "新内容保存在临时文件中，记录在 \"%1\"；下次保存到这个文件夹或读取其中的文件时会补完。"),
              {DisplayName(journal)});
}

void FinishInterruptedSaveBeforeReading(const fs::path& file, Progress& progress) {
  std::vector<fs::path> folders{ParentOf(file)};
  // A link leads to a file whose save journals in that file's own folder.
  std::error_code ec;
  if (const fs::path real = fs::weakly_canonical(file, ec); !ec && fs::is_symlink(fs::symlink_status(file, ec)))
    if (!fs::equivalent(ParentOf(real), folders[0], ec)) folders.push_back(ParentOf(real));
  for (const fs::path& folder : folders) {
    const std::vector<JournalAt> journals = JournalsToLookAt(folder);
    if (std::none_of(journals.begin(), journals.end(), [](const JournalAt& j) { return Stands(j.path); })) continue;
    try {
      const SaveFolder hold(folder, progress, SaveFolder::ForReading{});
    } catch (const FileError& e) {
      progress.Notify({WorkNotice::Kind::InterruptedSaveNotFinished, e.what()});
    }
  }
}

}  // namespace hc
