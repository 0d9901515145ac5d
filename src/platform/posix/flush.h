#pragma once
// Flushing an open file or folder to disk, each flush reported as its disk
// step (posix/disk_step_report.h). Defined in posix/folders.cpp.
#include <filesystem>

namespace hc::platform {

// Flushes the open file `fd` (after its bytes or its link count changed:
// without it a file system with no metadata journal may keep a name and lose
// the file behind it). 0, or the errno value of a failed fsync.
int SyncFile(int fd);

// Flushes the open folder `dir` (`folder`) after a name in it changed; some
// file systems cannot (EINVAL), and the change stands either way.
// SystemError ("fsync", `folder`) where the flush fails.
void FlushFolder(int dir, const std::filesystem::path& folder);

}  // namespace hc::platform
