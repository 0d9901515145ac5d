#include "platform/file_replacement.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cwchar>
#include <string>
#include <utility>

#include "platform/win32/long_path.h"
#include "platform/win32/system_error.h"

namespace hc::platform {

namespace {

// The temporary files of the replacements under way, for console control
// handlers, which run on a thread of their own: slots in chunks that are
// never freed, each with a path buffer that is never freed either (a longer
// path gets a new one), so that a handler can walk them at any moment.
struct PendingSlot {
  std::atomic<bool> live{false};
  std::atomic<wchar_t*> path{nullptr};
  size_t capacity = 0;
  std::atomic<bool> taken{false};
};

struct PendingChunk {
  PendingSlot slots[64];
  PendingChunk* next = nullptr;
};

std::atomic<PendingChunk*> g_pending{nullptr};

PendingSlot* TakeSlot() {
  for (PendingChunk* chunk = g_pending.load(); chunk; chunk = chunk->next)
    for (PendingSlot& slot : chunk->slots) {
      bool expected = false;
      if (slot.taken.compare_exchange_strong(expected, true)) return &slot;
    }
  auto* chunk = new PendingChunk;  // kept for the rest of the process
  chunk->slots[0].taken.store(true);
  chunk->next = g_pending.load();
  while (!g_pending.compare_exchange_weak(chunk->next, chunk)) {
  }
  return &chunk->slots[0];
}

void SetPending(PendingSlot* slot, const std::wstring& path) {
  slot->live.store(false);
  if (slot->capacity <= path.size()) {
    slot->path.store(new wchar_t[path.size() + 1]);  // the old buffer stays: a handler may be reading it
    slot->capacity = path.size() + 1;
  }
  std::wmemcpy(slot->path.load(), path.c_str(), path.size() + 1);
  slot->live.store(true);
}

// ".hengchuan-" and six random letters or digits, then ".tmp", as on POSIX.
std::wstring TemporaryName() {
  static constexpr wchar_t kAlphabet[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
  static std::atomic<uint64_t> counter{0};
  LARGE_INTEGER now{};
  (void)QueryPerformanceCounter(&now);  // never fails since Windows XP; the counter and process id mix in anyway
  uint64_t z = static_cast<uint64_t>(now.QuadPart) ^ (uint64_t{GetCurrentProcessId()} << 32) ^
               (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  std::wstring name = L".hengchuan-";
  for (int i = 0; i < 6; ++i, z /= 36) name += kAlphabet[z % 36];
  return name + L".tmp";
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
HANDLE CreateTemporaryBeside(const std::filesystem::path& target, PendingSlot* slot, std::filesystem::path& temp,
                             int& error) {
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(L".");
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = dir / TemporaryName();
    const std::wstring system = SystemPath(temp);
    if (slot) SetPending(slot, system);
    // FILE_SHARE_DELETE: a control handler may remove it while it is open.
    const HANDLE h = CreateFileW(system.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
    if (h != INVALID_HANDLE_VALUE) return h;
    const DWORD last = GetLastError();
    if (slot) slot->live.store(false);
    error = ErrnoOf(last);
    if (last != ERROR_FILE_EXISTS && last != ERROR_ALREADY_EXISTS) break;
  }
  temp.clear();
  return INVALID_HANDLE_VALUE;
}

bool SetSize(HANDLE handle, uint64_t size) {
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(size);
  return SetFilePointerEx(handle, at, nullptr, FILE_BEGIN) && SetEndOfFile(handle);
}

}  // namespace

struct ReplacementFile::State {
  ~State() {
    // Back to the old size after a reservation; should that fail, only zeros
    // lie beyond the old content, and a destructor cannot say so.
    if (!placed && mode == Mode::InPlace && reserved && handle != INVALID_HANDLE_VALUE) (void)SetSize(handle, oldSize);
    // A handle that was flushed (or whose content is dropped) loses nothing when closing fails.
    if (handle != INVALID_HANDLE_VALUE) (void)CloseHandle(handle);
    DropTemporary();
    if (slot) slot->taken.store(false);
  }
  void DropTemporary() {
    if (!temp.empty()) {
      (void)DeleteFileW(SystemPath(temp).c_str());  // nothing more to do if it fails
      temp.clear();
    }
    if (slot) slot->live.store(false);
  }
  void TurnToInPlace();
  void Reserve();
  void WriteInPlace();

  InjectedErrors injected;
  std::filesystem::path target;
  std::filesystem::path temp;  // while a temporary file stands
  PendingSlot* slot = nullptr;
  Mode mode = Mode::Replace;
  bool existed = false;
  uint64_t oldSize = 0;
  std::string content;  // in place: the whole new content
  bool reserved = false;
  bool placed = false;
  HANDLE handle = INVALID_HANDLE_VALUE;
};

void ReplacementFile::State::TurnToInPlace() {
  handle = CreateFileW(SystemPath(target).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw SystemError(LastErrno(), "open", target);
  mode = Mode::InPlace;
}

// The space of the whole new content before a byte of the old one changes:
// the end of the file set to the new size first, and back on failure.
void ReplacementFile::State::Reserve() {
  reserved = true;
  int error = injected.reserveSpace;
  if (!error && content.size() > oldSize && !SetSize(handle, content.size())) error = LastErrno();
  if (error) {
    // Should going back fail too, only zeros lie beyond the old content.
    (void)SetSize(handle, oldSize);
    reserved = false;
    throw SystemError(error, "set size", target);
  }
}

void ReplacementFile::State::WriteInPlace() {
  const uint64_t total = content.size();
  uint64_t done = 0;
  auto fail = [&](int error, const char* operation) {
    throw PartlyWritten(error, operation, target, done, total, oldSize);
  };
  reserved = false;  // the old content changes from here: nothing to take back
  LARGE_INTEGER start{};
  if (!SetFilePointerEx(handle, start, nullptr, FILE_BEGIN)) fail(LastErrno(), "seek");
  std::string_view rest = content;
  if (injected.writeFailsAfter >= 0 && static_cast<uint64_t>(injected.writeFailsAfter) < total) {
    int error = 0;
    if (!WriteAll(handle, rest.substr(0, static_cast<size_t>(injected.writeFailsAfter)), &done, error))
      fail(error, "write");
    fail(EIO, "write");
  }
  int error = 0;
  if (!WriteAll(handle, rest, &done, error)) fail(error, "write");
  if (!SetEndOfFile(handle)) fail(LastErrno(), "set size");
  if (!FlushFileBuffers(handle)) fail(LastErrno(), "flush");
  const HANDLE h = std::exchange(handle, INVALID_HANDLE_VALUE);
  if (!CloseHandle(h)) fail(LastErrno(), "close");
  std::string().swap(content);
}

ReplacementFile::ReplacementFile(const std::filesystem::path& target, bool, const InjectedErrors* injected)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  if (injected) s.injected = *injected;
  s.target = target;
  const DWORD attributes = GetFileAttributesW(SystemPath(target).c_str());
  s.existed = attributes != INVALID_FILE_ATTRIBUTES;
  const DWORD lookError = GetLastError();
  if (!s.existed || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    // A device (NUL, CON, a pipe): what a plain overwrite would open. An
    // existing file that it may not open is refused as a plain overwrite is.
    const HANDLE existing = CreateFileW(SystemPath(target).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
    if (existing != INVALID_HANDLE_VALUE) {
      if (GetFileType(existing) != FILE_TYPE_DISK) {
        s.mode = Mode::Direct;
        s.handle = existing;
        return;
      }
      LARGE_INTEGER size{};
      const bool sized = GetFileSizeEx(existing, &size);
      const int error = sized ? 0 : LastErrno();
      (void)CloseHandle(existing);  // opened only to look: nothing was written through it
      if (!sized) throw SystemError(error, "size", target);
      s.oldSize = static_cast<uint64_t>(size.QuadPart);
    } else if (s.existed && GetLastError() == ERROR_ACCESS_DENIED) {
      throw ReadOnlyFile(EACCES, target);
    }
  }
  if (s.existed && (attributes & FILE_ATTRIBUTE_DIRECTORY)) throw SystemError(EISDIR, "open", target);
  if (target.filename().empty()) throw SystemError(EISDIR, "open", target);
  if (!s.existed && lookError != ERROR_FILE_NOT_FOUND) throw SystemError(ErrnoOf(lookError), "look up", target);

  s.slot = TakeSlot();
  int error = 0;
  s.handle = CreateTemporaryBeside(target, s.slot, s.temp, error);
  if (s.handle != INVALID_HANDLE_VALUE) return;
  // No file can be created beside it: the file itself, in place.
  if (error == EACCES && s.existed) {
    s.TurnToInPlace();
    return;
  }
  throw SystemError(error, "create", target.has_parent_path() ? target.parent_path() : std::filesystem::path(L"."));
}

ReplacementFile::~ReplacementFile() = default;

void ReplacementFile::Write(std::string_view bytes) {
  if (state_->mode == Mode::InPlace) {
    state_->content.append(bytes);
    return;
  }
  int error = 0;
  if (!WriteAll(state_->handle, bytes, nullptr, error)) throw SystemError(error, "write", state_->target);
}

void ReplacementFile::Prepare() {
  State& s = *state_;
  if (s.mode == Mode::InPlace) {
    s.Reserve();
  } else if (s.mode == Mode::Replace) {
    const HANDLE handle = std::exchange(s.handle, INVALID_HANDLE_VALUE);
    const bool flushed = FlushFileBuffers(handle);
    const int error = flushed ? 0 : LastErrno();
    if (!flushed) {
      (void)CloseHandle(handle);  // the flush's error is the one to report
      throw SystemError(error, "flush", s.temp);
    }
    if (!CloseHandle(handle)) throw SystemError(LastErrno(), "close", s.temp);
  }
}

void ReplacementFile::Place() {
  State& s = *state_;
  if (s.mode == Mode::Direct) {
    const HANDLE handle = std::exchange(s.handle, INVALID_HANDLE_VALUE);
    if (!CloseHandle(handle)) throw SystemError(LastErrno(), "close", s.target);
  } else if (s.mode == Mode::InPlace) {
    s.WriteInPlace();
  } else {
    // ReplaceFileW keeps the old file's attributes and security; where it
    // cannot (another volume, a file system without them), a plain move.
    bool replaced = false;
    DWORD last = ERROR_SUCCESS;
    if (s.injected.rename) {
      last = ERROR_ACCESS_DENIED;
    } else {
      const std::wstring target = SystemPath(s.target), temp = SystemPath(s.temp);
      replaced = (s.existed && ReplaceFileW(target.c_str(), temp.c_str(), nullptr,
                                            REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                                            nullptr)) ||
                 MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
      if (!replaced) last = GetLastError();
    }
    if (replaced) {
      s.temp.clear();
      if (s.slot) s.slot->live.store(false);
    } else {
      // Refused where a plain overwrite works (a file another program keeps
      // open without letting it be renamed): the same content, in place.
      if (!s.existed || (last != ERROR_ACCESS_DENIED && last != ERROR_SHARING_VIOLATION &&
                         last != ERROR_NOT_SAME_DEVICE && last != ERROR_UNABLE_TO_MOVE_REPLACEMENT &&
                         last != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2))
        throw SystemError(s.injected.rename ? s.injected.rename : ErrnoOf(last), "rename", s.target);
      const HANDLE temp = CreateFileW(SystemPath(s.temp).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
      if (temp == INVALID_HANDLE_VALUE) throw SystemError(LastErrno(), "open", s.temp);
      LARGE_INTEGER size{};
      bool read = GetFileSizeEx(temp, &size);
      if (read) {
        s.content.resize(static_cast<size_t>(size.QuadPart));
        for (size_t done = 0; read && done < s.content.size();) {
          DWORD got = 0;
          const DWORD chunk = static_cast<DWORD>(std::min<size_t>(s.content.size() - done, DWORD{1} << 30));
          read = ReadFile(temp, s.content.data() + done, chunk, &got, nullptr) && got > 0;
          done += got;
        }
      }
      const int error = read ? 0 : LastErrno();
      (void)CloseHandle(temp);  // only read from: nothing to lose
      if (!read) throw SystemError(error, "read", s.temp);
      s.DropTemporary();
      s.TurnToInPlace();
      s.Reserve();
      s.WriteInPlace();
    }
  }
  s.placed = true;
}

ReplacementFile::Mode ReplacementFile::mode() const { return state_->mode; }

void RemovePendingTemporaryFile() noexcept {
  for (PendingChunk* chunk = g_pending.load(); chunk; chunk = chunk->next)
    for (PendingSlot& slot : chunk->slots)
      if (slot.live.load()) (void)DeleteFileW(slot.path.load());  // the process is ending: nothing more to do
}

bool CreateFileIfMissing(const std::filesystem::path& to, std::string_view bytes) {
  std::filesystem::path temp;
  int error = 0;
  PendingSlot* slot = TakeSlot();
  const HANDLE handle = CreateTemporaryBeside(to, slot, temp, error);
  if (handle == INVALID_HANDLE_VALUE) {
    slot->taken.store(false);
    return false;
  }
  bool written = WriteAll(handle, bytes, nullptr, error) && FlushFileBuffers(handle);
  written = CloseHandle(handle) && written;
  // Without MOVEFILE_REPLACE_EXISTING the move never replaces a file; its
  // outcome is judged by looking at `to` below (another may have made it).
  if (written) (void)MoveFileExW(SystemPath(temp).c_str(), SystemPath(to).c_str(), MOVEFILE_WRITE_THROUGH);
  (void)DeleteFileW(SystemPath(temp).c_str());  // the temporary name goes whatever happened; a failure leaves only it
  slot->live.store(false);
  slot->taken.store(false);
  const DWORD attributes = GetFileAttributesW(SystemPath(to).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace hc::platform
