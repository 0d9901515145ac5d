/*
 * Tells the watcher, when one is set, which file-system step was taken and on what, by device and
 * inode. A path step opens its folder and hands on to the name step. Name steps look the name up
 * at the moment of the call, so a created or renamed name must already stand when they run.
 */
#include "platform/posix/disk_step_report.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/posix/unique_fd.h"

namespace hc::platform {

namespace {

std::string Identity(const struct stat& st) { return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino); }

std::string IdentityOf(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 ? Identity(st) : std::string("?");
}

std::string IdentityAt(int dir, const std::string& name) {
  struct stat st;
  // A symbolic link is identified itself, not its target; empty where the name cannot be looked
  // up.
  return fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? Identity(st) : std::string();
}

}  // namespace

void ReportNameStep(DiskStep::Kind kind, int dir, const std::string& name, const std::string& from) {
  DiskStepWatcher* watcher = DiskStepsWatched();
  if (!watcher) return;
  DiskStep step{kind, IdentityOf(dir), name, from, {}};
  if (kind != DiskStep::Kind::Remove) step.file = IdentityAt(dir, name);
  watcher->Saw(step);
}

void ReportPathStep(DiskStep::Kind kind, const std::filesystem::path& path, const std::filesystem::path& from) {
  if (!DiskStepsWatched()) return;
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const UniqueFd dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Where the folder cannot be opened, the step goes unreported and the caller hears nothing.
  if (dir) ReportNameStep(kind, dir.get(), path.filename().string(), from.filename().string());
}

void ReportFileStep(DiskStep::Kind kind, int fd) {
  if (DiskStepWatcher* watcher = DiskStepsWatched()) watcher->Saw({kind, IdentityOf(fd), {}, {}, IdentityOf(fd)});
}

}  // namespace hc::platform
