#include "files/input_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "files/file_error.h"
#include "platform/input_file.h"

namespace hc {

namespace {

// Opens the file for reading, with the refusals every reader shares; nullptr
// for a missing file when `missingIsEmpty`.
std::unique_ptr<platform::InputHandle> Open(const std::filesystem::path& file, bool missingIsEmpty, uint64_t& size) {
  int error = 0;
  auto in = std::make_unique<platform::InputHandle>(file, error);
  if (error) {
    if (missingIsEmpty && (error == ENOENT || error == ENOTDIR)) return nullptr;
    throw CannotOpen(file, error);
  }
  platform::InputHandle::Kind kind;
  if (const int e = in->Describe(kind, size)) throw CannotRead(file, e);
  if (kind == platform::InputHandle::Kind::Folder) throw CannotRead(file, EISDIR);
  if (kind != platform::InputHandle::Kind::Regular) throw CannotRead(file, "不是普通文件（设备或管道）");
  return in;
}

std::optional<FileBytes> Read(const std::filesystem::path& file, bool missingIsEmpty) {
  uint64_t size = 0;
  const std::unique_ptr<platform::InputHandle> in = Open(file, missingIsEmpty, size);
  if (!in) return std::nullopt;
  int error = 0;

  // The file as large as it was when opened: one that another program keeps
  // writing to is read up to there, never without end.
  FileBytes bytes(static_cast<size_t>(size));
  size_t used = 0;
  while (used < bytes.size) {
    const int64_t n = in->Read(bytes.data.get() + used, bytes.size - used, error);
    if (n == 0) break;
    if (n < 0) throw CannotRead(file, error);
    used += static_cast<size_t>(n);
  }
  // A file that says it is empty is still read once: a file of the system
  // that cannot be read reports it here.
  char probe[1];
  if (size == 0 && in->Read(probe, sizeof probe, error) < 0) throw CannotRead(file, error);
  bytes.size = used;
  return bytes;
}

}  // namespace

InputFileStream::InputFileStream(const std::filesystem::path& file) : file_(file), in_(Open(file, false, size_)) {}

InputFileStream::~InputFileStream() = default;

size_t InputFileStream::Read(char* to, size_t n) {
  int error = 0;
  char probe[1];
  if (size_ == 0 && in_->Read(probe, sizeof probe, error) < 0) throw CannotRead(file_, error);  // as above
  n = static_cast<size_t>(std::min<uint64_t>(n, size_ - position_));
  if (n == 0) return 0;
  const int64_t got = in_->Read(to, n, error);
  if (got < 0) throw CannotRead(file_, error);
  position_ += static_cast<uint64_t>(got);
  return static_cast<size_t>(got);
}

void InputFileStream::Rewind() {
  if (const int e = in_->Rewind()) throw CannotRead(file_, e);
  position_ = 0;
}

FileBytes ReadInputFile(const std::filesystem::path& file) { return *Read(file, false); }

std::optional<FileBytes> ReadInputFileIfPresent(const std::filesystem::path& file) { return Read(file, true); }

}  // namespace hc
