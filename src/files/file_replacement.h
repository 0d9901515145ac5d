#pragma once
// Writing a file so that it ends up the way a plain overwrite would leave it,
// yet is never half written where that can be avoided:
//   - a symbolic link (or a chain of them) is followed and the file it names
//     is replaced; the link stays a link;
//   - a regular file, or a path where nothing stands, is replaced whole: the
//     content goes to an unnamed temporary file in the same folder (a short
//     hidden name where the file system has no unnamed files), which is
//     flushed to disk, given the old file's permission bits (and its owner
//     and group where the process may set them) and renamed over the target;
//     the folder is flushed after the rename. A process killed at any moment
//     leaves the old file whole or the new one whole;
//   - where no file can be created beside the target (a folder the user may
//     not write) but the target itself is writable, the target is written in
//     place, as well-known save-file classes fall back to: not atomic, since
//     there is no other way;
//   - anything else that stands at the path (a device such as /dev/null, a
//     FIFO, /dev/stdout) is opened and written directly and stays what it is.
// One replacement at a time per process: RemovePendingTemporaryFile() knows
// only the latest.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/unique_fd.h"

namespace hc {

class FileReplacement {
 public:
  enum class Mode { Replace, InPlace, Direct };

  // Opens the way to `target`. FileError naming the file when it cannot be
  // written at all.
  explicit FileReplacement(const std::filesystem::path& target);
  // Without Commit(), the new content is dropped: the target is untouched
  // (except in place, where what was written stays).
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  void Write(std::string_view bytes);  // FileError
  void Commit();                       // FileError; the target now holds exactly what was written

  Mode mode() const { return mode_; }

 private:
  void CreateBeside();
  bool TryUnnamed();
  bool TryNamed(int& error);
  void CarryOverOwnerAndMode();
  void LinkIntoPlace();
  [[noreturn]] void Fail(int error) const;

  std::filesystem::path target_;    // as given, for messages
  std::filesystem::path resolved_;  // after symbolic links
  Mode mode_ = Mode::Replace;
  bool existed_ = false;
  struct stat old_ {};
  UniqueFd dir_;
  UniqueFd fd_;
  std::string tempName_;  // in dir_, while a named temporary file stands
  uint64_t written_ = 0;
  bool committed_ = false;
};

// Removes the temporary file of a replacement under way, if one has a name.
// Async-signal-safe: for SIGINT and SIGTERM handlers, which then end the
// process. (An unnamed temporary file needs nothing: it goes with the process.)
void RemovePendingTemporaryFile() noexcept;

}  // namespace hc
