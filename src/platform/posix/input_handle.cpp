/*
 * Reads a file through one descriptor, opened in the constructor and used by every later call, so
 * Read() and Rewind() move the same offset. A system call that fails becomes a SystemError with
 * errno and the path.
 */
#include "platform/input_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace hc::platform {

// O_NONBLOCK: opening a FIFO with no writer would wait for one.
InputHandle::InputHandle(const std::filesystem::path& file)
    : file_(file), fd_(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)) {
  if (!fd_) throw SystemError(errno, "open", file_);
}

InputHandle::~InputHandle() = default;  // a reader loses nothing when close fails

InputHandle::Description InputHandle::Describe() const {
  struct stat st;
  if (fstat(fd_.get(), &st) != 0) throw SystemError(errno, "fstat", file_);
  const Kind kind = S_ISREG(st.st_mode) ? Kind::Regular : S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
  // The modification time in nanoseconds: 2 s and 5 ns give 2000000005.
  return {kind, static_cast<uint64_t>(st.st_size),
          static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + static_cast<int64_t>(st.st_mtim.tv_nsec)};
}

size_t InputHandle::Read(char* into, size_t n) {
  for (;;) {
    const ssize_t got = read(fd_.get(), into, n);
    // May be fewer than n; 0 means end of file.
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) throw SystemError(errno, "read", file_);
  }
}

void InputHandle::Rewind() {
  // A pipe or FIFO has no offset, so this throws ESPIPE there.
  if (lseek(fd_.get(), 0, SEEK_SET) != 0) throw SystemError(errno, "seek", file_);
}

}  // namespace hc::platform
