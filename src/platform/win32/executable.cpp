/*
 * Finds the running program's path by doubling a buffer until the name fits; an empty path means
 * failure.
 */
#include "platform/executable.h"

#include <windows.h>

#include <string>

namespace hc::platform {

std::filesystem::path ExecutablePath() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (n == 0) return {};
    // A truncated name returns the full buffer size, so only a smaller n is complete.
    if (n < name.size()) {
      name.resize(n);
      return std::filesystem::path(name);
    }
    if (name.size() >= 32768) return {};  // the longest path Windows has
    name.resize(name.size() * 2);
  }
}

}  // namespace hc::platform
