#include "files/group_save.h"

#include <memory>
#include <string>

#include "base/convert.h"
#include "base/errors.h"
#include "base/translation.h"
#include "base/utf8_path.h"
#include "files/file_error.h"
#include "files/file_replacement.h"
#include "files/formula_text.h"
#include "files/windows_names.h"

namespace hc {

int32_t ParseGroupCount(std::string_view text, size_t formulaCount) {
  const int32_t groups = StrToInt(text);
  if (groups >= 1 && static_cast<uint64_t>(groups) <= formulaCount) return groups;
  //: The number of formulas (%1) and the number of groups typed (%2).
  throw InputError(
      Fill(Tr("hc::files", "组数须是 1 到 %1 之间的整数（共有 %1 条公式），输入的是 %2。"), {formulaCount, groups}));
}

std::vector<size_t> GroupSizes(size_t total, int32_t groups) {
  const size_t k = static_cast<size_t>(groups);
  // Ten entries in 3 groups start as 3, 3, 3; the remainder 1 then makes the first one 4. `groups`
  // must not be 0, since it divides.
  std::vector<size_t> sizes(k, total / k);
  for (size_t g = 0; g < total % k; ++g) ++sizes[g];
  return sizes;
}

std::filesystem::path GroupFilePath(const std::filesystem::path& folder, int32_t k) {
  return folder / Utf8Path("组" + std::to_string(k) + ".txt");
}

namespace {

std::string GroupName(const std::filesystem::path& folder, int32_t k) {
  return DisplayName(GroupFilePath(folder, k).filename());
}

// "组1.txt", "组1.txt、组2.txt", "组1.txt … 组5.txt": groups first … last.
std::string GroupRange(const std::filesystem::path& folder, int32_t first, int32_t last) {
  if (first == last) return GroupName(folder, first);
  return GroupName(folder, first) + (last == first + 1 ? "、" : " … ") + GroupName(folder, last);
}

// 无法分组保存到 "组"：reason。没有改动任何文件。
FileError CannotSaveGroups(const std::filesystem::path& folder, std::string_view reason) {
  return FileError(Fill(Tr("hc::files", "无法分组保存到 \"%1\"：%2。"), {DisplayName(folder), reason}) +
                   NothingChanged());
}

// The folder of a group save, once its name is one the system keeps: before
// the folder is taken (its lock is a file in it).
const std::filesystem::path& NameKept(const std::filesystem::path& folder) {
  CheckNameWindowsKeeps(folder, NameOf::Folder);
  return folder;
}

}  // namespace

GroupFiles::GroupFiles(const std::filesystem::path& folder, int32_t groups, Progress& progress,
                       const platform::InjectedErrors* injected)
    : path_(NameKept(folder)), groups_(groups), progress_(progress), injected_(injected), folder_(folder, progress) {
  files_.reserve(static_cast<size_t>(groups));
}

template <typename Call>
void GroupFiles::Preparing(Call&& call) {
  try {
    call();
  } catch (const FileError& e) {
    // A stop that ended a wait (a FIFO's open waits for a reader) is a stop.
    if (progress_.Cancelled()) throw WorkCancelled{};
    throw FileError(std::string(e.what()) + NothingChanged());
  }
}

FileError GroupFiles::NotInEncoding(const std::filesystem::path& folder, char32_t character, FileEncoding encoding) {
  return CannotSaveGroups(folder, NotInEncodingText(character, encoding));
}

void GroupFiles::CheckRoom(uint64_t bytes) const {
  if (const std::optional<std::string> reason = folder_.NoRoomFor(bytes)) throw CannotSaveGroups(path_, *reason);
  progress_.SetTotal(bytes);
}

void GroupFiles::Begin(int32_t k) {
  if (progress_.Cancelled()) throw WorkCancelled{};
  // Every group has a name of its own from the start, for the journal.
  Preparing([&] {
    files_.push_back(
        std::make_unique<FileReplacement>(GroupFilePath(path_, k), FileReplacement::Temporary::Named, injected_));
  });
}

void GroupFiles::Write(std::string_view bytes) {
  Preparing([&] { files_.back()->Write(bytes); });
  progress_.SetDone(flushedBefore_ + files_.back()->Flushed());
  if (progress_.Cancelled()) throw WorkCancelled{};
}

void GroupFiles::End() {
  Preparing([&] { files_.back()->Prepare(); });
  flushedBefore_ += files_.back()->Flushed();
  progress_.SetDone(flushedBefore_);
}

bool GroupFiles::Place() {
  // Every group on the disk: the total is what they took.
  progress_.SetTotal(flushedBefore_);
  if (progress_.Cancelled()) return false;
  std::vector<FileReplacement*> files;
  for (const auto& f : files_) files.push_back(f.get());
  try {
    folder_.PlaceAll(files);
  } catch (const PlacementFailed& failure) {
    const int32_t k = static_cast<int32_t>(failure.failed) + 1;
    std::string message = failure.message;
    if (!failure.journalKept)
      message += NothingChanged();
    else if (k > 1)
      //: The group files put in place (%1: 组1.txt … 组3.txt) before the one that failed, and where the rest wait (%2).
      message += Fill(Tr("hc::files", "%1 已是新的；%2"), {GroupRange(path_, 1, k - 1), failure.Note()});
    else
      //: The first group file (%1), changed by a write in place that failed part way, and where the rest wait (%2).
      message += Fill(Tr("hc::files", "%1 已被改动；%2"), {GroupName(path_, 1), failure.Note()});
    throw FileError(message);
  }
  files_.clear();
  return true;
}

bool SaveFormulaGroups(const std::filesystem::path& folder, const FormulaTable& table, int32_t groups,
                       FileEncoding encoding, Progress& progress) {
  if (encoding == FileEncoding::Big5)
    if (const std::optional<char32_t> missing = CheckSaveCharacters(table, encoding).missing())
      throw GroupFiles::NotInEncoding(folder, *missing, encoding);
  const std::vector<size_t> sizes = GroupSizes(table.size(), groups);
  GroupFiles out(folder, groups, progress);
  if (!out.held()) return false;
  out.CheckRoom(EstimatedFileBytes(table, encoding));
  size_t first = 0;
  try {
    for (int32_t k = 1; k <= groups; ++k) {
      const size_t count = sizes[static_cast<size_t>(k - 1)];
      out.Begin(k);
      RenderFormulaText(table, encoding, first, count, [&](std::string_view bytes) { out.Write(bytes); });
      out.End();
      first += count;
    }
  } catch (const WorkCancelled&) {
    return false;
  }
  return out.Place();
}

}  // namespace hc
