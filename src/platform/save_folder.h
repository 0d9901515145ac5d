#pragma once
// What a save asks of the system about the folder it writes to, besides the
// files themselves: a lock that keeps two saves from writing one folder at
// once, the room left on its disk, and the user's cache folder, where the
// new content of a file written in place waits.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace hc::platform {

// The lock of one folder, held by at most one save at a time on this
// machine, released when the object goes or the process ends (however it
// ends). On POSIX systems a flock() on the folder itself, so that nothing is
// added to it; on Windows a hidden file .hengchuan.lock in it, opened
// without sharing and deleted when closed.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // True once the lock is this object's; false while another save holds it.
  // Where the folder cannot be locked at all (it cannot be opened, or its
  // file system has no locks) true as well: the save goes on and meets what
  // stands in its way itself.
  bool TryLock();

  struct Handle;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<Handle> handle_;
};

// The bytes an ordinary user may still write on the disk that holds `path`
// (a folder or a file); nullopt where the system does not say.
std::optional<uint64_t> AvailableBytes(const std::filesystem::path& path);

// The program's folder in the user's cache, the first of these the user may
// write: $XDG_CACHE_HOME/hengchuan, ~/.cache/hengchuan (the home folder from
// $HOME, then from the user database), else a folder of the user's own in
// the system's temporary folder (/tmp/hengchuan-UID, mode 0700). On Windows
// %LOCALAPPDATA%\hengchuan\cache, else the user's temporary folder. Empty
// where there is none.
std::filesystem::path UserCacheFolder();

}  // namespace hc::platform
