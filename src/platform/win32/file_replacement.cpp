#include "platform/file_replacement.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cwchar>
#include <string>
#include <utility>

#include "platform/copy_in_pieces.h"
#include "platform/folders.h"
#include "platform/pending_files.h"
#include "platform/win32/file_security.h"
#include "platform/win32/long_path.h"
#include "platform/win32/system_error.h"
#include "platform/win32/write_all.h"

namespace hc::platform {

namespace {

// A temporary file, for console control handlers (on a thread of their
// own): a path buffer that is never freed (a longer path gets a new one), so
// that a handler can read it at any moment.
struct PendingSlot {
  std::atomic<bool> live{false};
  std::atomic<wchar_t*> path{nullptr};
  size_t capacity = 0;
  std::atomic<bool> taken{false};
};

PendingFiles<PendingSlot> g_pending;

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

// A new file of its own beside `target`, under a temporary name (`temp`),
// hidden as the journal is: Explorer does not show the program's own
// files, which a killed save leaves (as large as its groups) until the next
// save removes them. ShowTemporary() before it takes the target's name.
HANDLE CreateTemporaryBeside(const std::filesystem::path& target, PendingSlot* slot, std::filesystem::path& temp,
                             int& error) {
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(L".");
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = dir / TemporaryName();
    if (slot) SetPending(slot, temp.wstring());
    // FILE_SHARE_DELETE: a control handler may remove it while it is open.
    const HANDLE h = CreateFileW(SystemPath(temp).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                                 CREATE_NEW, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_WRITE_THROUGH, nullptr);
    if (h != INVALID_HANDLE_VALUE) return h;
    const DWORD last = GetLastError();
    if (slot) slot->live.store(false);
    error = ErrnoOf(last);
    if (last != ERROR_FILE_EXISTS && last != ERROR_ALREADY_EXISTS) break;
  }
  temp.clear();
  return INVALID_HANDLE_VALUE;
}

// The temporary file `temp` no longer hidden, before it is given a name of
// the user's. False where Windows refuses (the error is the system's).
bool ShowTemporary(const std::filesystem::path& temp) {
  return SetFileAttributesW(SystemPath(temp).c_str(), FILE_ATTRIBUTE_NORMAL) != 0;
}

bool SetSize(HANDLE handle, uint64_t size) {
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(size);
  return SetFilePointerEx(handle, at, nullptr, FILE_BEGIN) && SetEndOfFile(handle);
}

// The space of `size` bytes in the open file `oldSize` long before a byte of
// it changes: its end set there first. 0 or the errno value; back to the old
// size on failure.
int ReserveSpace(HANDLE handle, uint64_t size, uint64_t oldSize) {
  if (size <= oldSize || SetSize(handle, size)) return 0;
  const int error = LastErrno();
  (void)SetSize(handle, oldSize);  // should going back fail too, only zeros lie beyond the old content
  return error;
}

// Copies the `size` bytes of `from` over the start of `to`, then sets the
// end of `to` there and flushes it. `failAfter` (a test's injected error, -1
// for none): an I/O error after that many bytes. PartlyWritten once a byte
// has changed.
void CopyInto(HANDLE to, HANDLE from, uint64_t size, int64_t failAfter, const std::filesystem::path& target,
              uint64_t oldSize) {
  const auto fail = [&](int error, const char* operation, uint64_t done) {
    throw PartlyWritten(error, operation, target, done, size, oldSize);
  };
  LARGE_INTEGER start{};
  if (!SetFilePointerEx(to, start, nullptr, FILE_BEGIN) || !SetFilePointerEx(from, start, nullptr, FILE_BEGIN))
    fail(LastErrno(), "seek", 0);
  // Both handles move on from the start as they are read and written.
  CopyInPieces(
      size, failAfter, target, oldSize,
      [&](char* buffer, size_t n, uint64_t) -> int64_t {
        DWORD got = 0;
        return ReadFile(from, buffer, static_cast<DWORD>(n), &got, nullptr) ? int64_t{got} : -int64_t{LastErrno()};
      },
      [&](const char* bytes, size_t n, uint64_t) -> int64_t {
        DWORD put = 0;
        return WriteFile(to, bytes, static_cast<DWORD>(n), &put, nullptr) ? int64_t{put} : -int64_t{LastErrno()};
      });
  if (!SetEndOfFile(to)) fail(LastErrno(), "set size", size);
  if (!FlushFileBuffers(to)) fail(LastErrno(), "flush", size);
}

HANDLE OpenTarget(const std::filesystem::path& target) {
  const HANDLE handle =
      CreateFileW(SystemPath(target).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw SystemError(LastErrno(), "open", target);
  return handle;
}

// How another program's handles on the existing file `target` let new
// content reach it, found before anything is written (a group save asks for
// every group before the first is put in place). The rename (ReplaceFileW,
// MoveFileExW) opens the old file for deletion, which a handle that does not
// share deletion forbids; the in-place write it then falls back to
// (OpenTarget) is refused beside a handle that writes or lets no one write,
// and by a region another program locked. Anything else is left for the
// save itself to meet and word.
struct OtherHandles {
  bool renameRefused = false;  // only in place
  DWORD held = ERROR_SUCCESS;  // neither way: the system's error that says so
};

OtherHandles OtherHandlesOn(const std::filesystem::path& target) {
  const std::wstring path = SystemPath(target);
  HANDLE h = CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION) {
    if (h != INVALID_HANDLE_VALUE) (void)CloseHandle(h);  // opened only to look
    return {};
  }
  h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return {true, error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ? error : DWORD{ERROR_SUCCESS}};
  }
  OtherHandles found{true};
  OVERLAPPED whole{};
  if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole))
    (void)UnlockFileEx(h, 0, MAXDWORD, MAXDWORD, &whole);  // closing the handle lets it go anyway
  else if (GetLastError() == ERROR_LOCK_VIOLATION)
    found.held = ERROR_LOCK_VIOLATION;
  (void)CloseHandle(h);  // opened only to look
  return found;
}

// Whether a refused ReplaceFileW/MoveFileExW is one a plain overwrite gets
// past (a file another program keeps open without letting it be renamed):
// then the same content, in place.
bool RenameRefused(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_NOT_SAME_DEVICE ||
         error == ERROR_UNABLE_TO_MOVE_REPLACEMENT || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2;
}

// ReplaceFileW keeps the old file's attributes and security; where it
// cannot (another volume, a file system without them), a plain move.
bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, bool existed, DWORD& error) {
  const bool replaced =
      (existed && ReplaceFileW(SystemPath(to).c_str(), SystemPath(from).c_str(), nullptr,
                               REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr)) ||
      MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  error = replaced ? ERROR_SUCCESS : GetLastError();
  return replaced;
}

}  // namespace

struct FileReplacement::State {
  ~State() {
    // Back to the old size after a reservation; should that fail, only zeros
    // lie beyond the old content, and a destructor cannot say so.
    if (!placed && mode == Mode::InPlace && reserved && handle != INVALID_HANDLE_VALUE) (void)SetSize(handle, oldSize);
    // A handle that was flushed (or whose content is dropped) loses nothing when closing fails.
    if (handle != INVALID_HANDLE_VALUE) (void)CloseHandle(handle);
    if (staging != INVALID_HANDLE_VALUE) (void)CloseHandle(staging);
    if (!placed && !kept) DropTemporary();
    if (slot) {
      slot->live.store(false);
      PendingFiles<PendingSlot>::Release(slot);
    }
  }
  void DropTemporary() {
    if (!temp.empty()) {
      (void)DeleteFileW(SystemPath(temp).c_str());  // nothing more to do if it fails
      temp.clear();
    }
    if (!stagingPath.empty()) {
      (void)DeleteFileW(SystemPath(stagingPath).c_str());  // as above
      stagingPath.clear();
    }
    if (slot) slot->live.store(false);
  }
  void TurnToInPlace(bool stage);
  void Reserve();
  void WriteInPlace();

  InjectedErrors injected;
  std::filesystem::path target;
  std::filesystem::path temp;  // while a temporary file stands beside the target
  PendingSlot* slot = nullptr;
  Mode mode = Mode::Replace;
  bool existed = false;
  uint64_t oldSize = 0;
  std::filesystem::path stagingFolder;
  std::filesystem::path stagingPath;  // in place: the new content, while it stands
  HANDLE staging = INVALID_HANDLE_VALUE;
  uint64_t size = 0;  // bytes written (to the staging file, in place)
  // Flushing in pieces: the bytes known on the disk, and the piece's size.
  uint64_t flushed = 0;
  uint64_t flushPiece = ReplacementOptions::kFlushPieceBytes;
  bool reserved = false;
  bool placed = false;
  bool kept = false;
  HANDLE handle = INVALID_HANDLE_VALUE;
};

void FileReplacement::State::TurnToInPlace(bool stage) {
  handle = OpenTarget(target);
  mode = Mode::InPlace;
  if (!stage) return;
  if (stagingFolder.empty()) throw SystemError(ENOENT, "stage", stagingFolder);
  try {
    CreateFolders(stagingFolder);
  } catch (const SystemError&) {
    // creating the file below says what stands in the way
  }
  int error = 0;
  staging = CreateTemporaryBeside(stagingFolder / L"x", slot, stagingPath, error);
  if (staging == INVALID_HANDLE_VALUE) throw SystemError(error, "stage", stagingFolder);
}

void FileReplacement::State::Reserve() {
  reserved = true;
  const int error = injected.reserveSpace ? injected.reserveSpace : ReserveSpace(handle, size, oldSize);
  if (error) {
    (void)SetSize(handle, oldSize);
    reserved = false;
    throw SystemError(error, "set size", target);
  }
}

// The staging file's content over the target; the staging file goes once
// the target holds it all.
void FileReplacement::State::WriteInPlace() {
  reserved = false;  // the old content changes from here: nothing to take back
  const HANDLE from = CreateFileW(SystemPath(stagingPath).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (from == INVALID_HANDLE_VALUE) throw SystemError(LastErrno(), "stage", stagingPath);
  try {
    CopyInto(handle, from, size, injected.writeFailsAfter, target, oldSize);
  } catch (...) {
    (void)CloseHandle(from);  // only read from
    throw;
  }
  (void)CloseHandle(from);  // only read from
  const HANDLE h = std::exchange(handle, INVALID_HANDLE_VALUE);
  if (!CloseHandle(h)) throw PartlyWritten(LastErrno(), "close", target, size, size, oldSize);
  (void)DeleteFileW(SystemPath(stagingPath).c_str());  // the content is in place; a leftover is only a copy
  stagingPath.clear();
  if (slot) slot->live.store(false);
}

FileReplacement::FileReplacement(const std::filesystem::path& target, const ReplacementOptions& options)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  if (options.injected) s.injected = *options.injected;
  s.stagingFolder = options.stagingFolder;
  s.flushPiece = options.flushPieceBytes;
  s.target = target;
  const DWORD attributes = GetFileAttributesW(SystemPath(target).c_str());
  s.existed = attributes != INVALID_FILE_ATTRIBUTES;
  const DWORD lookError = GetLastError();
  OtherHandles others;
  if (!s.existed || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    // A device (NUL, CON, a pipe): what a plain overwrite would open. An
    // existing file that it may not open is refused as a plain overwrite is.
    const HANDLE existing = CreateFileW(SystemPath(target).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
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
      others = OtherHandlesOn(target);
      if (others.held) throw SystemError(ErrnoOf(others.held), "open", target);
    } else if (s.existed) {
      const DWORD error = GetLastError();
      if (error == ERROR_ACCESS_DENIED) throw ReadOnlyFile(EACCES, target);
      if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
        throw SystemError(ErrnoOf(error), "open", target);
    }
  }
  if (s.existed && (attributes & FILE_ATTRIBUTE_DIRECTORY)) throw SystemError(EISDIR, "open", target);
  if (target.filename().empty()) throw SystemError(EISDIR, "open", target);
  if (!s.existed && lookError != ERROR_FILE_NOT_FOUND) throw SystemError(ErrnoOf(lookError), "look up", target);

  s.slot = g_pending.Take();
  // A rename that cannot work is not tried (under Wine a refused
  // ReplaceFileW leaves a file of its own, rfXXXX.tmp, beside the target).
  if (others.renameRefused) {
    s.TurnToInPlace(true);
    return;
  }
  int error = 0;
  s.handle = CreateTemporaryBeside(target, s.slot, s.temp, error);
  if (s.handle != INVALID_HANDLE_VALUE) return;
  // No file can be created beside it: the file itself, in place.
  if (error == EACCES && s.existed) {
    s.TurnToInPlace(true);
    return;
  }
  throw SystemError(error, "create", target.has_parent_path() ? target.parent_path() : std::filesystem::path(L"."));
}

FileReplacement::~FileReplacement() = default;

void FileReplacement::Write(std::string_view bytes) {
  State& s = *state_;
  int error = 0;
  const bool staged = s.mode == Mode::InPlace;
  if (staged) {
    if (!WriteAll(s.staging, bytes, &s.size, error)) throw SystemError(error, "stage", s.stagingPath);
  } else if (!WriteAll(s.handle, bytes, &s.size, error)) {
    throw SystemError(error, "write", s.target);
  }
  // Each whole piece flushed (the files are written through already, so
  // this waits for little more than what the disk still holds in its cache).
  if (s.mode == Mode::Direct || s.flushPiece == 0 || s.size - s.flushed < s.flushPiece) return;
  if (!FlushFileBuffers(staged ? s.staging : s.handle))
    throw SystemError(LastErrno(), staged ? "stage" : "flush", staged ? s.stagingPath : s.temp);
  s.flushed = s.size;
}

uint64_t FileReplacement::Flushed() const { return state_->mode == Mode::Direct ? state_->size : state_->flushed; }

void FileReplacement::Prepare() {
  State& s = *state_;
  // Flushes and closes `handle`; the flush's error is the one to report.
  const auto finish = [](HANDLE& handle, const char* operation, const std::filesystem::path& file) {
    const HANDLE h = std::exchange(handle, INVALID_HANDLE_VALUE);
    if (!FlushFileBuffers(h)) {
      const int error = LastErrno();
      (void)CloseHandle(h);
      throw SystemError(error, operation, file);
    }
    if (!CloseHandle(h)) throw SystemError(LastErrno(), operation, file);
  };
  if (s.mode == Mode::InPlace) {
    finish(s.staging, "stage", s.stagingPath);
    s.flushed = s.size;
    s.Reserve();
  } else if (s.mode == Mode::Replace) {
    finish(s.handle, "flush", s.temp);
    s.flushed = s.size;
  }
}

void FileReplacement::Place() {
  State& s = *state_;
  if (s.mode == Mode::Direct) {
    const HANDLE handle = std::exchange(s.handle, INVALID_HANDLE_VALUE);
    if (!CloseHandle(handle)) throw SystemError(LastErrno(), "close", s.target);
  } else if (s.mode == Mode::InPlace) {
    s.WriteInPlace();
  } else {
    if (!ShowTemporary(s.temp)) throw SystemError(LastErrno(), "rename", s.target);
    DWORD last = ERROR_SUCCESS;
    const bool replaced =
        s.injected.rename ? (last = ERROR_ACCESS_DENIED, false) : Rename(s.temp, s.target, s.existed, last);
    if (replaced) {
      s.temp.clear();
      if (s.slot) s.slot->live.store(false);
      // The new name on the disk before a journal that names it goes.
      FlushFolder(s.target.has_parent_path() ? s.target.parent_path() : std::filesystem::path(L"."));
    } else {
      if (!s.existed || !RenameRefused(last))
        throw SystemError(s.injected.rename ? s.injected.rename : ErrnoOf(last), "rename", s.target);
      // The temporary file becomes the staging file of an in-place write.
      WIN32_FILE_ATTRIBUTE_DATA data{};
      if (!GetFileAttributesExW(SystemPath(s.temp).c_str(), GetFileExInfoStandard, &data))
        throw SystemError(LastErrno(), "open", s.temp);
      s.size = (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
      s.stagingPath = std::exchange(s.temp, std::filesystem::path());
      s.TurnToInPlace(false);
      s.Reserve();
      s.WriteInPlace();
    }
  }
  s.placed = true;
}

FileReplacement::Mode FileReplacement::mode() const { return state_->mode; }

std::filesystem::path FileReplacement::PreparedContent() const {
  const State& s = *state_;
  return s.mode == Mode::InPlace ? s.stagingPath : s.mode == Mode::Replace ? s.temp : std::filesystem::path();
}

std::filesystem::path FileReplacement::ResolvedTarget() const { return state_->target; }

uint64_t FileReplacement::OldSize() const { return state_->oldSize; }

void FileReplacement::Keep() {
  state_->kept = true;
  if (state_->slot) state_->slot->live.store(false);
}

void RemovePendingTemporaryFile() noexcept {
  g_pending.ForEach([](PendingSlot& slot) {
    if (slot.live.load()) (void)DeleteFileW(slot.path.load());  // the process is ending: nothing more to do
  });
}

namespace {

// The prepared content `from` that a journal names, opened for `access`
// without following a reparse point and judged on that handle: a regular
// file of the user's own with no second name (a prepared file keeps the
// user as its owner on Windows: ReplaceFileW gives the target its old
// security as it puts it in place), whoever else may write it (it took
// what its folder passes on). SystemError (EPERM, "trust") otherwise.
HANDLE OpenPrepared(const std::filesystem::path& from, DWORD access) {
  const HANDLE handle =
      CreateFileW(SystemPath(from).c_str(), access | READ_CONTROL | FILE_READ_ATTRIBUTES,
                  FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                  FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);  // a folder too, judged
  if (handle == INVALID_HANDLE_VALUE) throw SystemError(LastErrno(), "open", from);
  const FileFacts facts = FactsOf(handle, false);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!facts.regular || (facts.trust != Trust::Own && facts.trust != Trust::OpenToOthers) ||
      !GetFileInformationByHandle(handle, &info) || info.nNumberOfLinks != 1) {
    (void)CloseHandle(handle);  // only looked at
    throw SystemError(EPERM, "trust", from);
  }
  return handle;
}

}  // namespace

void PutInPlace(const std::filesystem::path& from, const std::filesystem::path& to, bool inPlace) {
  if (!inPlace) {
    // Judged, then renamed by its name (as on POSIX systems): to swap it in
    // between, another user must be allowed to remove the user's own file.
    (void)CloseHandle(OpenPrepared(from, 0));  // only looked at
    // A journal names the user's files only: none stays hidden.
    if (!ShowTemporary(from)) throw SystemError(LastErrno(), "rename", to);
    DWORD error = ERROR_SUCCESS;
    const bool existed = GetFileAttributesW(SystemPath(to).c_str()) != INVALID_FILE_ATTRIBUTES;
    if (Rename(from, to, existed, error)) {
      FlushFolder(to.has_parent_path() ? to.parent_path() : std::filesystem::path(L"."));
      return;
    }
    if (!existed || !RenameRefused(error)) throw SystemError(ErrnoOf(error), "rename", to);
  }
  const HANDLE source = OpenPrepared(from, GENERIC_READ);
  HANDLE target = INVALID_HANDLE_VALUE;
  try {
    LARGE_INTEGER size{}, old{};
    if (!GetFileSizeEx(source, &size)) throw SystemError(LastErrno(), "size", from);
    target = OpenTarget(to);
    if (!GetFileSizeEx(target, &old)) throw SystemError(LastErrno(), "size", to);
    if (const int error =
            ReserveSpace(target, static_cast<uint64_t>(size.QuadPart), static_cast<uint64_t>(old.QuadPart)))
      throw SystemError(error, "set size", to);
    CopyInto(target, source, static_cast<uint64_t>(size.QuadPart), -1, to, static_cast<uint64_t>(old.QuadPart));
  } catch (...) {
    if (target != INVALID_HANDLE_VALUE) (void)CloseHandle(target);  // the error says what it holds
    (void)CloseHandle(source);                                      // only read from
    throw;
  }
  (void)CloseHandle(source);  // only read from
  if (!CloseHandle(target)) throw SystemError(LastErrno(), "close", to);
  RemoveFileDurably(from);
}

void RemoveFileDurably(const std::filesystem::path& file) {
  if (!DeleteFileW(SystemPath(file).c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND &&
      GetLastError() != ERROR_PATH_NOT_FOUND)
    throw SystemError(LastErrno(), "delete", file);
  FlushFolder(file.has_parent_path() ? file.parent_path() : std::filesystem::path(L"."));
}

bool CreateFileIfMissing(const std::filesystem::path& to, std::string_view bytes) {
  std::filesystem::path temp;
  int error = 0;
  PendingSlot* slot = g_pending.Take();
  const HANDLE handle = CreateTemporaryBeside(to, slot, temp, error);
  if (handle == INVALID_HANDLE_VALUE) {
    PendingFiles<PendingSlot>::Release(slot);
    return false;
  }
  bool written = WriteAll(handle, bytes, nullptr, error) && FlushFileBuffers(handle);
  written = CloseHandle(handle) && written && ShowTemporary(temp);
  // Without MOVEFILE_REPLACE_EXISTING the move never replaces a file; its
  // outcome is judged by looking at `to` below (another may have made it).
  if (written) (void)MoveFileExW(SystemPath(temp).c_str(), SystemPath(to).c_str(), MOVEFILE_WRITE_THROUGH);
  (void)DeleteFileW(SystemPath(temp).c_str());  // the temporary name goes whatever happened; a failure leaves only it
  slot->live.store(false);
  PendingFiles<PendingSlot>::Release(slot);
  const DWORD attributes = GetFileAttributesW(SystemPath(to).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace hc::platform
