#pragma once
// Folders: making one with its parents, and the files one holds.
#include <filesystem>
#include <vector>

namespace hc::platform {

// Makes `folder` and every missing folder above it (as `mkdir -p`); nothing
// when it is there. SystemError ("create folder", `folder`) when one cannot
// be made, ENOTDIR when a file stands in the way.
void CreateFolders(const std::filesystem::path& folder);

// The names of the regular files in `folder` (on POSIX, links to regular
// files too), in no order; none when it cannot be listed.
std::vector<std::filesystem::path> FileNamesIn(const std::filesystem::path& folder);

}  // namespace hc::platform
