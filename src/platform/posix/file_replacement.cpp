#include "platform/file_replacement.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/posix/unique_fd.h"

namespace hc::platform {

namespace {

// The named temporary file of the replacement under way, for signal handlers.
std::atomic<int> g_pendingDir{-1};
char g_pendingName[32];

void SetPending(int dir, const std::string& name) {
  g_pendingDir.store(-1);
  std::memcpy(g_pendingName, name.c_str(), name.size() + 1);
  g_pendingDir.store(dir);
}

void ClearPending() { g_pendingDir.store(-1); }

// ".hc" and eight random letters or digits: short, so that it fits beside a
// target whose own name is near the file system's limit.
std::string TemporaryName() {
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[8];
  if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    static std::atomic<unsigned> counter{0};
    const unsigned seed = static_cast<unsigned>(getpid()) * 2654435761u + counter++;
    for (size_t i = 0; i < sizeof random; ++i) random[i] = static_cast<unsigned char>(seed >> (i * 4));
  }
  std::string name = ".hc";
  for (unsigned char r : random) name += kAlphabet[r % 36];
  return name;
}

// Follows symbolic links (chains too) to the path they name, whether or not
// something stands there. A path that cannot be looked at is returned as it
// is, for the open that follows to report.
std::filesystem::path ResolveLinks(std::filesystem::path path, int& error) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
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

}  // namespace

struct ReplacementFile::State {
  using Mode = ReplacementFile::Mode;

  State(const std::filesystem::path& target, bool namedTemporary);
  ~State();
  void Write(std::string_view bytes);
  void Commit();

  void CreateBeside(bool namedTemporary);
  bool TryUnnamed();
  bool TryNamed(int& error);
  void CarryOverOwnerAndMode();
  void LinkIntoPlace();
  [[noreturn]] void Fail(int error) const { throw SystemError{error}; }

  std::filesystem::path resolved_;  // after symbolic links
  Mode mode_ = Mode::Replace;
  bool existed_ = false;
  struct stat old_ {};
  UniqueFd dir_;
  UniqueFd fd_;
  std::string tempName_;  // in dir_, while a named temporary file stands
  uint64_t written_ = 0;
  bool committed_ = false;
};

ReplacementFile::State::State(const std::filesystem::path& target, bool namedTemporary) {
  struct stat st;
  if (stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    // A device, a FIFO, a socket: what a plain overwrite would open, by the
    // name given, since /dev/stdout may lead to a pipe that has no path.
    mode_ = Mode::Direct;
    fd_ = UniqueFd(open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (!fd_) Fail(errno);
    return;
  }
  int error = 0;
  resolved_ = ResolveLinks(target, error);
  if (error) Fail(error);
  if (stat(resolved_.c_str(), &old_) == 0) {
    existed_ = true;
  } else if (errno != ENOENT) {
    Fail(errno);
  }
  if (existed_ && !S_ISREG(old_.st_mode)) Fail(EISDIR);  // a folder (anything else was opened above)
  if (resolved_.filename().empty()) Fail(EISDIR);
  const std::filesystem::path dir = resolved_.has_parent_path() ? resolved_.parent_path() : ".";
  dir_ = UniqueFd(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir_) Fail(errno);
  CreateBeside(namedTemporary);
}

ReplacementFile::State::~State() {
  if (!committed_ && !tempName_.empty()) {
    unlinkat(dir_.get(), tempName_.c_str(), 0);  // nothing more to do if it fails
    ClearPending();
  }
}

void ReplacementFile::State::CreateBeside(bool namedTemporary) {
  if (!namedTemporary && TryUnnamed()) return;
  int error = 0;
  if (TryNamed(error)) return;
  if ((error == EACCES || error == EPERM) && existed_) {
    fd_ = UniqueFd(open(resolved_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (fd_) {
      mode_ = Mode::InPlace;
      return;
    }
  }
  Fail(error);
}

// A new file starts with what a plain create gives (0666 less the umask);
// the replacement of an existing one stays private until it takes the old
// file's owner and mode.
bool ReplacementFile::State::TryUnnamed() {
  fd_ = UniqueFd(openat(dir_.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, existed_ ? 0600 : 0666));
  return static_cast<bool>(fd_);
}

bool ReplacementFile::State::TryNamed(int& error) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = TemporaryName();
    SetPending(dir_.get(), name);
    fd_ = UniqueFd(openat(dir_.get(), name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, existed_ ? 0600 : 0666));
    if (fd_) {
      tempName_ = name;
      return true;
    }
    error = errno;
    ClearPending();
    if (error != EEXIST) return false;
  }
  return false;
}

void ReplacementFile::State::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_.get(), bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    bytes.remove_prefix(static_cast<size_t>(n));
    written_ += static_cast<uint64_t>(n);
  }
}

void ReplacementFile::State::Commit() {
  switch (mode_) {
    case Mode::Direct:
      break;
    case Mode::InPlace:
      if (ftruncate(fd_.get(), static_cast<off_t>(written_)) != 0) Fail(errno);
      if (fsync(fd_.get()) != 0) Fail(errno);
      break;
    case Mode::Replace:
      CarryOverOwnerAndMode();
      if (fsync(fd_.get()) != 0) Fail(errno);
      LinkIntoPlace();
      // Some file systems cannot flush a folder; the rename stands either way.
      if (fsync(dir_.get()) != 0 && errno != EINVAL) Fail(errno);
      break;
  }
  if (const int error = fd_.Close()) Fail(error);
  committed_ = true;
}

void ReplacementFile::State::CarryOverOwnerAndMode() {
  if (!existed_) return;
  // The owner first: a change of owner clears the set-id bits.
  if (fchown(fd_.get(), old_.st_uid, old_.st_gid) != 0) {
    if (errno != EPERM) Fail(errno);
    if (fchown(fd_.get(), static_cast<uid_t>(-1), old_.st_gid) != 0 && errno != EPERM) Fail(errno);
  }
  if (fchmod(fd_.get(), old_.st_mode & 07777) != 0) Fail(errno);
}

void ReplacementFile::State::LinkIntoPlace() {
  const std::string name = resolved_.filename().string();
  if (tempName_.empty()) {
    // The unnamed file gets a name: the target's own when nothing stands
    // there, else a temporary one that is then renamed over the target.
    const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
    auto link = [&](const std::string& as) {
      if (linkat(AT_FDCWD, self.c_str(), dir_.get(), as.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
      if (errno != ENOENT) return errno;  // ENOENT: no /proc
      return linkat(fd_.get(), "", dir_.get(), as.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
    };
    if (!existed_) {
      const int error = link(name);
      if (error == 0) return;
      if (error != EEXIST) Fail(error);
    }
    for (int attempt = 0;; ++attempt) {
      const std::string temp = TemporaryName();
      SetPending(dir_.get(), temp);
      const int error = link(temp);
      if (error == 0) {
        tempName_ = temp;
        break;
      }
      ClearPending();
      if (error != EEXIST || attempt == 100) Fail(error);
    }
  }
  if (renameat(dir_.get(), tempName_.c_str(), dir_.get(), name.c_str()) != 0) Fail(errno);
  ClearPending();
  tempName_.clear();
}

ReplacementFile::ReplacementFile(const std::filesystem::path& target, bool namedTemporary)
    : state_(std::make_unique<State>(target, namedTemporary)) {}
ReplacementFile::~ReplacementFile() = default;
void ReplacementFile::Write(std::string_view bytes) { state_->Write(bytes); }
void ReplacementFile::Commit() { state_->Commit(); }
ReplacementFile::Mode ReplacementFile::mode() const { return state_->mode_; }

void RemovePendingTemporaryFile() noexcept {
  const int dir = g_pendingDir.load();
  if (dir >= 0) unlinkat(dir, g_pendingName, 0);
}

bool CreateFileIfMissing(const std::filesystem::path& to, std::string_view bytes) {
  std::string temp = (to.parent_path() / ("." + to.filename().string() + ".XXXXXX")).string();
  UniqueFd fd(::mkstemp(temp.data()));
  if (!fd) return false;
  bool written = ::fchmod(fd.get(), 0644) == 0;
  for (size_t done = 0; written && done < bytes.size();) {
    const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) written = false;
    else done += static_cast<size_t>(n);
  }
  written = written && ::fsync(fd.get()) == 0;
  written = fd.Close() == 0 && written;
  const bool linked = written && (::link(temp.c_str(), to.c_str()) == 0 || errno == EEXIST);
  ::unlink(temp.c_str());  // the temporary name goes whatever happened
  struct stat st;
  return linked && ::stat(to.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace hc::platform
