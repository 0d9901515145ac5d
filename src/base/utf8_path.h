#pragma once
// Paths to and from the UTF-8 text the program holds. A plain std::string
// path is read in the system's narrow encoding, which on Windows is the ANSI
// code page (936 on Chinese Windows), where 组1.txt and 属性.ini would be
// mangled; these go through std::u8string on every system.
#include <filesystem>
#include <string>
#include <string_view>

namespace hc {

inline std::filesystem::path Utf8Path(std::string_view utf8) {
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

// The path as UTF-8, for messages and reports.
inline std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

}  // namespace hc
