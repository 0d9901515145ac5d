#include "platform/folders.h"

#include <windows.h>
// After <windows.h>: the security calls that say who owns a file.
#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "platform/system_error.h"
#include "platform/win32/long_path.h"
#include "platform/win32/system_error.h"
#include "platform/win32/wide_text.h"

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

UserCache UserCacheFolder() {
  wchar_t buffer[MAX_PATH * 4];
  DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", buffer, static_cast<DWORD>(std::size(buffer)));
  if (n > 0 && n < std::size(buffer))
    return {std::filesystem::path(std::wstring(buffer, n)) / L"hengchuan" / L"cache", {}, {}};
  n = GetTempPathW(static_cast<DWORD>(std::size(buffer)), buffer);
  if (n > 0 && n < std::size(buffer)) return {std::filesystem::path(std::wstring(buffer, n)) / L"hengchuan", {}, {}};
  return {};
}

namespace {

// The token's SID of `kind` (TokenUser: the user; TokenOwner: the owner new
// files get, the Administrators group for an elevated administrator).
std::vector<BYTE> TokenSid(TOKEN_INFORMATION_CLASS kind) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  (void)GetTokenInformation(token, kind, nullptr, 0, &size);  // asks for the size only
  std::vector<BYTE> info(size);
  const bool got = size > 0 && GetTokenInformation(token, kind, info.data(), size, &size);
  (void)CloseHandle(token);  // only read from
  if (!got) return {};
  const PSID sid = kind == TokenUser ? reinterpret_cast<TOKEN_USER*>(info.data())->User.Sid
                                     : reinterpret_cast<TOKEN_OWNER*>(info.data())->Owner;
  std::vector<BYTE> copy(GetLengthSid(sid));
  return CopySid(static_cast<DWORD>(copy.size()), copy.data(), sid) ? copy : std::vector<BYTE>();
}

std::string SidName(PSID sid) {
  wchar_t name[256], domain[256];
  DWORD nameSize = 256, domainSize = 256;
  SID_NAME_USE use;
  if (LookupAccountSidW(nullptr, sid, name, &nameSize, domain, &domainSize, &use)) return Utf8FromWide(name);
  LPWSTR text = nullptr;
  if (!ConvertSidToStringSidW(sid, &text)) return "?";
  std::string out = Utf8FromWide(text);
  (void)LocalFree(text);  // frees what the call allocated
  return out;
}

// The facts of the open `handle`. A file system without security (FAT,
// exFAT) says no owner: there anyone who may write the folder may change
// every file in it, and the file is as much this user's as the folder.
FileFacts FactsOf(HANDLE handle, bool folderExpected) {
  FileFacts facts;
  facts.exists = true;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) return facts;
  const bool folder = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
  facts.regular = !folder && !(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    facts.trust = Trust::Link;
    return facts;
  }
  if (folder != folderExpected) {
    facts.trust = Trust::NotAFile;
    return facts;
  }
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                      &descriptor) != ERROR_SUCCESS ||
      !owner)
    return facts;
  facts.owner = SidName(owner);
  LPWSTR key = nullptr;
  if (ConvertSidToStringSidW(owner, &key)) {
    facts.ownerKey = Utf8FromWide(key);
    (void)LocalFree(key);  // frees what the call allocated
  }
  const std::vector<BYTE> user = TokenSid(TokenUser), defaultOwner = TokenSid(TokenOwner);
  const bool mine = (!user.empty() && EqualSid(owner, const_cast<BYTE*>(user.data()))) ||
                    (!defaultOwner.empty() && EqualSid(owner, const_cast<BYTE*>(defaultOwner.data())));
  (void)LocalFree(descriptor);  // frees what the call allocated
  if (!mine) facts.trust = Trust::OtherOwner;
  return facts;
}

HANDLE OpenNoFollow(const std::filesystem::path& path, DWORD access) {
  return CreateFileW(SystemPath(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

FileFacts LookAt(const std::filesystem::path& path) {
  const HANDLE handle = OpenNoFollow(path, READ_CONTROL | FILE_READ_ATTRIBUTES);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return {};
    FileFacts facts;
    facts.exists = true;
    facts.regular = !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
    facts.trust = attributes & FILE_ATTRIBUTE_REPARSE_POINT ? Trust::Link : Trust::OtherOwner;
    return facts;
  }
  const FileFacts facts = FactsOf(handle, false);
  (void)CloseHandle(handle);  // only looked at
  if (facts.trust == Trust::NotAFile) {
    FileFacts folder = facts;
    folder.trust = Trust::Own;  // a folder, looked at for what it is: judged by the caller
    return folder;
  }
  return facts;
}

std::optional<OwnFile> ReadOwnFile(const std::filesystem::path& file, size_t limit) {
  const HANDLE handle = OpenNoFollow(file, GENERIC_READ | READ_CONTROL);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::nullopt;
    if (GetFileAttributesW(SystemPath(file).c_str()) != INVALID_FILE_ATTRIBUTES) return OwnFile{LookAt(file), {}};
    throw SystemError(ErrnoOf(error), "open", file);
  }
  OwnFile own{FactsOf(handle, false), {}};
  LARGE_INTEGER size{};
  if (own.facts.trust == Trust::Own && GetFileSizeEx(handle, &size)) {
    own.bytes.resize(std::min<uint64_t>(static_cast<uint64_t>(size.QuadPart), limit));
    size_t done = 0;
    while (done < own.bytes.size()) {
      DWORD got = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<size_t>(own.bytes.size() - done, DWORD{1} << 30));
      if (!ReadFile(handle, own.bytes.data() + done, chunk, &got, nullptr)) {
        const int error = LastErrno();
        (void)CloseHandle(handle);  // only read from
        throw SystemError(error, "read", file);
      }
      if (got == 0) break;
      done += got;
    }
    own.bytes.resize(done);
  }
  (void)CloseHandle(handle);  // only read from
  return own;
}

void CreateOwnFile(const std::filesystem::path& file, std::string_view bytes) {
  // CREATE_NEW: never a file (or a link) that stands.
  const HANDLE handle = CreateFileW(SystemPath(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_WRITE_THROUGH, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw SystemError(LastErrno(), "create", file);
  const auto fail = [&](int error, const char* operation) {
    (void)CloseHandle(handle);                    // the file is dropped below
    (void)DeleteFileW(SystemPath(file).c_str());  // it names nothing yet: a failed one goes
    throw SystemError(error, operation, file);
  };
  while (!bytes.empty()) {
    DWORD done = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), DWORD{1} << 30));
    if (!WriteFile(handle, bytes.data(), chunk, &done, nullptr)) fail(LastErrno(), "write");
    bytes.remove_prefix(done);
  }
  if (!FlushFileBuffers(handle)) fail(LastErrno(), "flush");
  if (!CloseHandle(handle)) throw SystemError(LastErrno(), "close", file);
  FlushFolder(file.has_parent_path() ? file.parent_path() : std::filesystem::path(L"."));
}

bool SharedFolder(const std::filesystem::path&) { return false; }

std::string UserTag() {
  const std::vector<BYTE> user = TokenSid(TokenUser);
  if (user.empty()) return "user";
  // The last part of the SID (the user's relative id): short, and the user's.
  const PSID sid = const_cast<BYTE*>(user.data());
  const UCHAR parts = *GetSidSubAuthorityCount(sid);
  return parts ? std::to_string(*GetSidSubAuthority(sid, parts - 1)) : "user";
}

}  // namespace hc::platform
