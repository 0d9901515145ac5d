#pragma once
// Writing all of a buffer to an open file, as many write() calls as it takes.
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string_view>

namespace hc::platform {

// Writes `bytes` to `fd`, adding each piece written to `*written` (where
// given); a write a signal cuts short goes on. 0, or the errno value of the
// write that failed.
inline int WriteAll(int fd, std::string_view bytes, uint64_t* written = nullptr) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
    if (written) *written += static_cast<uint64_t>(n);
  }
  return 0;
}

}  // namespace hc::platform
