#include "platform/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace hc::platform {

InputHandle::InputHandle(const std::filesystem::path& file, int& error) {
  // O_NONBLOCK: opening a FIFO with no writer would wait for one.
  handle_ = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  error = handle_ < 0 ? errno : 0;
}

InputHandle::~InputHandle() {
  if (handle_ >= 0) close(static_cast<int>(handle_));  // a reader loses nothing when close fails
}

int InputHandle::Describe(Kind& kind, uint64_t& size) const {
  struct stat st;
  if (fstat(static_cast<int>(handle_), &st) != 0) return errno;
  kind = S_ISREG(st.st_mode) ? Kind::Regular : S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
  size = static_cast<uint64_t>(st.st_size);
  return 0;
}

int64_t InputHandle::Read(char* into, size_t n, int& error) {
  for (;;) {
    const ssize_t got = read(static_cast<int>(handle_), into, n);
    if (got >= 0) return got;
    if (errno == EINTR) continue;
    error = errno;
    return -1;
  }
}

}  // namespace hc::platform
