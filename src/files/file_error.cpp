#include "files/file_error.h"

#include <cstring>

#include "base/utf8_path.h"

namespace hc {

namespace {

// A whole sentence: the reason closes with "。" (the error box adds nothing).
FileError Failure(const char* action, const std::filesystem::path& file, std::string_view reason) {
  return FileError(std::string(action) + " \"" + DisplayName(file) + "\"：" + std::string(reason) + "。");
}

}  // namespace

std::string DisplayName(const std::filesystem::path& file) { return PathText(file); }

FileError CannotOpen(const std::filesystem::path& file, int error) {
  return Failure("无法打开文件", file, std::strerror(error));
}

FileError CannotRead(const std::filesystem::path& file, int error) {
  return Failure("无法读取文件", file, std::strerror(error));
}

FileError CannotRead(const std::filesystem::path& file, std::string_view reason) {
  return Failure("无法读取文件", file, reason);
}

FileError CannotWrite(const std::filesystem::path& file, int error) {
  return Failure("无法写入文件", file, std::strerror(error));
}

}  // namespace hc
