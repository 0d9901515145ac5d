#include "platform/folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/disk_step_report.h"
#include "platform/posix/unique_fd.h"
#include "platform/system_error.h"

namespace hc::platform {

namespace {

// Flushes the open folder `dir`; EINVAL where its file system cannot.
int Flush(int dir) {
  if (fsync(dir) != 0) return errno == EINVAL ? 0 : errno;
  ReportFileStep(DiskStep::Kind::SyncFolder, dir);
  return 0;
}

}  // namespace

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
  if (const int error = Flush(made.get())) throw SystemError(error, "fsync", folder);
  if (const int error = Flush(above.get())) throw SystemError(error, "fsync", parent);
}

void FlushFolder(const std::filesystem::path& folder) {
  const UniqueFd dir(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir) throw SystemError(errno, "open", folder);
  if (const int error = Flush(dir.get())) throw SystemError(error, "fsync", folder);
}

std::vector<std::filesystem::path> FileNamesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(it->path().filename());
  return names;
}

}  // namespace hc::platform
