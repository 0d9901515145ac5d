/*
 * Builds the exception's what() text from operation and path, and keeps both separately for
 * callers that word their own message.
 */
#include "platform/system_error.h"

#include <string>

namespace hc::platform {

namespace {

// "open "x"" in UTF-8 on every system, for what().
std::string Describe(const char* operation, const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  // Copied by iterators because u8string holds char8_t, which std::string does not accept
  // directly.
  return std::string(operation) + " \"" + std::string(name.begin(), name.end()) + "\"";
}

}  // namespace

SystemError::SystemError(int error, const char* operation, const std::filesystem::path& path)
    : std::system_error(error, std::generic_category(), Describe(operation, path)),
      operation_(operation),
      path_(std::make_shared<const std::filesystem::path>(path)) {}

}  // namespace hc::platform
