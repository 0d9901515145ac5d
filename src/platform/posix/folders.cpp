#include "platform/folders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/posix/disk_step_report.h"
#include "platform/posix/flush.h"
#include "platform/posix/unique_fd.h"
#include "platform/posix/write_all.h"
#include "platform/system_error.h"

namespace hc::platform {

int SyncFile(int fd) {
  if (fsync(fd) != 0) return errno;
  ReportFileStep(DiskStep::Kind::SyncFile, fd);
  return 0;
}

void FlushFolder(int dir, const std::filesystem::path& folder) {
  if (fsync(dir) == 0)
    ReportFileStep(DiskStep::Kind::SyncFolder, dir);
  else if (errno != EINVAL)
    throw SystemError(errno, "fsync", folder);
}

void CreateFolders(const std::filesystem::path& folder, unsigned mode) {
  // Up from the folder to the first one that stands; then down, making each
  // and flushing it and its parent, so that its name is on the disk before
  // anything is put in it.
  struct stat st;
  if (stat(folder.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) throw SystemError(ENOTDIR, "create folder", folder);
    return;
  }
  const std::filesystem::path parent = folder.has_relative_path() && folder.has_parent_path()
                                           ? folder.lexically_normal().parent_path()
                                           : std::filesystem::path();
  if (folder.filename().empty() || folder.filename() == "." || folder.filename() == "..") {
    if (!parent.empty() && parent != folder) CreateFolders(parent, mode);
    return;
  }
  if (!parent.empty()) CreateFolders(parent, 0777);
  if (mkdir(folder.c_str(), mode) != 0) {
    if (errno == EEXIST && stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return;  // made by another meanwhile
    throw SystemError(errno, "create folder", folder);
  }
  const UniqueFd made(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const UniqueFd above(open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!made || !above) throw SystemError(errno, "create folder", folder);
  ReportNameStep(DiskStep::Kind::MakeFolder, above.get(), folder.filename().string());
  FlushFolder(made.get(), folder);
  FlushFolder(above.get(), parent);
}

void FlushFolder(const std::filesystem::path& folder) {
  const UniqueFd dir(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir) throw SystemError(errno, "open", folder);
  FlushFolder(dir.get(), folder);
}

std::vector<std::filesystem::path> FileNamesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> names;
  std::error_code ec;
  // The increment resets ec, so an entry whose type cannot be read is merely skipped.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(it->path().filename());
  return names;
}

namespace {

std::string OwnerName(uid_t uid) {
  // getpwuid is enough here: a save asks on one thread at a time, and only
  // to word a refusal.
  if (const struct passwd* user = getpwuid(uid); user && user->pw_name && user->pw_name[0]) return user->pw_name;
  return "uid " + std::to_string(uid);
}

// Whether the file system of `fs` (the device `dev`) keeps no owners of its
// own: FAT, exFAT and NTFS, in the kernel or through FUSE on a block device
// (exfat-fuse, ntfs-3g), show every file with the owner and mode of the
// mount's options, and anyone who may write a folder there may change every
// file in it. (FUSE on the network, such as sshfs, shows the server's owners.)
bool KeepsNoOwners(const struct statfs& fs, dev_t dev) {
  constexpr unsigned long kMsdos = 0x4d44, kExfat = 0x2011BAB0, kNtfs = 0x5346544e, kNtfs3 = 0x7366746e,
                          kFuse = 0x65735546;
  const auto type = static_cast<unsigned long>(fs.f_type);
  if (type == kMsdos || type == kExfat || type == kNtfs || type == kNtfs3) return true;
  if (type != kFuse) return false;
  // "36 35 98:0 /mnt1 /mnt/parent rw,noatime master:1 - fuseblk /dev/loop0 rw"
  std::ifstream mounts("/proc/self/mountinfo");
  const std::string device = std::to_string(major(dev)) + ":" + std::to_string(minor(dev));
  for (std::string line; std::getline(mounts, line);) {
    const size_t a = line.find(' '), b = line.find(' ', a + 1), c = line.find(' ', b + 1);
    const size_t dash = line.find(" - ");
    if (c == std::string::npos || dash == std::string::npos || line.compare(b + 1, c - b - 1, device) != 0) continue;
    return line.compare(dash + 3, 8, "fuseblk ") == 0;
  }
  return false;
}

// The facts of what `st` describes, for this user: `folder` true where a
// folder is expected. `ownerless`: whether its file system keeps owners,
// asked only where the owner or mode would refuse it.
template <typename Ownerless>
FileFacts FactsOf(const struct stat& st, bool folder, Ownerless&& ownerless) {
  FileFacts facts;
  facts.exists = true;
  facts.regular = S_ISREG(st.st_mode);
  facts.owner = OwnerName(st.st_uid);
  facts.ownerKey = std::to_string(st.st_uid);
  if (S_ISLNK(st.st_mode))
    facts.trust = Trust::Link;
  else if (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))
    facts.trust = Trust::NotAFile;
  else if (st.st_uid != getuid())
    facts.trust = Trust::OtherOwner;
  else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 || (!folder && st.st_nlink != 1))
    facts.trust = Trust::OpenToOthers;  // a second name may be in a folder others write
  // Where no one owns anything, a file is as much this user's as the folder it is in.
  if ((facts.trust == Trust::OtherOwner || facts.trust == Trust::OpenToOthers) && ownerless()) facts.trust = Trust::Own;
  return facts;
}

FileFacts FactsOf(const struct stat& st, bool folder) {
  return FactsOf(st, folder, [] { return false; });
}

FileFacts FactsAt(const std::filesystem::path& path, const struct stat& st, bool folder) {
  return FactsOf(st, folder, [&] {
    struct statfs fs;
    return statfs(path.c_str(), &fs) == 0 && KeepsNoOwners(fs, st.st_dev);
  });
}

// Whether others may swap what stands in `folder`: it is writable by the
// group or others and not sticky, or belongs to another user who is not root.
bool OthersMayReplaceIn(const std::filesystem::path& folder) {
  struct stat st;
  if (stat(folder.empty() ? "." : folder.c_str(), &st) != 0) return true;
  if (st.st_uid != getuid() && st.st_uid != 0) return true;
  return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0;
}

// The cache folder `folder` (made here, 0700, where missing), when it is
// the user's own and lies in a folder no one else may change it in; else
// empty, with what was found in `facts`.
std::filesystem::path OwnFolder(const std::filesystem::path& folder, FileFacts& facts) {
  facts = {};
  try {
    CreateFolders(folder, 0700);
  } catch (const SystemError&) {
    return {};  // not the user's to make: the next place is tried
  }
  const UniqueFd dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st;
  if (!dir) {
    if (lstat(folder.c_str(), &st) == 0) facts = FactsOf(st, true);
    return {};
  }
  if (fstat(dir.get(), &st) != 0) return {};
  facts = FactsOf(st, true);
  if (facts.trust == Trust::Own && OthersMayReplaceIn(folder.parent_path())) facts.trust = Trust::ParentNotSafe;
  if (facts.trust != Trust::Own) return {};
  if (access(folder.c_str(), W_OK | X_OK) != 0) return {};
  return folder;
}

}  // namespace

struct FolderLock::Handle {
  UniqueFd fd;
  std::filesystem::path file;
};

FolderLock::FolderLock(const std::filesystem::path& folder) : folder_(folder), handle_(std::make_unique<Handle>()) {}

FolderLock::~FolderLock() {
  // The lock file goes while it is held, so that no save waits on a file
  // that is no longer there (TryLock looks again after taking it); closing
  // lets the lock go.
  if (handle_->fd) (void)unlink(handle_->file.c_str());  // one left behind is only an empty file in the cache
}

bool FolderLock::TryLock() {
  if (handle_->fd) return true;
  struct stat folder;
  if (stat(folder_.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
    return true;  // the save itself says why it cannot write there
  const std::filesystem::path cache = UserCacheFolder().folder;
  if (cache.empty()) return true;  // nowhere of the user's own to keep a lock
  const std::filesystem::path locks = cache / "locks";
  try {
    CreateFolders(locks, 0700);
  } catch (const SystemError&) {
    return true;  // as above
  }
  char name[48];
  std::snprintf(name, sizeof name, "%llx-%llx.lock", static_cast<unsigned long long>(folder.st_dev),
                static_cast<unsigned long long>(folder.st_ino));
  const std::filesystem::path file = locks / name;
  for (;;) {
    UniqueFd fd(open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    struct stat held, now;
    if (!fd || fstat(fd.get(), &held) != 0 || held.st_uid != getuid()) return true;
    int locked;
    while ((locked = flock(fd.get(), LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    // EWOULDBLOCK: another save of this user holds it. Anything else
    // (ENOLCK, EOPNOTSUPP): there is no lock to take here.
    if (locked != 0) return errno != EWOULDBLOCK;
    // The holder before removed the file as it let go: lock the new one.
    if (stat(file.c_str(), &now) != 0 || now.st_ino != held.st_ino || now.st_dev != held.st_dev) continue;
    handle_->fd = std::move(fd);
    handle_->file = file;
    return true;
  }
}

std::optional<uint64_t> AvailableBytes(const std::filesystem::path& path) {
  struct statvfs st;
  if (statvfs(path.c_str(), &st) != 0) return std::nullopt;
  return static_cast<uint64_t>(st.f_bavail) * static_cast<uint64_t>(st.f_frsize);
}

FileFacts LookAt(const std::filesystem::path& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return {};
  return FactsAt(path, st, S_ISDIR(st.st_mode));
}

std::optional<OwnFile> ReadOwnFile(const std::filesystem::path& file, size_t limit) {
  const UniqueFd fd(open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st;
  if (!fd) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    // A link (ELOOP), or what this user may not even read: judged by its name.
    if (lstat(file.c_str(), &st) == 0) return OwnFile{FactsAt(file, st, false), {}};
    throw SystemError(errno, "open", file);
  }
  if (fstat(fd.get(), &st) != 0) throw SystemError(errno, "fstat", file);
  OwnFile own{FactsOf(st, false,
                      [&] {
                        struct statfs fs;
                        return fstatfs(fd.get(), &fs) == 0 && KeepsNoOwners(fs, st.st_dev);
                      }),
              {}};
  if (own.facts.trust != Trust::Own) return own;
  own.bytes.resize(std::min<uint64_t>(static_cast<uint64_t>(st.st_size), limit));
  size_t done = 0;
  while (done < own.bytes.size()) {
    const ssize_t n = read(fd.get(), own.bytes.data() + done, own.bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw SystemError(errno, "read", file);
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  own.bytes.resize(done);
  return own;
}

void CreateOwnFile(const std::filesystem::path& file, std::string_view bytes) {
  // O_EXCL: never a file that stands, nor through a link that stands.
  UniqueFd fd(open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
  if (!fd) throw SystemError(errno, "create", file);
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  ReportPathStep(DiskStep::Kind::Create, file);
  const auto fail = [&](int error, const char* operation) {
    (void)unlink(file.c_str());  // it names nothing yet: a failed one goes
    throw SystemError(error, operation, file);
  };
  // Made 0600 whatever the umask lets through, and no group access an ACL's default could give.
  if (fchmod(fd.get(), 0600) != 0 && errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP) fail(errno, "fchmod");
  if (const int error = WriteAll(fd.get(), bytes)) fail(error, "write");
  if (const int error = SyncFile(fd.get())) fail(error, "fsync");
  if (const int error = fd.Close()) fail(error, "close");
  FlushFolder(folder);
}

bool SharedFolder(const std::filesystem::path& folder) {
  struct stat st;
  if (stat(folder.empty() ? "." : folder.c_str(), &st) != 0) return false;
  return st.st_uid != getuid() || (st.st_mode & (S_ISVTX | S_IWGRP | S_IWOTH)) != 0;
}

std::string UserTag() { return std::to_string(getuid()); }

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
  if (const char* base = std::getenv("XDG_CACHE_HOME"); base && base[0] == '/')
    if (tryFolder(std::filesystem::path(base) / "hengchuan")) return cache;
  if (const char* home = std::getenv("HOME"); home && home[0] == '/')
    if (tryFolder(std::filesystem::path(home) / ".cache" / "hengchuan")) return cache;
  // getpwuid is enough here: the program asks on one thread at a time.
  if (const struct passwd* user = getpwuid(getuid()); user && user->pw_dir && user->pw_dir[0] == '/')
    if (tryFolder(std::filesystem::path(user->pw_dir) / ".cache" / "hengchuan")) return cache;
  // A user without a home (a service account, a test run as nobody): a
  // folder of the user's own in the system's temporary folder.
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) temp = "/tmp";
  const std::filesystem::path fallback = temp / ("hengchuan-" + std::to_string(getuid()));
  if (!tryFolder(fallback) && cache.refused.empty()) {
    cache.refused = fallback;
    cache.refusedFacts = LookAt(fallback);
  }
  return cache;
}

}  // namespace hc::platform
