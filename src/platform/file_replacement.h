#pragma once
// The system's side of writing a file so that it ends up the way a plain
// overwrite would leave it, yet is never half written where that can be
// avoided (files/file_replacement.h states what the user sees).
//
// On Linux and other POSIX systems:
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
// On Windows the same, except:
//   - the temporary file always has a short hidden name (Windows has no
//     unnamed files), created with FILE_FLAG_WRITE_THROUGH and flushed, then
//     put in place with ReplaceFileW, which keeps the old file's attributes
//     and security (its permissions), or MoveFileExW(MOVEFILE_REPLACE_EXISTING
//     | MOVEFILE_WRITE_THROUGH) where ReplaceFileW cannot; a process ended
//     from outside (TerminateProcess) between creating and placing it leaves
//     the temporary file behind, the old file whole;
//   - a symbolic link at the path is not followed: it is replaced by the file
//     (links need a privilege there and are rare);
//   - a device (NUL, CON) is written directly, as on POSIX.
// One replacement at a time per process: RemovePendingTemporaryFile() knows
// only the latest.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/system_error.h"

namespace hc::platform {

class ReplacementFile {
 public:
  enum class Mode { Replace, InPlace, Direct };

  // Opens the way to `target`; `namedTemporary` skips the unnamed temporary
  // file where the system has one. SystemError when it cannot be written.
  ReplacementFile(const std::filesystem::path& target, bool namedTemporary);
  // Without Commit(), the new content is dropped (in place, what was written
  // stays).
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  void Write(std::string_view bytes);  // SystemError
  void Commit();                       // SystemError
  Mode mode() const;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// Removes the temporary file of a replacement under way, if one has a name.
// Safe in a signal handler or a console control handler, which then end the
// process.
void RemovePendingTemporaryFile() noexcept;

// Writes `bytes` as the new file `to` unless something stands there: written
// whole under a temporary name beside it, then given its name by a call that
// never replaces a file. True when `to` exists afterwards.
bool CreateFileIfMissing(const std::filesystem::path& to, std::string_view bytes);

}  // namespace hc::platform
