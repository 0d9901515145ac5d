#include "platform/save_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/posix/unique_fd.h"

namespace hc::platform {

struct FolderLock::Handle {
  UniqueFd fd;
};

FolderLock::FolderLock(const std::filesystem::path& folder) : folder_(folder), handle_(std::make_unique<Handle>()) {}

FolderLock::~FolderLock() = default;  // closing the folder lets the lock go

bool FolderLock::TryLock() {
  if (!handle_->fd) {
    handle_->fd = UniqueFd(open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!handle_->fd) return true;  // the save itself says why it cannot open the folder
  }
  for (;;) {
    if (flock(handle_->fd.get(), LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    // EWOULDBLOCK: another holds it. Anything else (ENOLCK, EOPNOTSUPP on
    // some network file systems): there is no lock to take here.
    return errno != EWOULDBLOCK;
  }
}

std::optional<uint64_t> AvailableBytes(const std::filesystem::path& path) {
  struct statvfs st;
  if (statvfs(path.c_str(), &st) != 0) return std::nullopt;
  return static_cast<uint64_t>(st.f_bavail) * static_cast<uint64_t>(st.f_frsize);
}

namespace {

// Whether the user may make `path` (or write in it): the nearest part of it
// that stands is a folder the user may write.
bool MayWrite(std::filesystem::path path) {
  struct stat st;
  while (lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT || !path.has_relative_path()) return false;
    path = path.parent_path();
  }
  return S_ISDIR(st.st_mode) && access(path.c_str(), W_OK | X_OK) == 0;
}

// /tmp/hengchuan-UID, the user's own (mode 0700), for a user without a home
// (a service account, a test run as nobody): made here where missing, and
// refused where another user made it first.
std::filesystem::path PrivateTemporaryFolder() {
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) temp = "/tmp";
  const std::filesystem::path folder = temp / ("hengchuan-" + std::to_string(getuid()));
  // EEXIST is looked into below; any other failure leaves nothing to look at.
  (void)mkdir(folder.c_str(), 0700);
  struct stat st;
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0)
    return {};
  return folder;
}

}  // namespace

std::filesystem::path UserCacheFolder() {
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/')
    if (const std::filesystem::path folder = std::filesystem::path(cache) / "hengchuan"; MayWrite(folder))
      return folder;
  if (const char* home = std::getenv("HOME"); home && home[0] == '/')
    if (const std::filesystem::path folder = std::filesystem::path(home) / ".cache" / "hengchuan"; MayWrite(folder))
      return folder;
  // getpwuid is enough here: the program asks once per save, on one thread at a time.
  if (const struct passwd* user = getpwuid(getuid()); user && user->pw_dir && user->pw_dir[0] == '/')
    if (const std::filesystem::path folder = std::filesystem::path(user->pw_dir) / ".cache" / "hengchuan";
        MayWrite(folder))
      return folder;
  return PrivateTemporaryFolder();
}

}  // namespace hc::platform
