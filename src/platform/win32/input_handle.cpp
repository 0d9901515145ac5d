#include "platform/input_handle.h"

#include <windows.h>

#include <cerrno>

#include "platform/win32/long_path.h"
#include "platform/win32/system_error.h"

namespace hc::platform {

// FILE_FLAG_BACKUP_SEMANTICS lets a folder open too, so that it is reported
// as a folder rather than as "access denied". Others may go on writing or
// deleting the file while it is read, as on POSIX.
InputHandle::InputHandle(const std::filesystem::path& file)
    : file_(file),
      handle_(CreateFileW(SystemPath(file).c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                          FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr)) {
  if (handle_ == INVALID_HANDLE_VALUE) throw SystemError(LastErrno(), "open", file_);
}

InputHandle::~InputHandle() {
  (void)CloseHandle(handle_);  // a reader loses nothing when closing fails
}

InputHandle::Description InputHandle::Describe() const {
  if (GetFileType(handle_) != FILE_TYPE_DISK) return {Kind::Other, 0};  // a console, a pipe, NUL
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle_, &info)) throw SystemError(LastErrno(), "look up", file_);
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return {Kind::Folder, 0};
  LARGE_INTEGER bytes;
  if (!GetFileSizeEx(handle_, &bytes)) throw SystemError(LastErrno(), "size", file_);
  const int64_t modified =
      static_cast<int64_t>((uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) | info.ftLastWriteTime.dwLowDateTime);
  return {Kind::Regular, static_cast<uint64_t>(bytes.QuadPart), modified};
}

size_t InputHandle::Read(char* into, size_t n) {
  DWORD got = 0;
  const DWORD chunk = n < (DWORD{1} << 30) ? static_cast<DWORD>(n) : (DWORD{1} << 30);
  if (!ReadFile(handle_, into, chunk, &got, nullptr)) {
    const DWORD error = GetLastError();
    if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE) return 0;
    throw SystemError(ErrnoOf(error), "read", file_);
  }
  return got;
}

void InputHandle::Rewind() {
  LARGE_INTEGER start{};
  if (!SetFilePointerEx(handle_, start, nullptr, FILE_BEGIN)) throw SystemError(LastErrno(), "seek", file_);
}

}  // namespace hc::platform
