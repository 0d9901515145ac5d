#include "platform/save_folder.h"

#include <windows.h>

#include <string>

#include "platform/win32/long_path.h"

namespace hc::platform {

struct FolderLock::Handle {
  HANDLE file = INVALID_HANDLE_VALUE;
};

FolderLock::FolderLock(const std::filesystem::path& folder) : folder_(folder), handle_(std::make_unique<Handle>()) {}

FolderLock::~FolderLock() {
  // Closing deletes the lock file; nothing was written through it.
  if (handle_->file != INVALID_HANDLE_VALUE) (void)CloseHandle(handle_->file);
}

bool FolderLock::TryLock() {
  if (handle_->file != INVALID_HANDLE_VALUE) return true;
  const std::filesystem::path lock = folder_ / L".hengchuan.lock";
  // No sharing: a second opener is refused until the holder's handle closes,
  // by the holder or by the system when the process ends; then the file goes.
  handle_->file = CreateFileW(SystemPath(lock).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle_->file != INVALID_HANDLE_VALUE) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_SHARING_VIOLATION) return false;
  // Being deleted by the holder that just let go: a moment later it is free.
  if (error == ERROR_ACCESS_DENIED && GetFileAttributesW(SystemPath(lock).c_str()) != INVALID_FILE_ATTRIBUTES)
    return false;
  return true;  // no file can be made here: the save itself says why it cannot write
}

std::optional<uint64_t> AvailableBytes(const std::filesystem::path& path) {
  ULARGE_INTEGER available{};
  std::filesystem::path folder = path;
  if (GetFileAttributesW(SystemPath(folder).c_str()) == INVALID_FILE_ATTRIBUTES ||
      !(GetFileAttributesW(SystemPath(folder).c_str()) & FILE_ATTRIBUTE_DIRECTORY))
    folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(L".");
  if (!GetDiskFreeSpaceExW(folder.c_str(), &available, nullptr, nullptr)) return std::nullopt;
  return static_cast<uint64_t>(available.QuadPart);
}

std::filesystem::path UserCacheFolder() {
  wchar_t buffer[MAX_PATH * 4];
  DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", buffer, static_cast<DWORD>(std::size(buffer)));
  if (n > 0 && n < std::size(buffer)) return std::filesystem::path(std::wstring(buffer, n)) / L"hengchuan" / L"cache";
  n = GetTempPathW(static_cast<DWORD>(std::size(buffer)), buffer);
  if (n > 0 && n < std::size(buffer)) return std::filesystem::path(std::wstring(buffer, n)) / L"hengchuan";
  return {};
}

}  // namespace hc::platform
