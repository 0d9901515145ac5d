#pragma once
// The one reader of input files (attribute files and formula files): the
// whole file into memory, or a piece at a time, refusing anything that is not
// a regular file, so that a device such as /dev/zero or a FIFO is never read
// without end.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/file_bytes.h"

namespace hc {

namespace platform {
class InputHandle;
}

// The file's bytes, up to the size it had when opened (a file that another
// program keeps writing to is not followed). FileError naming the file and
// the reason when it cannot be opened or read, or is not a regular file (a folder, a device, a FIFO);
// opening never waits for a FIFO's writer.
FileBytes ReadInputFile(const std::filesystem::path& file);

// The same, read in pieces of a few megabytes: `progress(bytesRead, size)`
// after each (size as the file was when opened). When it returns false the
// read is abandoned and nullopt returned.
using ReadProgress = std::function<bool(uint64_t bytesRead, uint64_t size)>;
std::optional<FileBytes> ReadInputFile(const std::filesystem::path& file, const ReadProgress& progress);

// The same, except that a file or folder that does not exist gives nullopt.
std::optional<FileBytes> ReadInputFileIfPresent(const std::filesystem::path& file);

// The same file read a piece at a time, for readers that look at each part
// once and need not hold the whole file: the same refusals on opening, and
// FileError naming the file when a read fails.
class InputFileStream {
 public:
  explicit InputFileStream(const std::filesystem::path& file);
  ~InputFileStream();
  // The file's size when it was opened; what it grows by later is not read.
  uint64_t SizeWhenOpened() const { return size_; }
  // Up to n bytes from where the last read ended; 0 at the end of the file
  // or where it ended when opened.
  size_t Read(char* to, size_t n);
  // Back to the first byte.
  void Rewind();

 private:
  std::filesystem::path file_;
  uint64_t size_ = 0;  // before in_: Open sets it
  uint64_t position_ = 0;
  std::unique_ptr<platform::InputHandle> in_;
};

}  // namespace hc
