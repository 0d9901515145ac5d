#pragma once
// Writing all of a buffer through a handle, in pieces WriteFile takes.
#include <windows.h>

#include <cstdint>
#include <string_view>

#include "platform/win32/system_error.h"

namespace hc::platform {

// Writes `bytes` through `handle`, adding each piece written to `*written`
// (where given). False, with the errno value in `error`, where a write fails.
inline bool WriteAll(HANDLE handle, std::string_view bytes, uint64_t* written, int& error) {
  while (!bytes.empty()) {
    DWORD done = 0;
    const DWORD chunk = bytes.size() < (DWORD{1} << 30) ? static_cast<DWORD>(bytes.size()) : (DWORD{1} << 30);
    if (!WriteFile(handle, bytes.data(), chunk, &done, nullptr)) {
      error = LastErrno();
      return false;
    }
    bytes.remove_prefix(done);
    if (written) *written += done;
  }
  return true;
}

}  // namespace hc::platform
