#pragma once
// Windows' own sides of a file, for the tests that look at them.
#ifdef _WIN32
#include <windows.h>
// After <windows.h>: the calls that change a file's DACL.
#include <aclapi.h>

#include <filesystem>

namespace hc::test {

// A file (or a folder) another program holds open, as Windows programs hold
// what they read or write: a handle of the test's own (sharing rules apply
// between handles, whoever holds them) with the access and the sharing
// given, and, with `lockStart`, its first bytes locked. `disposition`
// OPEN_ALWAYS makes a file that is not there.
class HeldOpen {
 public:
  HeldOpen(const std::filesystem::path& file, DWORD access, DWORD share, bool lockStart = false,
           DWORD disposition = OPEN_EXISTING)
      : handle_(CreateFileW(file.c_str(), access, share, nullptr, disposition, FILE_FLAG_BACKUP_SEMANTICS, nullptr)) {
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

// Grants Everyone `rights` to `path` beside what its DACL allows, as
// another user who may write a shared folder finds it. (Wine keeps the
// grant as the Unix mode's bits for others, and reads them back as a grant
// to Everyone.) False where Windows refuses.
inline bool GrantEveryone(const std::filesystem::path& path, DWORD rights) {
  BYTE everyone[SECURITY_MAX_SID_SIZE];
  DWORD size = sizeof everyone;
  if (!CreateWellKnownSid(WinWorldSid, nullptr, everyone, &size)) return false;
  PACL dacl = nullptr, granted = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                            &descriptor) != ERROR_SUCCESS)
    return false;
  EXPLICIT_ACCESSW grant{};
  grant.grfAccessPermissions = rights;
  grant.grfAccessMode = GRANT_ACCESS;
  grant.grfInheritance = NO_INHERITANCE;
  BuildTrusteeWithSidW(&grant.Trustee, everyone);
  bool set = SetEntriesInAclW(1, &grant, dacl, &granted) == ERROR_SUCCESS &&
             SetNamedSecurityInfoW(const_cast<wchar_t*>(path.c_str()), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                   nullptr, nullptr, granted, nullptr) == ERROR_SUCCESS;
  LocalFree(granted);
  LocalFree(descriptor);
  return set;
}

}  // namespace hc::test
#endif
