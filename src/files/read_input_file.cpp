#include "files/read_input_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "base/translation.h"
#include "files/file_error.h"
#include "platform/input_handle.h"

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

FileStamp StampOf(const platform::InputHandle::Description& what) { return {what.size, what.modified}; }

platform::InputHandle::Description Describe(const platform::InputHandle& in, const std::filesystem::path& file) {
  try {
    return in.Describe();
  } catch (const platform::SystemError& e) {
    throw CannotRead(file, e.code().value());
  }
}

// Opens the file for reading, with the refusals every reader shares; nullptr
// for a missing file when `missingIsEmpty`.
std::unique_ptr<platform::InputHandle> Open(const std::filesystem::path& file, bool missingIsEmpty, FileStamp& stamp) {
  std::unique_ptr<platform::InputHandle> in;
  try {
    in = std::make_unique<platform::InputHandle>(file);
  } catch (const platform::SystemError& e) {
    const int error = e.code().value();
    if (missingIsEmpty && (error == ENOENT || error == ENOTDIR)) return nullptr;
    throw CannotOpen(file, error);
  }
  const platform::InputHandle::Description what = Describe(*in, file);
  if (what.kind == platform::InputHandle::Kind::Folder) throw CannotRead(file, EISDIR);
  if (what.kind != platform::InputHandle::Kind::Regular)
    throw CannotRead(file, Tr("hc::files", "不是普通文件（设备或管道）"));
  stamp = StampOf(what);
  return in;
}

std::optional<FileChange> ChangeOf(const platform::InputHandle& in, const std::filesystem::path& file,
                                   const FileStamp& before) {
  const FileStamp after = StampOf(Describe(in, file));
  if (after == before) return std::nullopt;
  return FileChange{before, after};
}

constexpr size_t kProgressPiece = size_t{8} << 20;

std::optional<InputRead> Read(const std::filesystem::path& file, bool missingIsEmpty, Progress* progress = nullptr) {
  FileStamp stamp;
  const std::unique_ptr<platform::InputHandle> in = Open(file, missingIsEmpty, stamp);
  if (!in) return std::nullopt;

  // The file as large as it was when opened: one that another program keeps
  // writing to is read up to there, never without end.
  FileBytes bytes(static_cast<size_t>(stamp.size));
  size_t used = 0;
  if (progress) progress->SetTotal(stamp.size);
  while (used < bytes.size) {
    const size_t want = progress ? std::min(bytes.size - used, kProgressPiece) : bytes.size - used;
    const size_t n = ReadFrom(*in, file, bytes.data.get() + used, want);
    if (n == 0) break;
    used += static_cast<size_t>(n);
    if (progress) {
      progress->SetDone(used);
      if (progress->Cancelled()) return std::nullopt;
    }
  }
  // A file that says it is empty is still read once: a file of the system
  // that cannot be read reports it here.
  char probe[1];
  if (stamp.size == 0) ReadFrom(*in, file, probe, sizeof probe);
  bytes.size = used;
  // Only a read that reports progress is asked whether the file changed.
  std::optional<FileChange> changed = progress ? ChangeOf(*in, file, stamp) : std::nullopt;
  return InputRead{std::move(bytes), changed};
}

std::string Grouped(uint64_t n) { return GroupedDigits(std::to_string(n)); }

}  // namespace

std::string ChangedWhileReadMessage(const std::filesystem::path& file, const FileChange& change,
                                    std::optional<uint64_t> linesRead) {
  const std::string sizes =
      change.before.size == change.after.size
          ? Fill(Tr("hc::files", "大小没有变（%1 字节），内容被写过"), {Grouped(change.after.size)})
          : Fill(Tr("hc::files", "开始读时 %1 字节，读完时 %2 字节"),
                 {Grouped(change.before.size), Grouped(change.after.size)});
  //: The file (%1) and how it changed (%2: its sizes before and after, or that it kept its size).
  if (!linesRead) return Fill(Tr("hc::files", "文件 \"%1\" 在读入时被改动了（%2）。"), {DisplayName(file), sizes});
  //: The same, with the lines read (%3).
  return Fill(Tr("hc::files", "文件 \"%1\" 在读入时被改动了（%2）：读入了 %3 行，不一定是它现在的内容。"),
              {DisplayName(file), sizes, Grouped(*linesRead)});
}

InputFileStream::InputFileStream(const std::filesystem::path& file) : file_(file), in_(Open(file, false, opened_)) {}

InputFileStream::~InputFileStream() = default;

std::optional<FileChange> InputFileStream::ChangeSinceOpened() const { return ChangeOf(*in_, file_, opened_); }

size_t InputFileStream::Read(char* to, size_t n) {
  char probe[1];
  if (opened_.size == 0) ReadFrom(*in_, file_, probe, sizeof probe);  // as above
  n = static_cast<size_t>(std::min<uint64_t>(n, opened_.size - position_));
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

FileBytes ReadInputFile(const std::filesystem::path& file) { return std::move(Read(file, false)->bytes); }

std::optional<InputRead> ReadInputFile(const std::filesystem::path& file, Progress& progress) {
  return Read(file, false, &progress);
}

std::optional<FileBytes> ReadInputFileIfPresent(const std::filesystem::path& file) {
  std::optional<InputRead> read = Read(file, true);
  if (!read) return std::nullopt;
  return std::move(read->bytes);
}

}  // namespace hc
