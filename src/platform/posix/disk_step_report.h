#pragma once
// Reporting the steps of platform/disk_steps.h from the POSIX calls that
// take them. Each function costs one atomic load when no watcher is set; the
// identities (device and inode) are looked up only for a watcher.
#include <filesystem>
#include <string>

#include "platform/disk_steps.h"

namespace hc::platform {

// A step on the name `name` in the open folder `dir` (Rename: from `from`).
void ReportNameStep(DiskStep::Kind kind, int dir, const std::string& name, const std::string& from = {});
// The same, the folder and names given as paths (`from` in the same folder as `path`, or empty).
void ReportPathStep(DiskStep::Kind kind, const std::filesystem::path& path, const std::filesystem::path& from = {});
// A step on the open file or folder `fd` (SyncFile, SyncFolder, WriteInPlace).
void ReportFileStep(DiskStep::Kind kind, int fd);

}  // namespace hc::platform
