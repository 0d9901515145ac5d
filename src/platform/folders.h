#pragma once
// Folders: making one with its parents, flushing one, and the files one holds.
#include <filesystem>
#include <vector>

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

}  // namespace hc::platform
