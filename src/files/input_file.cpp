#include "files/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/unique_fd.h"
#include "files/file_error.h"

namespace hc {

namespace {

std::optional<std::string> Read(const std::filesystem::path& file, bool missingIsEmpty) {
  // O_NONBLOCK: opening a FIFO with no writer would wait for one.
  UniqueFd fd(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd) {
    if (missingIsEmpty && (errno == ENOENT || errno == ENOTDIR)) return std::nullopt;
    throw CannotOpen(file, errno);
  }
  struct stat st;
  if (fstat(fd.get(), &st) != 0) throw CannotRead(file, errno);
  if (S_ISDIR(st.st_mode)) throw CannotRead(file, EISDIR);
  if (!S_ISREG(st.st_mode)) throw CannotRead(file, "不是普通文件（设备或管道）");

  // Sized once from the file: a copy of a large file while it grows would
  // hold it twice. A file that grew since fstat takes the slow path.
  std::string bytes(static_cast<size_t>(st.st_size), '\0');
  size_t used = 0;
  char probe[65536];
  for (;;) {
    const bool full = used == bytes.size();
    const ssize_t n = full ? read(fd.get(), probe, sizeof probe) : read(fd.get(), bytes.data() + used, bytes.size() - used);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw CannotRead(file, errno);
    }
    if (full) bytes.append(probe, static_cast<size_t>(n));
    used += static_cast<size_t>(n);
  }
  bytes.resize(used);
  return bytes;
}

}  // namespace

std::string ReadInputFile(const std::filesystem::path& file) { return *Read(file, false); }

std::optional<std::string> ReadInputFileIfPresent(const std::filesystem::path& file) { return Read(file, true); }

}  // namespace hc
