#include "files/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/unique_fd.h"
#include "files/file_error.h"

namespace hc {

namespace {

// Opens the file for reading, with the refusals every reader shares; nullopt
// for a missing file when `missingIsEmpty`.
std::optional<UniqueFd> Open(const std::filesystem::path& file, bool missingIsEmpty, struct stat& st) {
  // O_NONBLOCK: opening a FIFO with no writer would wait for one.
  UniqueFd fd(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd) {
    if (missingIsEmpty && (errno == ENOENT || errno == ENOTDIR)) return std::nullopt;
    throw CannotOpen(file, errno);
  }
  if (fstat(fd.get(), &st) != 0) throw CannotRead(file, errno);
  if (S_ISDIR(st.st_mode)) throw CannotRead(file, EISDIR);
  if (!S_ISREG(st.st_mode)) throw CannotRead(file, "不是普通文件（设备或管道）");
  return fd;
}

std::optional<FileBytes> Read(const std::filesystem::path& file, bool missingIsEmpty) {
  struct stat st;
  std::optional<UniqueFd> opened = Open(file, missingIsEmpty, st);
  if (!opened) return std::nullopt;
  const UniqueFd& fd = *opened;

  // Sized once from the file: a copy of a large file while it grows would
  // hold it twice. A file that grew since fstat takes the slow path.
  FileBytes bytes(static_cast<size_t>(st.st_size));
  size_t used = 0;
  char probe[65536];
  for (;;) {
    const bool full = used == bytes.size;
    const ssize_t n = full ? read(fd.get(), probe, sizeof probe) : read(fd.get(), bytes.data.get() + used, bytes.size - used);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw CannotRead(file, errno);
    }
    if (full) {
      FileBytes larger(used + static_cast<size_t>(n) + used / 2);
      std::memcpy(larger.data.get(), bytes.data.get(), used);
      std::memcpy(larger.data.get() + used, probe, static_cast<size_t>(n));
      bytes = std::move(larger);
    }
    used += static_cast<size_t>(n);
  }
  bytes.size = used;
  return bytes;
}

}  // namespace

InputFileStream::InputFileStream(const std::filesystem::path& file) : file_(file) {
  struct stat st;
  fd_ = std::move(*Open(file, false, st));
  size_ = static_cast<uint64_t>(st.st_size);
}

size_t InputFileStream::Read(char* to, size_t n) {
  for (;;) {
    const ssize_t got = read(fd_.get(), to, n);
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) throw CannotRead(file_, errno);
  }
}

void InputFileStream::Rewind() {
  if (lseek(fd_.get(), 0, SEEK_SET) != 0) throw CannotRead(file_, errno);
}

FileBytes ReadInputFile(const std::filesystem::path& file) { return *Read(file, false); }

std::optional<FileBytes> ReadInputFileIfPresent(const std::filesystem::path& file) { return Read(file, true); }

}  // namespace hc
