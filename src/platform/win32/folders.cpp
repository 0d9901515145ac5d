#include "platform/folders.h"

#include <windows.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/system_error.h"
#include "platform/win32/long_path.h"
#include "platform/win32/system_error.h"

namespace hc::platform {

namespace {

// 0 when `folder` is a folder, else what stands there: ENOTDIR for a file,
// the error of the look-up otherwise (ENOENT when nothing is there).
int LookUpFolder(const std::wstring& folder) {
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastErrno();
  return attributes & FILE_ATTRIBUTE_DIRECTORY ? 0 : ENOTDIR;
}

}  // namespace

void FlushFolder(const std::filesystem::path& folder) {
  // Windows flushes a folder through a handle opened for writing
  // (FlushFileBuffers); NTFS logs its names anyway, and file systems or
  // versions that refuse a folder's handle or its flush (FAT, exFAT; Wine)
  // leave nothing more to do.
  const HANDLE handle =
      CreateFileW(SystemPath(folder).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  const auto refused = [](DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_INVALID_FUNCTION || error == ERROR_INVALID_PARAMETER ||
           error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_HANDLE;
  };
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (refused(error)) return;
    throw SystemError(ErrnoOf(error), "open", folder);
  }
  const bool flushed = FlushFileBuffers(handle);
  const DWORD error = flushed ? ERROR_SUCCESS : GetLastError();
  (void)CloseHandle(handle);  // flushed (or refused) already
  if (!flushed && !refused(error)) throw SystemError(ErrnoOf(error), "flush", folder);
}

void CreateFolders(const std::filesystem::path& folder, unsigned) {
  // Up from the folder to the first one that is there, in the long form
  // (whose own parents are long paths too); then down, making each.
  const std::wstring full = SystemPath(folder);
  const size_t root = full.find(L'\\', 4) + 1;  // past "\\?\C:\" or "\\?\UNC\"
  std::vector<std::wstring> missing;
  for (std::wstring at = full;;) {
    const int error = LookUpFolder(at);
    if (error == 0) break;
    if (error != ENOENT) throw SystemError(error, "create folder", folder);
    missing.push_back(at);
    while (!at.empty() && at.back() == L'\\') at.pop_back();
    const size_t cut = at.find_last_of(L'\\');
    if (cut == std::wstring::npos || cut < root) break;  // at the root: making it is left to fail
    at.resize(cut + 1);
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (!CreateDirectoryW(it->c_str(), nullptr)) {
      const DWORD last = GetLastError();
      // Made by another meanwhile is as good.
      if (last == ERROR_ALREADY_EXISTS && LookUpFolder(*it) == 0) continue;
      throw SystemError(ErrnoOf(last), "create folder", folder);
    }
    // Its name in its parent on the disk before anything is put in it.
    std::wstring parent = *it;
    while (!parent.empty() && parent.back() == L'\\') parent.pop_back();
    parent.resize(parent.find_last_of(L'\\') + 1);
    FlushFolder(std::filesystem::path(parent));
  }
}

std::vector<std::filesystem::path> FileNamesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> names;
  std::wstring pattern = SystemPath(folder);
  if (!pattern.ends_with(L'\\')) pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
      names.emplace_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  (void)FindClose(search);  // fails only for a handle FindFirstFileExW did not give
  return names;
}

}  // namespace hc::platform
