#include "platform/folders.h"

#include <windows.h>
// After <windows.h>: the security calls that read a folder's owner and DACL.
#include <aclapi.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/system_error.h"
#include "platform/win32/file_security.h"
#include "platform/win32/long_path.h"
#include "platform/win32/system_error.h"
#include "platform/win32/write_all.h"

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
  // leave nothing more to do. Nor does a folder that another program holds
  // open without sharing writes: anyone who may read a shared folder can
  // hold it so, and must not make every save there fail.
  const HANDLE handle =
      CreateFileW(SystemPath(folder).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  const auto refused = [](DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_INVALID_FUNCTION || error == ERROR_INVALID_PARAMETER ||
           error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_HANDLE || error == ERROR_SHARING_VIOLATION;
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

namespace {

// 64-bit FNV-1a of `text`'s UTF-16 units.
uint64_t Hash(std::wstring_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (wchar_t c : text) hash = (hash ^ static_cast<uint16_t>(c)) * 1099511628211ull;
  return hash;
}

// The name of the lock of `folder`: its volume's serial number and its own
// number on that volume (the device and the inode of POSIX systems), the
// same through every path that leads to it (another drive letter, a UNC
// path, a junction, a short name). The 128-bit number of FileIdInfo, which
// ReFS needs, else GetFileInformationByHandle's 64 bits; where the file
// system numbers nothing (0), a hash of the folder's final path. Empty where
// `folder` is no folder that can be opened.
std::wstring LockName(const std::filesystem::path& folder) {
  // No access asked for but its attributes: a holder that shares nothing
  // does not stand in the way.
  const HANDLE handle = CreateFileW(SystemPath(folder).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {};
  BY_HANDLE_FILE_INFORMATION info{};
  FILE_ID_INFO id{};
  uint64_t volume = 0, high = 0, low = 0;
  const bool known = GetFileInformationByHandle(handle, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  if (known && GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id)) {
    volume = id.VolumeSerialNumber;
    std::memcpy(&low, id.FileId.Identifier, sizeof low);
    std::memcpy(&high, id.FileId.Identifier + sizeof low, sizeof high);
  } else if (known) {
    volume = info.dwVolumeSerialNumber;
    low = (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  }
  if (known && high == 0 && low == 0) {
    std::wstring final(32768, L'\0');
    const DWORD n = GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()), 0);
    final.resize(n < final.size() ? n : 0);
    (void)CharLowerBuffW(final.data(), static_cast<DWORD>(final.size()));  // names differ in case only: one folder
    high = ~uint64_t{0};
    low = Hash(final);
  }
  (void)CloseHandle(handle);  // only looked at
  if (!known) return {};
  const auto hex = [](uint64_t value, int digits) {
    std::wstring text;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) text += L"0123456789abcdef"[(value >> shift) & 15];
    return text;
  };
  return hex(volume, 16) + L"-" + hex(high, 16) + hex(low, 16) + L".lock";
}

}  // namespace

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
  const std::wstring name = LockName(folder_);
  if (name.empty()) return true;  // the save itself says why it cannot write there
  const std::filesystem::path cache = UserCacheFolder().folder;
  if (cache.empty()) return true;  // nowhere of the user's own to keep a lock
  const std::filesystem::path locks = cache / L"locks";
  try {
    CreateFolders(locks);
  } catch (const SystemError&) {
    return true;  // as above
  }
  const std::filesystem::path lock = locks / name;
  // No sharing: a second opener is refused until the holder's handle closes,
  // by the holder or by the system when the process ends; then the file
  // goes. In the user's own cache, which no other user may open.
  handle_->file = CreateFileW(SystemPath(lock).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                              FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle_->file != INVALID_HANDLE_VALUE) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_SHARING_VIOLATION) return false;
  // Being deleted by the holder that just let go: a moment later it is free.
  if (error == ERROR_ACCESS_DENIED && GetFileAttributesW(SystemPath(lock).c_str()) != INVALID_FILE_ATTRIBUTES)
    return false;
  return true;  // no lock can be made: the save goes on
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

namespace {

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
  FileFacts facts = FactsOf(handle, false);
  if (facts.trust == Trust::NotAFile) facts = FactsOf(handle, true);  // a folder, judged as one
  (void)CloseHandle(handle);                                          // only looked at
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
  // Readable and writable by the user alone: a DACL of one grant, to the
  // user, that takes nothing of what the folder passes on to its files
  // (protected), so that in a folder others may write (a folder in C:\ lets
  // Authenticated Users change every file made in it) no one else may
  // rewrite the journal. A file system without security ignores it.
  const Principal user = ThisUser();
  if (user.user.empty()) throw SystemError(EACCES, "create", file);
  const PSID sid = const_cast<BYTE*>(user.user.data());
  std::vector<DWORD> acl((sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(sid)) / sizeof(DWORD) + 1);
  SECURITY_DESCRIPTOR descriptor;
  const auto dacl = reinterpret_cast<ACL*>(acl.data());
  if (!InitializeAcl(dacl, static_cast<DWORD>(acl.size() * sizeof(DWORD)), ACL_REVISION) ||
      !AddAccessAllowedAce(dacl, ACL_REVISION, FILE_ALL_ACCESS, sid) ||
      !InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
      !SetSecurityDescriptorDacl(&descriptor, TRUE, dacl, FALSE) ||
      !SetSecurityDescriptorControl(&descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED))
    throw SystemError(LastErrno(), "create", file);
  SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
  // CREATE_NEW: never a file (or a link) that stands.
  const HANDLE handle = CreateFileW(SystemPath(file).c_str(), GENERIC_WRITE, 0, &attributes, CREATE_NEW,
                                    FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_WRITE_THROUGH, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw SystemError(LastErrno(), "create", file);
  const auto fail = [&](int error, const char* operation) {
    (void)CloseHandle(handle);                    // the file is dropped below
    (void)DeleteFileW(SystemPath(file).c_str());  // it names nothing yet: a failed one goes
    throw SystemError(error, operation, file);
  };
  if (int error = 0; !WriteAll(handle, bytes, nullptr, error)) fail(error, "write");
  if (!FlushFileBuffers(handle)) fail(LastErrno(), "flush");
  if (!CloseHandle(handle)) throw SystemError(LastErrno(), "close", file);
  FlushFolder(file.has_parent_path() ? file.parent_path() : std::filesystem::path(L"."));
}

bool SharedFolder(const std::filesystem::path& folder) {
  // The folder the path leads to (a junction followed), as a save writes there.
  const HANDLE handle =
      CreateFileW(SystemPath(folder.empty() ? std::filesystem::path(L".") : folder).c_str(),
                  READ_CONTROL | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // One whose permissions this user may not even read is taken for others'.
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
  }
  // Without security (FAT, exFAT: a USB stick) everyone who uses the machine may write it.
  bool shared = true;
  PSID owner = nullptr;
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (KeepsSecurity(handle) &&
      GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner, nullptr,
                      &dacl, nullptr, &descriptor) == ERROR_SUCCESS)
    shared = OthersMayChange(owner, dacl, ThisUser());
  if (descriptor) (void)LocalFree(descriptor);  // frees what the call allocated
  (void)CloseHandle(handle);                    // only looked at
  return shared;
}

std::string UserTag() {
  const std::vector<BYTE> user = ThisUser().user;
  if (user.empty()) return "user";
  // The last part of the SID (the user's relative id): short, and the
  // user's on this machine or domain. Another domain's user of the same
  // number would find a journal at that name that is not the user's own:
  // said, never followed, and the save goes on.
  const PSID sid = const_cast<BYTE*>(user.data());
  const UCHAR parts = *GetSidSubAuthorityCount(sid);
  return parts ? std::to_string(*GetSidSubAuthority(sid, parts - 1)) : "user";
}

namespace {

// The cache folder `folder` (made here where missing), when it is the
// user's own, no one else may change it and it lies in a folder no one else
// may add names to or take them from; else empty, with what was found in
// `facts`.
std::filesystem::path OwnFolder(const std::filesystem::path& folder, FileFacts& facts) {
  facts = {};
  try {
    CreateFolders(folder);
  } catch (const SystemError&) {
    return {};  // not the user's to make: the next place is tried
  }
  const HANDLE handle = OpenNoFollow(folder, READ_CONTROL | FILE_READ_ATTRIBUTES);
  if (handle == INVALID_HANDLE_VALUE) {
    facts = LookAt(folder);
    return {};
  }
  facts = FactsOf(handle, true);
  (void)CloseHandle(handle);  // only looked at
  if (facts.trust == Trust::Own && SharedFolder(folder.parent_path())) facts.trust = Trust::ParentNotSafe;
  return facts.trust == Trust::Own ? folder : std::filesystem::path();
}

}  // namespace

UserCache UserCacheFolder() {
  UserCache cache;
  const auto tryFolder = [&](const std::filesystem::path& folder) {
    FileFacts facts;
    cache.folder = OwnFolder(folder, facts);
    if (cache.folder.empty() && facts.exists && cache.refused.empty()) {
      cache.refused = folder;
      cache.refusedFacts = facts;
    }
    return !cache.folder.empty();
  };
  wchar_t buffer[MAX_PATH * 4];
  DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", buffer, static_cast<DWORD>(std::size(buffer)));
  if (n > 0 && n < std::size(buffer) &&
      tryFolder(std::filesystem::path(std::wstring(buffer, n)) / L"hengchuan" / L"cache"))
    return cache;
  n = GetTempPathW(static_cast<DWORD>(std::size(buffer)), buffer);
  if (n > 0 && n < std::size(buffer)) (void)tryFolder(std::filesystem::path(std::wstring(buffer, n)) / L"hengchuan");
  return cache;
}

}  // namespace hc::platform
