#include "files/input_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "files/file_error.h"
#include "platform/input_file.h"

namespace hc {

namespace {

// Reads from the open file, with a failure worded for the user.
size_t ReadFrom(platform::InputHandle& in, const std::filesystem::path& file, char* to, size_t n) {
  try {
    return in.Read(to, n);
  } catch (const platform::SystemError& e) {
    throw CannotRead(file, e.code().value());
  }
}

// Opens the file for reading, with the refusals every reader shares; nullptr
// for a missing file when `missingIsEmpty`.
std::unique_ptr<platform::InputHandle> Open(const std::filesystem::path& file, bool missingIsEmpty, uint64_t& size) {
  std::unique_ptr<platform::InputHandle> in;
  try {
    in = std::make_unique<platform::InputHandle>(file);
  } catch (const platform::SystemError& e) {
    const int error = e.code().value();
    if (missingIsEmpty && (error == ENOENT || error == ENOTDIR)) return nullptr;
    throw CannotOpen(file, error);
  }
  platform::InputHandle::Kind kind;
  try {
    const platform::InputHandle::Description what = in->Describe();
    kind = what.kind;
    size = what.size;
  } catch (const platform::SystemError& e) {
    throw CannotRead(file, e.code().value());
  }
  if (kind == platform::InputHandle::Kind::Folder) throw CannotRead(file, EISDIR);
  if (kind != platform::InputHandle::Kind::Regular) throw CannotRead(file, "不是普通文件（设备或管道）");
  return in;
}

constexpr size_t kProgressPiece = size_t{8} << 20;

std::optional<FileBytes> Read(const std::filesystem::path& file, bool missingIsEmpty,
                              const ReadProgress& progress = {}) {
  uint64_t size = 0;
  const std::unique_ptr<platform::InputHandle> in = Open(file, missingIsEmpty, size);
  if (!in) return std::nullopt;

  // The file as large as it was when opened: one that another program keeps
  // writing to is read up to there, never without end.
  FileBytes bytes(static_cast<size_t>(size));
  size_t used = 0;
  while (used < bytes.size) {
    const size_t want = progress ? std::min(bytes.size - used, kProgressPiece) : bytes.size - used;
    const size_t n = ReadFrom(*in, file, bytes.data.get() + used, want);
    if (n == 0) break;
    used += static_cast<size_t>(n);
    if (progress && !progress(used, size)) return std::nullopt;
  }
  // A file that says it is empty is still read once: a file of the system
  // that cannot be read reports it here.
  char probe[1];
  if (size == 0) ReadFrom(*in, file, probe, sizeof probe);
  bytes.size = used;
  return bytes;
}

}  // namespace

InputFileStream::InputFileStream(const std::filesystem::path& file) : file_(file), in_(Open(file, false, size_)) {}

InputFileStream::~InputFileStream() = default;

size_t InputFileStream::Read(char* to, size_t n) {
  char probe[1];
  if (size_ == 0) ReadFrom(*in_, file_, probe, sizeof probe);  // as above
  n = static_cast<size_t>(std::min<uint64_t>(n, size_ - position_));
  if (n == 0) return 0;
  const size_t got = ReadFrom(*in_, file_, to, n);
  position_ += got;
  return got;
}

void InputFileStream::Rewind() {
  try {
    in_->Rewind();
  } catch (const platform::SystemError& e) {
    throw CannotRead(file_, e.code().value());
  }
  position_ = 0;
}

FileBytes ReadInputFile(const std::filesystem::path& file) { return *Read(file, false); }

std::optional<FileBytes> ReadInputFile(const std::filesystem::path& file, const ReadProgress& progress) {
  return Read(file, false, progress);
}

std::optional<FileBytes> ReadInputFileIfPresent(const std::filesystem::path& file) { return Read(file, true); }

}  // namespace hc
