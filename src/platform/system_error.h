#pragma once
// What every platform call throws when the system refuses: the errno value
// (on Windows the system's error mapped to the errno value that names it, EIO
// where none does; a file another program holds open is EBUSY there, a part
// of it that another program locked ETXTBSY) in the generic category, the operation that failed
// ("open", "fsync", "rename"…) and the path it was made on, so that the
// caller can word the message in the user's language.
#include <filesystem>
#include <memory>
#include <system_error>

namespace hc::platform {

class SystemError : public std::system_error {
 public:
  // `operation` is a string literal: it is kept, not copied.
  SystemError(int error, const char* operation, const std::filesystem::path& path);

  const char* operation() const noexcept { return operation_; }
  const std::filesystem::path& path() const noexcept { return *path_; }

 private:
  const char* operation_;
  std::shared_ptr<const std::filesystem::path> path_;  // shared: copying an exception must not throw
};

}  // namespace hc::platform
