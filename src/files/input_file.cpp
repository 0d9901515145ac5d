#include "files/input_file.h"

#include <cerrno>
#include <cstring>

#include "files/file_error.h"
#include "platform/input_file.h"

namespace hc {

namespace {

std::optional<FileBytes> Read(const std::filesystem::path& file, bool missingIsEmpty) {
  int error = 0;
  platform::InputHandle in(file, error);
  if (error) {
    if (missingIsEmpty && (error == ENOENT || error == ENOTDIR)) return std::nullopt;
    throw CannotOpen(file, error);
  }
  platform::InputHandle::Kind kind;
  uint64_t size = 0;
  if (const int e = in.Describe(kind, size)) throw CannotRead(file, e);
  if (kind == platform::InputHandle::Kind::Folder) throw CannotRead(file, EISDIR);
  if (kind != platform::InputHandle::Kind::Regular) throw CannotRead(file, "不是普通文件（设备或管道）");

  // Sized once from the file: a copy of a large file while it grows would
  // hold it twice. A file that grew since it was looked at takes the slow path.
  FileBytes bytes(static_cast<size_t>(size));
  size_t used = 0;
  char probe[65536];
  for (;;) {
    const bool full = used == bytes.size;
    const int64_t n = full ? in.Read(probe, sizeof probe, error) : in.Read(bytes.data.get() + used, bytes.size - used, error);
    if (n == 0) break;
    if (n < 0) throw CannotRead(file, error);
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

FileBytes ReadInputFile(const std::filesystem::path& file) { return *Read(file, false); }

std::optional<FileBytes> ReadInputFileIfPresent(const std::filesystem::path& file) { return Read(file, true); }

}  // namespace hc
