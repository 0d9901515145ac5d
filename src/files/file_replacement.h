#pragma once
// Writing a file so that it ends up the way a plain overwrite would leave it,
// yet is never half written where that can be avoided: replaced whole through
// a temporary file beside it, a link followed, a device written directly, in
// place where a replacement could not keep what the old file has, and
// refused where a plain overwrite is. platform/file_replacement.h says how,
// and what differs on Windows.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/file_replacement.h"

namespace hc {

class FileReplacement {
 public:
  using Mode = platform::FileReplacement::Mode;

  // How the temporary file is made: unnamed where the file system can, or
  // always named, which tests choose to reach the path that file systems
  // without unnamed files take.
  enum class Temporary { UnnamedWherePossible, Named };

  // Opens the way to `target`. FileError naming the file when it cannot be
  // written at all ("文件 "x.txt" 是只读的。" where a plain overwrite would be
  // refused). A target written in place has its new content staged in
  // StagingFolderFor(its folder) (files/save_folder.h). `injected` makes the
  // system's calls fail, for tests.
  explicit FileReplacement(const std::filesystem::path& target, Temporary temporary = Temporary::UnnamedWherePossible,
                           const platform::InjectedErrors* injected = nullptr);
  // Without Place(), the new content is dropped: the target is untouched.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Writes on; each piece of some tens of megabytes is sent to the disk as
  // it becomes whole (platform/file_replacement.h). FileError.
  void Write(std::string_view bytes);
  // The bytes written that have reached the disk (all, once prepared).
  uint64_t Flushed() const { return file_->Flushed(); }
  // All but putting it in place: the new content flushed to disk (or, to be
  // written in place, its space reserved). FileError, the target untouched.
  void Prepare();
  // Puts it in place: the target now holds exactly what was written.
  // FileError: the target untouched, or, where it was being written in
  // place, a message that says what it now holds.
  void Place();
  void Commit() {
    Prepare();
    Place();
  }

  Mode mode() const;
  // As platform::FileReplacement: the file that holds the prepared content
  // (empty for an unnamed one), the target after links, and Keep(), which
  // hands the prepared content over to a journal.
  std::filesystem::path PreparedContent() const { return file_->PreparedContent(); }
  std::filesystem::path ResolvedTarget() const { return file_->ResolvedTarget(); }
  void Keep() { file_->Keep(); }
  // After a failed Place(): whether the target was changed (written in
  // place, in part).
  bool TargetChanged() const { return targetChanged_; }

 private:
  // Runs `call`, turning the system's refusals into the program's messages.
  template <typename Call>
  void Calling(Call&& call);

  std::filesystem::path target_;  // as given, for messages
  std::optional<platform::FileReplacement> file_;
  bool targetChanged_ = false;
};

// Removes the named temporary files of the replacements under way. Safe in a
// signal handler (or a console control handler), which then ends the
// process. (An unnamed temporary file needs nothing: it goes with the
// process.)
using platform::RemovePendingTemporaryFile;

}  // namespace hc
