#pragma once
// Windows' own sides of a file, for the tests that look at them.
#ifdef _WIN32
#include <windows.h>

#include <filesystem>

namespace hc::test {

// A file another program holds open, as Windows programs hold what they
// read or write: a handle of the test's own (sharing rules apply between
// handles, whoever holds them) with the access and the sharing given, and,
// with `lockStart`, its first bytes locked.
class HeldOpen {
 public:
  HeldOpen(const std::filesystem::path& file, DWORD access, DWORD share, bool lockStart = false)
      : handle_(CreateFileW(file.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr)) {
    OVERLAPPED start{};
    held_ = handle_ != INVALID_HANDLE_VALUE &&
            (!lockStart || LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 16, 0, &start));
  }
  ~HeldOpen() { Close(); }
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;

  // Whether the handle, and the lock asked for, were had.
  bool held() const { return held_; }
  void Close() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
  bool held_ = false;
};

// Whether `file` has the hidden attribute (Explorer does not show it).
inline bool IsHidden(const std::filesystem::path& file) {
  const DWORD attributes = GetFileAttributesW(file.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
}

}  // namespace hc::test
#endif
