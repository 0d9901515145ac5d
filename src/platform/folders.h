#pragma once
// Folders, and what a save asks of the system about the one it writes to:
// making a folder with its parents, flushing one, the files one holds; a
// lock that keeps two saves of one user from writing one folder at once, the
// room left on its disk, the user's cache folder (where the new content of a
// file written in place waits), and the files a save keeps for itself there
// (its journal), which are trusted only when they are the user's own:
// nothing another user made is acted on.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system_error.h"

namespace hc::platform {

// Makes `folder` and every missing folder above it (as `mkdir -p`), each
// flushed to disk with its name in its parent before the next is made, so
// that a power cut never loses a folder that a save then writes into;
// nothing when it is there. SystemError ("create folder", `folder`) when one
// cannot be made, ENOTDIR when a file stands in the way. `mode` is the last
// folder's (0777 less the umask by default; the user's cache takes 0700).
void CreateFolders(const std::filesystem::path& folder, unsigned mode = 0777);

// Flushes `folder` itself to disk: the names made, renamed or removed in it.
// Where the file system cannot flush a folder (some refuse: FAT on Windows,
// a few FUSE file systems), nothing more can be done and nothing is said.
// SystemError where the folder cannot be opened or the flush fails.
void FlushFolder(const std::filesystem::path& folder);

// The names of the regular files in `folder` (on POSIX, links to regular
// files too), in no order; none when it cannot be listed.
std::vector<std::filesystem::path> FileNamesIn(const std::filesystem::path& folder);

// The lock of one folder, held by at most one save of this user at a time,
// released when the object goes or the process ends (however it ends): a
// file of the user's own in the user's cache (locks/, named after the
// folder's device and inode, on Windows its volume's serial number and its
// file number there), so that no other user, who could open the folder
// itself or make files in it, can make a save wait, and every path to the
// folder finds the same lock. On POSIX systems a flock() on it; on Windows
// it is opened without sharing and deleted when closed.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // True once the lock is this object's; false while another save of this
  // user holds it. Where the folder cannot be locked at all (it cannot be
  // opened, the user has no cache folder, or its file system has no locks)
  // true as well: the save goes on and meets what stands in its way itself.
  bool TryLock();

  struct Handle;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<Handle> handle_;
};

// The bytes an ordinary user may still write on the disk that holds `path`
// (a folder or a file); nullopt where the system does not say.
std::optional<uint64_t> AvailableBytes(const std::filesystem::path& path);

// Whether a file or folder may be trusted by this user's save: it is the
// user's own (the real user: root gets no exception), and no one else may
// change it.
enum class Trust {
  Own,
  Link,           // a symbolic link (or another reparse point), never followed
  NotAFile,       // a folder, a device … where a file (or a folder) was expected
  OtherOwner,     // made by another user
  OpenToOthers,   // the user's own, but the group or others may write it
  ParentNotSafe,  // in a folder that others may change (writable by them, not sticky)
};

// What stands at `path`, looked at without following a link.
struct FileFacts {
  bool exists = false;
  Trust trust = Trust::Own;
  std::string owner;     // the owner's name ("bob"), or "uid 1001" where it has none
  std::string ownerKey;  // the same owner, for comparing ("1001"; a SID on Windows)
  bool regular = false;
};
FileFacts LookAt(const std::filesystem::path& path);

// A file of the save's own (its journal), read through a descriptor opened
// without following a link and judged on that descriptor: its bytes when
// its facts say Own (up to `limit` bytes), nothing otherwise. nullopt where
// nothing stands. SystemError where it cannot be read.
struct OwnFile {
  FileFacts facts;
  std::string bytes;
};
std::optional<OwnFile> ReadOwnFile(const std::filesystem::path& file, size_t limit);

// Makes `file`, which must not exist (a link or anything else standing there
// is never followed nor replaced: EEXIST), readable and writable by the user
// alone (on Windows a DACL of one grant, to the user, that takes nothing of
// the folder's), holding `bytes`, flushed to disk with its name in its
// folder. SystemError.
void CreateOwnFile(const std::filesystem::path& file, std::string_view bytes);

// Whether other users may add or replace names in `folder`: it is sticky,
// writable by the group or others, or another user's; on Windows its owner
// is another user, or its DACL lets anyone but the user, SYSTEM and the
// Administrators add or remove names in it or change its permissions
// (win32/file_security.h), or its file system keeps no permissions (FAT,
// exFAT: anyone who uses the machine may write it). A save then uses names
// of its user's own there (UserTag()).
bool SharedFolder(const std::filesystem::path& folder);

// This user, as a short tag for names of the user's own in shared folders
// (the user id on POSIX systems; on Windows the last number of the user's
// SID, the relative id).
std::string UserTag();

// The program's folder in the user's cache, the first of these the user may
// write and that is the user's own (made here where missing, mode 0700, its
// name flushed in its parent): $XDG_CACHE_HOME/hengchuan, ~/.cache/hengchuan
// (the home folder from $HOME, then from the user database), else
// /tmp/hengchuan-UID for a user without a home; on Windows
// %LOCALAPPDATA%\hengchuan\cache, else hengchuan in the user's temporary
// folder. One that another user made, that others may change, that lies in
// a folder others may change, or that is a link is never used: `refused`
// names the first such one and why, for the message when none is left.
struct UserCache {
  std::filesystem::path folder;  // empty where there is none
  std::filesystem::path refused;
  FileFacts refusedFacts;
};
UserCache UserCacheFolder();

}  // namespace hc::platform
