#include "platform/file_replacement.h"

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/acl.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "platform/copy_in_pieces.h"
#include "platform/folders.h"
#include "platform/pending_files.h"
#include "platform/posix/disk_step_report.h"
#include "platform/posix/flush.h"
#include "platform/posix/unique_fd.h"
#include "platform/posix/write_all.h"

namespace hc::platform {

namespace {

// A named temporary file: its folder's descriptor (-1 while the slot names
// none) and its name there.
struct PendingSlot {
  std::atomic<int> dir{-1};
  char name[32] = {};
  std::atomic<bool> taken{false};
};

PendingFiles<PendingSlot> g_pending;

// ".hengchuan-" and six random letters or digits, then ".tmp": it says whose
// it is and what it is to anyone who finds one that a killed process left,
// and is short enough to sit beside a target whose own name is near the
// file system's limit.
std::string TemporaryName() {
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[6];
  if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    static std::atomic<unsigned> counter{0};
    const unsigned seed = static_cast<unsigned>(getpid()) * 2654435761u + counter++;
    for (size_t i = 0; i < sizeof random; ++i) random[i] = static_cast<unsigned char>(seed >> (i * 5));
  }
  std::string name = ".hengchuan-";
  for (unsigned char r : random) name += kAlphabet[r % 36];
  return name + ".tmp";
}

// Whether `st`, at `path`, stands in a folder that is sticky and writable by
// everyone (/tmp) and belongs neither to this user nor to the folder's owner:
// another user may have put it there to lead a save elsewhere, as the
// kernel's protected_symlinks and protected_fifos rules have it. Root gets no
// exception.
bool PutThereByAnother(const std::filesystem::path& path, const struct stat& st) {
  struct stat folder;
  const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : ".";
  if (stat(parent.c_str(), &folder) != 0) return false;  // the open that follows says what is wrong
  return (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH) && st.st_uid != getuid() &&
         st.st_uid != folder.st_uid;
}

// Whether the link `st` at `link` may be followed: not where another user
// may have put it (above).
void RefuseForeignLink(const std::filesystem::path& link, const struct stat& st) {
  if (PutThereByAnother(link, st)) throw ForeignLink(link, LookAt(link).owner);
}

// Follows symbolic links (chains too) to the path they name, whether or not
// something stands there. A path that cannot be looked at is returned as it
// is, for the open that follows to report. ForeignLink for a link that may
// not be followed.
std::filesystem::path ResolveLinks(std::filesystem::path path, int& error) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    RefuseForeignLink(path, st);
    std::string link(PATH_MAX, '\0');
    const ssize_t n = readlink(path.c_str(), link.data(), link.size());
    if (n < 0) return path;
    link.resize(static_cast<size_t>(n));
    const std::filesystem::path next(link);
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  error = ELOOP;
  return path;
}

// One descriptor per folder for all the replacements under way in it, so
// that a group save of thousands of files holds one.
std::shared_ptr<UniqueFd> OpenFolder(const std::filesystem::path& dir) {
  auto fd = std::make_shared<UniqueFd>(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!*fd) throw SystemError(errno, "open", dir);
  struct stat st;
  if (fstat(fd->get(), &st) != 0) throw SystemError(errno, "fstat", dir);
  static std::mutex mutex;
  static std::map<std::pair<dev_t, ino_t>, std::weak_ptr<UniqueFd>> open;
  const std::lock_guard lock(mutex);
  std::weak_ptr<UniqueFd>& known = open[{st.st_dev, st.st_ino}];
  if (auto shared = known.lock()) return shared;
  known = fd;
  return fd;
}

// Unnamed temporary files that a prepared replacement keeps open; past this
// many, a prepared file is given its temporary name and closed.
constexpr int kOpenPreparedLimit = 256;
std::atomic<int> g_openPrepared{0};

void IgnoreFileSizeSignal() {
  static std::once_flag once;
  // signal() fails only for a signal that does not exist or cannot be caught.
  std::call_once(once, [] { (void)signal(SIGXFSZ, SIG_IGN); });
}

bool Refusal(int error) { return error == EPERM || error == ENOSYS || error == EOPNOTSUPP || error == EACCES; }

// The space of `size` bytes in the open file, before a byte of it changes.
// Beyond the old end the file keeps its size where the file system can
// (FALLOC_FL_KEEP_SIZE); elsewhere it grows. Where the file system reserves
// nothing (ext2, ext3, many FUSE file systems), the save goes on without:
// the room check before it guards the write, and a disk that fills while it
// writes in place is said as any write error is. (posix_fallocate's stand-in
// there would read the write-only descriptor: EBADF.) 0 or the errno value.
int ReserveSpace(int fd, uint64_t size) {
  // FALLOC_FL_KEEP_SIZE skips the file-size limit's check: made here.
  struct rlimit limit;
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(size) > limit.rlim_cur)
    return EFBIG;
  if (size == 0 || fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0) return 0;
  const auto unsupported = [](int error) { return error == EOPNOTSUPP || error == ENOSYS; };
  if (!unsupported(errno)) return errno;
  if (fallocate(fd, 0, 0, static_cast<off_t>(size)) == 0) return 0;
  return unsupported(errno) ? 0 : errno;
}

// Copies the `size` bytes of `from` over the start of `to`, then cuts `to`
// there and flushes it. `failAfter` (a test's injected error, -1 for none):
// an I/O error after that many bytes. PartlyWritten once a byte has changed.
void CopyInto(int to, int from, uint64_t size, int64_t failAfter, const std::filesystem::path& target,
              uint64_t oldSize) {
  ReportFileStep(DiskStep::Kind::WriteInPlace, to);
  CopyInPieces(
      size, failAfter, target, oldSize,
      [&](char* buffer, size_t n, uint64_t at) -> int64_t {
        ssize_t got;
        while ((got = pread(from, buffer, n, static_cast<off_t>(at))) < 0 && errno == EINTR) {
        }
        return got < 0 ? -errno : got;
      },
      [&](const char* bytes, size_t n, uint64_t at) -> int64_t {
        ssize_t put;
        while ((put = pwrite(to, bytes, n, static_cast<off_t>(at))) < 0 && errno == EINTR) {
        }
        return put < 0 ? -errno : put;
      });
  const auto fail = [&](int error, const char* operation) {
    throw PartlyWritten(error, operation, target, size, size, oldSize);
  };
  if (ftruncate(to, static_cast<off_t>(size)) != 0) fail(errno, "ftruncate");
  if (SyncFile(to) != 0) fail(errno, "fsync");
}

}  // namespace

struct FileReplacement::State {
  using Mode = FileReplacement::Mode;

  State(const std::filesystem::path& target, const ReplacementOptions& options);
  ~State();
  void Write(std::string_view bytes);
  void Prepare();
  void Place();

  void CreateBeside(bool namedTemporary);
  bool StageBeside();
  bool TryUnnamed();
  bool TryNamed(int& error);
  bool CarryOver();
  bool Matches() const;
  void DropTemporary();
  void TurnToInPlace(bool stage);
  void CreateStaging();
  void NameTemporary();
  void LinkIntoPlace();
  void Reserve();
  void WriteInPlace();
  void FlushPieces(int fd, const std::filesystem::path& file, const char* operation);
  // The target (after links) or, where given, the file or folder the call was made on.
  [[noreturn]] void Fail(int error, const char* operation) const {
    throw SystemError(error, operation, resolved_.empty() ? target_ : resolved_);
  }
  [[noreturn]] static void Fail(int error, const char* operation, const std::filesystem::path& path) {
    throw SystemError(error, operation, path);
  }

  InjectedErrors injected_;
  std::filesystem::path target_;    // as given
  std::filesystem::path resolved_;  // after symbolic links
  std::filesystem::path folder_;    // the folder of resolved_
  Mode mode_ = Mode::Replace;
  bool existed_ = false;
  struct stat old_ {};
  std::shared_ptr<UniqueFd> dir_;
  UniqueFd fd_;                  // the temporary file (replacing), or the target (in place, direct)
  PendingSlot* slot_ = nullptr;  // names the temporary or the staging file while one stands
  std::string tempName_;         // in dir_, while a named temporary file stands
  // In place: the new content waits in a staging file.
  std::filesystem::path stagingFolder_;
  std::shared_ptr<UniqueFd> stagingDir_;
  std::string stagingName_;  // in stagingDir_, while it stands
  UniqueFd staging_;
  uint64_t size_ = 0;  // bytes written (to the staging file, in place)
  // Flushing in pieces: the bytes known on the disk, and where the piece
  // being written out begins (flushed_ <= started_ <= size_).
  uint64_t flushPiece_ = ReplacementOptions::kFlushPieceBytes;
  uint64_t flushed_ = 0, started_ = 0;
  bool rangeSync_ = true;  // sync_file_range works here (else fdatasync)
  bool holdsOpenPrepared_ = false;
  bool reserved_ = false;  // in place: the space is reserved (the size may have grown)
  bool placed_ = false;
  bool kept_ = false;  // a journal names the prepared content
};

FileReplacement::State::State(const std::filesystem::path& target, const ReplacementOptions& options) {
  IgnoreFileSizeSignal();
  if (options.injected) injected_ = *options.injected;
  stagingFolder_ = options.stagingFolder;
  flushPiece_ = options.flushPieceBytes;
  target_ = target;
  struct stat st;
  if (stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    // A device, a FIFO, a socket: what a plain overwrite would open, by the
    // name given, since /dev/stdout may lead to a pipe that has no path.
    // The links on the way are judged as for a file (another user's link in
    // a shared folder leads nowhere, to a disk's device no more than to a
    // file), and so is a FIFO that another user put in such a folder: it
    // would take what the save writes, or hold the save up for ever (the
    // kernel's protected_fifos rule, which an open without O_CREAT never meets).
    int error = 0;
    const std::filesystem::path end = ResolveLinks(target, error);
    struct stat at;
    if (!error && S_ISFIFO(st.st_mode) && lstat(end.c_str(), &at) == 0 && S_ISFIFO(at.st_mode) &&
        PutThereByAnother(end, at))
      throw ForeignPipe(end, LookAt(end).owner);
    mode_ = Mode::Direct;
    fd_ = UniqueFd(open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (!fd_) Fail(errno, "open");
    return;
  }
  int error = 0;
  resolved_ = ResolveLinks(target, error);
  if (error) Fail(error, "readlink", target);
  if (stat(resolved_.c_str(), &old_) == 0) {
    existed_ = true;
  } else if (errno != ENOENT) {
    Fail(errno, "stat");
  }
  if (existed_ && !S_ISREG(old_.st_mode)) Fail(EISDIR, "open");  // a folder (anything else was opened above)
  if (resolved_.filename().empty()) Fail(EISDIR, "open");
  if (existed_) {
    // What a plain overwrite would open, without changing a byte.
    UniqueFd probe(open(resolved_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (!probe) {
      if (errno == EACCES || errno == EPERM) throw ReadOnlyFile(errno, resolved_);
      Fail(errno, "open");
    }
  }
  folder_ = resolved_.has_parent_path() ? resolved_.parent_path() : ".";
  dir_ = OpenFolder(folder_);
  slot_ = g_pending.Take();
  CreateBeside(options.namedTemporary);
}

FileReplacement::State::~State() {
  if (!placed_) {
    if (!kept_) DropTemporary();
    // A reservation that grew the file goes again; if that fails, the old
    // content is whole and only zeros beyond it remain, and a destructor cannot say so.
    if (mode_ == Mode::InPlace && reserved_ && fd_) (void)ftruncate(fd_.get(), old_.st_size);
  }
  if (holdsOpenPrepared_) g_openPrepared.fetch_sub(1);
  if (slot_) {
    slot_->dir.store(-1);
    PendingFiles<PendingSlot>::Release(slot_);
  }
}

void FileReplacement::State::CreateBeside(bool namedTemporary) {
  if (!namedTemporary && TryUnnamed()) {
    if (!existed_ || CarryOver()) return;
  } else {
    int error = 0;
    if (TryNamed(error)) {
      if (!existed_ || CarryOver()) return;
    } else if (!existed_ || (error != EACCES && error != EPERM)) {
      Fail(error, "create", folder_);
    }
  }
  if (StageBeside()) return;
  TurnToInPlace(true);
}

// The target is to be written in place, and a file beside it could be made:
// that file, private to the user again, holds the new content until it is
// written, so that a journal in the target's own folder names both and
// means the same wherever the folder is later found. False where it cannot
// be made private (the new content then waits in the user's cache).
bool FileReplacement::State::StageBeside() {
  if (fchmod(fd_.get(), 0600) != 0) return false;
  struct stat st;
  if (fstat(fd_.get(), &st) != 0 || (st.st_mode & 077) != 0 || st.st_uid != getuid()) return false;
  if (tempName_.empty()) NameTemporary();
  stagingFolder_ = folder_;
  stagingDir_ = dir_;
  stagingName_ = std::exchange(tempName_, std::string());
  staging_ = std::move(fd_);
  TurnToInPlace(false);
  return true;
}

// A new file starts with what a plain create gives (0666 less the umask);
// the replacement of an existing one stays private until it takes the old
// file's owner and mode.
bool FileReplacement::State::TryUnnamed() {
  fd_ = UniqueFd(openat(dir_->get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, existed_ ? 0600 : 0666));
  return static_cast<bool>(fd_);
}

bool FileReplacement::State::TryNamed(int& error) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = TemporaryName();
    slot_->dir.store(-1);
    std::memcpy(slot_->name, name.c_str(), name.size() + 1);
    slot_->dir.store(dir_->get());
    fd_ = UniqueFd(openat(dir_->get(), name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, existed_ ? 0600 : 0666));
    if (fd_) {
      tempName_ = name;
      ReportNameStep(DiskStep::Kind::Create, dir_->get(), name);
      return true;
    }
    error = errno;
    slot_->dir.store(-1);
    if (error != EEXIST) return false;
  }
  return false;
}

// Gives the new file what the old one has: owner and group, permission bits,
// ACL, extended attributes. False where the file system will not (FAT,
// exFAT, FUSE, network file systems, another user's file) and the new file
// would differ: it must then be written in place, never more open than the
// old one was.
bool FileReplacement::State::CarryOver() {
  if (injected_.keepOwnerAndMode) return Matches();
  // The owner first: a change of owner clears the set-id bits.
  // Refused for another user's file: then the group alone; Matches() below judges the outcome.
  if (fchown(fd_.get(), old_.st_uid, old_.st_gid) != 0) (void)fchown(fd_.get(), static_cast<uid_t>(-1), old_.st_gid);
  UniqueFd source(open(resolved_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
  if (!source) {
    // Unreadable: its ACL cannot be looked at through it, only its bits.
    if (fchmod(fd_.get(), old_.st_mode & 07777) != 0 && !Refusal(errno)) Fail(errno, "fchmod");
    return acl_extended_file(resolved_.c_str()) == 0 && Matches();
  }
  // perm_copy_fd sets the permission bits where the old file has no ACL.
  if (perm_copy_fd(resolved_.c_str(), source.get(), "", fd_.get(), nullptr) != 0) {
    const int error = errno;
    if (!Refusal(error)) Fail(error, "copy permissions");
    if (acl_extended_fd(source.get()) == 1) return false;
  }
  if (attr_copy_fd(resolved_.c_str(), source.get(), "", fd_.get(), nullptr, nullptr) != 0) return false;
  return Matches();
}

bool FileReplacement::State::Matches() const {
  struct stat now;
  if (fstat(fd_.get(), &now) != 0) Fail(errno, "fstat");
  return now.st_uid == old_.st_uid && now.st_gid == old_.st_gid && (now.st_mode & 07777) == (old_.st_mode & 07777);
}

// The temporary file beside the target, or the staging file, goes.
void FileReplacement::State::DropTemporary() {
  if (!tempName_.empty()) {
    (void)unlinkat(dir_->get(), tempName_.c_str(), 0);  // nothing more to do if it fails
    tempName_.clear();
  }
  if (!stagingName_.empty()) {
    (void)unlinkat(stagingDir_->get(), stagingName_.c_str(), 0);  // as above
    stagingName_.clear();
  }
  if (slot_) slot_->dir.store(-1);
}

// The target itself, written once the whole new content is known; with
// `stage`, the new content goes to a staging file until then.
void FileReplacement::State::TurnToInPlace(bool stage) {
  if (stage) DropTemporary();
  fd_ = UniqueFd(open(resolved_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW));
  if (!fd_) {
    if (errno == EACCES || errno == EPERM) throw ReadOnlyFile(errno, resolved_);
    Fail(errno, "open");
  }
  mode_ = Mode::InPlace;
  if (stage) CreateStaging();
}

void FileReplacement::State::CreateStaging() {
  if (stagingFolder_.empty()) Fail(ENOENT, "stage", stagingFolder_);
  try {
    CreateFolders(stagingFolder_, 0700);
    stagingDir_ = OpenFolder(stagingFolder_);
  } catch (const SystemError& e) {
    Fail(e.code().value(), "stage", stagingFolder_);
  }
  // The user's own folder, which no one else may change: nothing another
  // user made holds the new content.
  struct stat folder;
  if (fstat(stagingDir_->get(), &folder) != 0 || folder.st_uid != getuid() || (folder.st_mode & 022) != 0)
    Fail(EPERM, "stage", stagingFolder_);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = TemporaryName();
    slot_->dir.store(-1);
    std::memcpy(slot_->name, name.c_str(), name.size() + 1);
    slot_->dir.store(stagingDir_->get());
    staging_ = UniqueFd(openat(stagingDir_->get(), name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600));
    if (staging_) {
      stagingName_ = name;
      ReportNameStep(DiskStep::Kind::Create, stagingDir_->get(), name);
      return;
    }
    const int error = errno;
    slot_->dir.store(-1);
    if (error != EEXIST) Fail(error, "stage", stagingFolder_);
  }
  Fail(EEXIST, "stage", stagingFolder_);
}

void FileReplacement::State::Write(std::string_view bytes) {
  const bool staged = mode_ == Mode::InPlace;
  const int fd = staged ? staging_.get() : fd_.get();
  if (const int error = WriteAll(fd, bytes, &size_)) {
    if (staged) Fail(error, "stage", stagingFolder_ / stagingName_);
    Fail(error, "write");
  }
  if (mode_ == Mode::Direct) return;  // a device or a pipe: nothing to flush
  if (staged)
    FlushPieces(fd, stagingFolder_ / stagingName_, "stage");
  else
    FlushPieces(fd, resolved_, "write");
}

// Every piece now whole goes to the disk: its writing is started, then the
// one before it waited for, so that the disk always has a piece to write
// while the next one is made, and at most two pieces wait in memory. A file
// system that cannot start part of a file's writing (sync_file_range: EINVAL,
// ENOSYS, EOPNOTSUPP, ESPIPE) is flushed whole at each piece (fdatasync); one
// that cannot flush at all (EINVAL, EROFS) is flushed only when prepared, as
// the disk allows.
void FileReplacement::State::FlushPieces(int fd, const std::filesystem::path& file, const char* operation) {
  if (flushPiece_ == 0) return;
  const auto unsupported = [](int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ESPIPE || error == EROFS;
  };
  while (size_ - started_ >= flushPiece_) {
    const uint64_t next = started_ + flushPiece_;
#ifdef __linux__
    if (rangeSync_) {
      const auto range = [&](uint64_t from, uint64_t to, unsigned flags) {
        int result;
        while ((result = sync_file_range(fd, static_cast<off_t>(from), static_cast<off_t>(to - from), flags)) != 0 &&
               errno == EINTR) {
        }
        return result == 0 ? 0 : errno;
      };
      int error = range(started_, next, SYNC_FILE_RANGE_WRITE);
      if (error == 0 && started_ > flushed_)
        error =
            range(flushed_, started_, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
      if (error == 0) {
        flushed_ = started_;
        started_ = next;
        continue;
      }
      if (!unsupported(error)) Fail(error, operation, file);
      rangeSync_ = false;
    }
#endif
    if (fdatasync(fd) != 0) {
      const int error = errno;
      if (!unsupported(error)) Fail(error, operation, file);
      flushPiece_ = 0;  // nothing to flush with: the content reaches the disk as the system sees fit
      flushed_ = started_ = size_;
      return;
    }
    flushed_ = started_ = size_;
  }
}

void FileReplacement::State::Prepare() {
  switch (mode_) {
    case Mode::Direct:
      break;
    case Mode::InPlace:
      if (SyncFile(staging_.get()) != 0) Fail(errno, "stage", stagingFolder_ / stagingName_);
      if (const int error = staging_.Close()) Fail(error, "stage", stagingFolder_ / stagingName_);
      flushed_ = size_;
      Reserve();
      break;
    case Mode::Replace:
      // A write by an ordinary user clears the set-id bits: once more. Where
      // that is refused, the new file lacks only the set-id bits, as a plain
      // overwrite by this user would leave it.
      if (existed_ && !injected_.keepOwnerAndMode && !Matches()) (void)fchmod(fd_.get(), old_.st_mode & 07777);
      if (SyncFile(fd_.get()) != 0) Fail(errno, "fsync");
      flushed_ = size_;
      if (tempName_.empty()) {
        if (g_openPrepared.fetch_add(1) >= kOpenPreparedLimit) {
          g_openPrepared.fetch_sub(1);
          NameTemporary();
          if (const int error = fd_.Close()) Fail(error, "close");
        } else {
          holdsOpenPrepared_ = true;
        }
      } else if (const int error = fd_.Close()) {
        Fail(error, "close");
      }
      break;
  }
}

void FileReplacement::State::Place() {
  switch (mode_) {
    case Mode::Direct:
      if (const int error = fd_.Close()) Fail(error, "close");
      break;
    case Mode::InPlace:
      WriteInPlace();
      break;
    case Mode::Replace:
      LinkIntoPlace();
      break;
  }
  placed_ = true;
}

// The unnamed file gets a temporary name in its folder.
void FileReplacement::State::NameTemporary() {
  const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
  for (int attempt = 0;; ++attempt) {
    const std::string name = TemporaryName();
    std::memcpy(slot_->name, name.c_str(), name.size() + 1);
    slot_->dir.store(dir_->get());
    int error = 0;
    if (linkat(AT_FDCWD, self.c_str(), dir_->get(), name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      error = errno;
      if (error == ENOENT)  // no /proc
        error = linkat(fd_.get(), "", dir_->get(), name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
    }
    if (error == 0) {
      tempName_ = name;
      ReportNameStep(DiskStep::Kind::Link, dir_->get(), name);
      if (const int synced = SyncFile(fd_.get())) Fail(synced, "fsync");
      return;
    }
    slot_->dir.store(-1);
    if (error != EEXIST || attempt == 100) Fail(error, "link", folder_);
  }
}

void FileReplacement::State::LinkIntoPlace() {
  const std::string name = resolved_.filename().string();
  if (tempName_.empty()) {
    // Where nothing stands, the unnamed file takes the target's own name.
    if (!existed_) {
      const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
      int error = 0;
      if (linkat(AT_FDCWD, self.c_str(), dir_->get(), name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        error = errno;
        if (error == ENOENT) error = linkat(fd_.get(), "", dir_->get(), name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
      }
      if (error == 0) {
        ReportNameStep(DiskStep::Kind::Link, dir_->get(), name);
        if (const int synced = SyncFile(fd_.get())) Fail(synced, "fsync");
        FlushFolder(dir_->get(), folder_);
        return;
      }
      if (error != EEXIST) Fail(error, "link");
    }
    NameTemporary();
  }
  const int error = injected_.rename                                                           ? injected_.rename
                    : renameat(dir_->get(), tempName_.c_str(), dir_->get(), name.c_str()) == 0 ? 0
                                                                                               : errno;
  if (error == 0) {
    ReportNameStep(DiskStep::Kind::Rename, dir_->get(), name, tempName_);
    tempName_.clear();
    slot_->dir.store(-1);
    FlushFolder(dir_->get(), folder_);
    return;
  }
  // The rename is refused where a plain overwrite works (a bind-mounted file
  // gives EBUSY, another user's file in a sticky folder EPERM, another device
  // EXDEV): the same content, in place, from the temporary file.
  if (!existed_ || (error != EBUSY && error != EPERM && error != EACCES && error != EXDEV)) Fail(error, "rename");
  struct stat st;
  UniqueFd temp(openat(dir_->get(), tempName_.c_str(), O_RDONLY | O_CLOEXEC));
  if (!temp || fstat(temp.get(), &st) != 0) Fail(errno, "open", folder_ / tempName_);
  if (holdsOpenPrepared_) {
    g_openPrepared.fetch_sub(1);
    holdsOpenPrepared_ = false;
  }
  stagingFolder_ = folder_;
  stagingDir_ = dir_;
  stagingName_ = std::exchange(tempName_, std::string());
  size_ = static_cast<uint64_t>(st.st_size);
  TurnToInPlace(false);
  Reserve();
  WriteInPlace();
}

// The space of the whole new content, before a byte of the old one changes;
// where the file grew for it, it shrinks back on failure.
void FileReplacement::State::Reserve() {
  reserved_ = true;  // from here the file may hold reserved space, or have grown
  const int error = injected_.reserveSpace ? injected_.reserveSpace : ReserveSpace(fd_.get(), size_);
  if (error) {
    // Back to the old size; should that fail too, only zeros lie beyond the
    // old content, and the reservation's error is the one to report.
    (void)ftruncate(fd_.get(), old_.st_size);
    reserved_ = false;
    Fail(error, "fallocate");
  }
}

// The staging file's content over the target; the staging file goes once
// the target holds it all.
void FileReplacement::State::WriteInPlace() {
  reserved_ = false;  // the old content changes from here: nothing to take back
  UniqueFd from(openat(stagingDir_->get(), stagingName_.c_str(), O_RDONLY | O_CLOEXEC));
  if (!from) Fail(errno, "stage", stagingFolder_ / stagingName_);
  CopyInto(fd_.get(), from.get(), size_, injected_.writeFailsAfter, resolved_, static_cast<uint64_t>(old_.st_size));
  if (const int error = fd_.Close())
    throw PartlyWritten(error, "close", resolved_, size_, size_, static_cast<uint64_t>(old_.st_size));
  (void)unlinkat(stagingDir_->get(), stagingName_.c_str(), 0);  // the content is in place; a leftover is only a copy
  stagingName_.clear();
  slot_->dir.store(-1);
}

FileReplacement::FileReplacement(const std::filesystem::path& target, const ReplacementOptions& options)
    : state_(std::make_unique<State>(target, options)) {}
FileReplacement::~FileReplacement() = default;
void FileReplacement::Write(std::string_view bytes) { state_->Write(bytes); }
void FileReplacement::Prepare() { state_->Prepare(); }
void FileReplacement::Place() { state_->Place(); }
FileReplacement::Mode FileReplacement::mode() const { return state_->mode_; }
uint64_t FileReplacement::Flushed() const { return state_->mode_ == Mode::Direct ? state_->size_ : state_->flushed_; }

std::filesystem::path FileReplacement::PreparedContent() const {
  const State& s = *state_;
  if (s.mode_ == Mode::InPlace && !s.stagingName_.empty()) return s.stagingFolder_ / s.stagingName_;
  if (s.mode_ == Mode::Replace && !s.tempName_.empty()) return s.folder_ / s.tempName_;
  return {};
}

std::filesystem::path FileReplacement::ResolvedTarget() const { return state_->resolved_; }

uint64_t FileReplacement::OldSize() const { return state_->existed_ ? static_cast<uint64_t>(state_->old_.st_size) : 0; }

void FileReplacement::Keep() {
  state_->kept_ = true;
  if (state_->slot_) state_->slot_->dir.store(-1);
}

void RemovePendingTemporaryFile() noexcept {
  g_pending.ForEach([](PendingSlot& slot) {
    const int dir = slot.dir.load();
    if (dir >= 0) (void)unlinkat(dir, slot.name, 0);  // the process is ending: nothing more to do
  });
}

void PutInPlace(const std::filesystem::path& from, const std::filesystem::path& to, bool inPlace) {
  IgnoreFileSizeSignal();
  const std::filesystem::path folder = to.has_parent_path() ? to.parent_path() : ".";
  // What a journal names is trusted only as far as its owner: the user's
  // own prepared file, or one that took the owner of the file it replaces.
  UniqueFd source(open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st, old{};
  if (!source || fstat(source.get(), &st) != 0) throw SystemError(errno, "open", from);
  const bool targetStands = lstat(to.c_str(), &old) == 0;
  if (!S_ISREG(st.st_mode) || st.st_nlink != 1 ||
      (st.st_uid != getuid() && !(targetStands && !S_ISLNK(old.st_mode) && st.st_uid == old.st_uid)))
    throw SystemError(EPERM, "trust", from);
  if (!inPlace) {
    if (rename(from.c_str(), to.c_str()) == 0) {
      ReportPathStep(DiskStep::Kind::Rename, to, from);
      FlushFolder(folder);
      return;
    }
    const int error = errno;
    if (error != EBUSY && error != EPERM && error != EACCES && error != EXDEV) throw SystemError(error, "rename", to);
  }
  UniqueFd target(open(to.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW));
  if (!target) {
    if (errno == EACCES || errno == EPERM) throw ReadOnlyFile(errno, to);
    throw SystemError(errno, "open", to);
  }
  if (fstat(target.get(), &old) != 0) throw SystemError(errno, "fstat", to);
  if (const int error = ReserveSpace(target.get(), static_cast<uint64_t>(st.st_size))) {
    (void)ftruncate(target.get(), old.st_size);  // as a save does: back to the old size, or zeros beyond it
    throw SystemError(error, "fallocate", to);
  }
  CopyInto(target.get(), source.get(), static_cast<uint64_t>(st.st_size), -1, to, static_cast<uint64_t>(old.st_size));
  if (const int error = target.Close())
    throw PartlyWritten(error, "close", to, static_cast<uint64_t>(st.st_size), static_cast<uint64_t>(st.st_size),
                        static_cast<uint64_t>(old.st_size));
  RemoveFileDurably(from);
}

void RemoveFileDurably(const std::filesystem::path& file) {
  if (unlink(file.c_str()) != 0) {
    if (errno != ENOENT) throw SystemError(errno, "unlink", file);
  } else {
    ReportPathStep(DiskStep::Kind::Remove, file);
  }
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  UniqueFd dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir) FlushFolder(dir.get(), folder);  // a folder that cannot be opened cannot be flushed either
}

bool CreateFileIfMissing(const std::filesystem::path& to, std::string_view bytes) {
  std::string temp = (to.parent_path() / ".hengchuan-XXXXXX.tmp").string();
  UniqueFd fd(::mkstemps(temp.data(), 4));
  if (!fd) return false;
  bool written = ::fchmod(fd.get(), 0644) == 0;
  for (size_t done = 0; written && done < bytes.size();) {
    const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      written = false;
    else
      done += static_cast<size_t>(n);
  }
  written = written && ::fsync(fd.get()) == 0;
  written = fd.Close() == 0 && written;
  const bool linked = written && (::link(temp.c_str(), to.c_str()) == 0 || errno == EEXIST);
  (void)::unlink(temp.c_str());  // the temporary name goes whatever happened; a failure leaves only it
  struct stat st;
  return linked && ::stat(to.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace hc::platform
