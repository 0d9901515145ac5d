#include "platform/input_file.h"

#include <windows.h>

#include <cerrno>

#include "platform/win32/system_error.h"

namespace hc::platform {

namespace {

HANDLE Native(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

// FILE_FLAG_BACKUP_SEMANTICS lets a folder open too, so that it is reported
// as a folder rather than as "access denied". Others may go on writing or
// deleting the file while it is read, as on POSIX.
InputHandle::InputHandle(const std::filesystem::path& file, int& error) {
  const HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  handle_ = h == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<intptr_t>(h);
  error = h == INVALID_HANDLE_VALUE ? LastErrno() : 0;
}

InputHandle::~InputHandle() {
  if (handle_ != -1) CloseHandle(Native(handle_));  // a reader loses nothing when closing fails
}

int InputHandle::Describe(Kind& kind, uint64_t& size) const {
  size = 0;
  if (GetFileType(Native(handle_)) != FILE_TYPE_DISK) {
    kind = Kind::Other;  // a console, a pipe, NUL
    return 0;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(Native(handle_), &info)) return LastErrno();
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    kind = Kind::Folder;
    return 0;
  }
  kind = Kind::Regular;
  LARGE_INTEGER bytes;
  if (!GetFileSizeEx(Native(handle_), &bytes)) return LastErrno();
  size = static_cast<uint64_t>(bytes.QuadPart);
  return 0;
}

int64_t InputHandle::Read(char* into, size_t n, int& error) {
  DWORD got = 0;
  const DWORD chunk = n < (DWORD{1} << 30) ? static_cast<DWORD>(n) : (DWORD{1} << 30);
  if (!ReadFile(Native(handle_), into, chunk, &got, nullptr)) {
    if (GetLastError() == ERROR_HANDLE_EOF || GetLastError() == ERROR_BROKEN_PIPE) return 0;
    error = LastErrno();
    return -1;
  }
  return got;
}

}  // namespace hc::platform
