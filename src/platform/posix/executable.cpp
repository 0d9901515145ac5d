/*
 * Finds the running program's path by reading a link in /proc.
 */
#include "platform/executable.h"

#include <system_error>

namespace hc::platform {

std::filesystem::path ExecutablePath() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without /proc the caller gets an empty path, not an exception.
  return ec ? std::filesystem::path() : exe;
}

}  // namespace hc::platform
