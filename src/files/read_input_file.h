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
#include <string_view>

#include "base/file_bytes.h"
#include "engine/progress.h"

namespace hc {

namespace platform {
class InputHandle;
}

// A file's size and when its content last changed, as the system gives
// them: what shows that a file changed while it was read.
struct FileStamp {
  uint64_t size = 0;
  int64_t modified = 0;
  bool operator==(const FileStamp&) const = default;
};

// A file that changed while it was read (grown, cut short or written to):
// its stamp when it was opened and when the read ended, on the open file
// itself (a file replaced by another under its name is read whole as it was).
struct FileChange {
  FileStamp before, after;
};

// What every reader says of it, with the lines it read:
// "文件 "x.txt" 在读入时被改动了（开始读时 1,000 字节，读完时 20 字节）：读入了 1,234 行，不一定是它现在的内容。"
// Without them, the sentence ends after the parenthesis.
std::string ChangedWhileReadMessage(const std::filesystem::path& file, const FileChange& change,
                                    std::optional<uint64_t> linesRead);

// The file's bytes, up to the size it had when opened (a file that another
// program keeps writing to is not followed). FileError naming the file and
// the reason when it cannot be opened or read, or is not a regular file (a folder, a device, a FIFO);
// opening never waits for a FIFO's writer.
FileBytes ReadInputFile(const std::filesystem::path& file);

// The same, read in pieces of a few megabytes: `progress` hears the bytes
// read of the file's size when opened, and is asked after each piece
// whether to stop (nullopt then). Says whether the file changed meanwhile.
struct InputRead {
  FileBytes bytes;
  std::optional<FileChange> changed;
};
std::optional<InputRead> ReadInputFile(const std::filesystem::path& file, Progress& progress);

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
  uint64_t SizeWhenOpened() const { return opened_.size; }
  FileStamp StampWhenOpened() const { return opened_; }
  // How the open file differs now from when it was opened; nullopt where it
  // does not. FileError when it cannot be looked at.
  std::optional<FileChange> ChangeSinceOpened() const;
  // Up to n bytes from where the last read ended; 0 at the end of the file
  // or where it ended when opened.
  size_t Read(char* to, size_t n);
  // Back to the first byte.
  void Rewind();

 private:
  std::filesystem::path file_;
  FileStamp opened_;  // before in_: Open sets it
  uint64_t position_ = 0;
  std::unique_ptr<platform::InputHandle> in_;
};

}  // namespace hc
