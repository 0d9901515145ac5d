/*
 * Makes folders and lists the regular files in one; a failed creation throws, while a failed
 * listing returns the names gathered so far.
 */
#include "platform/folders.h"

#include "platform/system_error.h"

namespace hc::platform {

void CreateFolders(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw SystemError(ec.default_error_condition().value(), "create folder", folder);
}

std::vector<std::filesystem::path> FileNamesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> names;
  std::error_code ec;
  // The increment resets ec, so an entry whose type cannot be read is merely skipped.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(it->path().filename());
  return names;
}

}  // namespace hc::platform
