#include "platform/file_replacement.h"

#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cwchar>
#include <string>
#include <utility>

#include "platform/win32/system_error.h"

namespace hc::platform {

namespace {

// The temporary file of the replacement under way, for console control
// handlers.
wchar_t g_pendingPath[32768];
std::atomic<bool> g_pending{false};

void SetPending(const std::wstring& path) {
  g_pending.store(false);
  if (path.size() >= sizeof g_pendingPath / sizeof g_pendingPath[0]) return;
  std::wmemcpy(g_pendingPath, path.c_str(), path.size() + 1);
  g_pending.store(true);
}

void ClearPending() { g_pending.store(false); }

// ".hc" and eight random letters or digits, as on POSIX.
std::wstring TemporaryName() {
  static constexpr wchar_t kAlphabet[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
  static std::atomic<uint64_t> counter{0};
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  uint64_t z = static_cast<uint64_t>(now.QuadPart) ^ (uint64_t{GetCurrentProcessId()} << 32) ^
               (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  std::wstring name = L".hc";
  for (int i = 0; i < 8; ++i, z /= 36) name += kAlphabet[z % 36];
  return name;
}

bool WriteAll(HANDLE handle, std::string_view bytes, uint64_t* written, int& error) {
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

// A new file of its own beside `target`, under a temporary name (`temp`).
HANDLE CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temp, int& error) {
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(L".");
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = dir / TemporaryName();
    SetPending(temp.wstring());
    // FILE_SHARE_DELETE: a control handler may remove it while it is open.
    const HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
    if (h != INVALID_HANDLE_VALUE) return h;
    const DWORD last = GetLastError();
    ClearPending();
    error = ErrnoOf(last);
    if (last != ERROR_FILE_EXISTS && last != ERROR_ALREADY_EXISTS) break;
  }
  temp.clear();
  return INVALID_HANDLE_VALUE;
}

}  // namespace

struct ReplacementFile::State {
  ~State() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    if (!temp.empty()) {
      DeleteFileW(temp.c_str());  // nothing more to do if it fails
      ClearPending();
    }
  }

  std::filesystem::path target;
  std::filesystem::path temp;  // while a temporary file stands
  Mode mode = Mode::Replace;
  bool existed = false;
  HANDLE handle = INVALID_HANDLE_VALUE;
};

ReplacementFile::ReplacementFile(const std::filesystem::path& target, bool) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.target = target;
  // A device (NUL, CON, a pipe): what a plain overwrite would open.
  const HANDLE existing = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
  if (existing != INVALID_HANDLE_VALUE) {
    if (GetFileType(existing) != FILE_TYPE_DISK) {
      s.mode = Mode::Direct;
      s.handle = existing;
      return;
    }
    CloseHandle(existing);
  }
  const DWORD attributes = GetFileAttributesW(target.c_str());
  s.existed = attributes != INVALID_FILE_ATTRIBUTES;
  if (s.existed && (attributes & FILE_ATTRIBUTE_DIRECTORY)) throw SystemError{EISDIR};
  if (target.filename().empty()) throw SystemError{EISDIR};
  if (!s.existed && GetLastError() != ERROR_FILE_NOT_FOUND) throw SystemError{LastErrno()};

  int error = 0;
  s.handle = CreateTemporaryBeside(target, s.temp, error);
  if (s.handle != INVALID_HANDLE_VALUE) return;
  // No file can be created beside it: the file itself, in place.
  if (error == EACCES && s.existed) {
    s.handle = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (s.handle != INVALID_HANDLE_VALUE) {
      s.mode = Mode::InPlace;
      return;
    }
  }
  throw SystemError{error};
}

ReplacementFile::~ReplacementFile() = default;

void ReplacementFile::Write(std::string_view bytes) {
  int error = 0;
  if (!WriteAll(state_->handle, bytes, nullptr, error)) throw SystemError{error};
}

void ReplacementFile::Commit() {
  State& s = *state_;
  const HANDLE handle = std::exchange(s.handle, INVALID_HANDLE_VALUE);
  bool ok = true;
  int error = 0;
  if (s.mode == Mode::InPlace) {
    ok = SetEndOfFile(handle) && FlushFileBuffers(handle);
    if (!ok) error = LastErrno();
  } else if (s.mode == Mode::Replace) {
    ok = FlushFileBuffers(handle);
    if (!ok) error = LastErrno();
  }
  if (!CloseHandle(handle) && ok) {
    ok = false;
    error = LastErrno();
  }
  if (!ok) throw SystemError{error};
  if (s.mode != Mode::Replace) return;
  // ReplaceFileW keeps the old file's attributes and security; where it
  // cannot (another volume, a file system without them), a plain move.
  const bool replaced =
      (s.existed && ReplaceFileW(s.target.c_str(), s.temp.c_str(), nullptr,
                                 REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr)) ||
      MoveFileExW(s.temp.c_str(), s.target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!replaced) throw SystemError{LastErrno()};
  ClearPending();
  s.temp.clear();
}

ReplacementFile::Mode ReplacementFile::mode() const { return state_->mode; }

void RemovePendingTemporaryFile() noexcept {
  if (g_pending.load()) DeleteFileW(g_pendingPath);
}

bool CreateFileIfMissing(const std::filesystem::path& to, std::string_view bytes) {
  std::filesystem::path temp;
  int error = 0;
  const HANDLE handle = CreateTemporaryBeside(to, temp, error);
  if (handle == INVALID_HANDLE_VALUE) return false;
  bool written = WriteAll(handle, bytes, nullptr, error) && FlushFileBuffers(handle);
  written = CloseHandle(handle) && written;
  // Without MOVEFILE_REPLACE_EXISTING the move never replaces a file.
  if (written) MoveFileExW(temp.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH);
  DeleteFileW(temp.c_str());  // the temporary name goes whatever happened
  ClearPending();
  const DWORD attributes = GetFileAttributesW(to.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace hc::platform
