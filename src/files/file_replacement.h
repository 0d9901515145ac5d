#pragma once
// Writing a file so that it ends up the way a plain overwrite would leave it,
// yet is never half written where that can be avoided: replaced whole through
// a temporary file beside it, a link followed, a device written directly, in
// place where nothing can be created beside it. platform/file_replacement.h
// says how, and what differs on Windows.
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/file_replacement.h"

namespace hc {

class FileReplacement {
 public:
  using Mode = platform::ReplacementFile::Mode;

  // How the temporary file is made: unnamed where the file system can, or
  // always named, which tests choose to reach the path that file systems
  // without unnamed files take.
  enum class Temporary { UnnamedWherePossible, Named };

  // Opens the way to `target`. FileError naming the file when it cannot be
  // written at all.
  explicit FileReplacement(const std::filesystem::path& target,
                           Temporary temporary = Temporary::UnnamedWherePossible);
  // Without Commit(), the new content is dropped: the target is untouched
  // (except in place, where what was written stays).
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  void Write(std::string_view bytes);  // FileError
  void Commit();                       // FileError; the target now holds exactly what was written

  Mode mode() const;

 private:
  std::filesystem::path target_;  // as given, for messages
  std::optional<platform::ReplacementFile> file_;
};

// Removes the temporary file of a replacement under way, if one has a name.
// Safe in a signal handler (or a console control handler), which then ends
// the process. (An unnamed temporary file needs nothing: it goes with the
// process.)
using platform::RemovePendingTemporaryFile;

}  // namespace hc
