#include "platform/win32/long_path.h"

#include <windows.h>

#include <algorithm>

namespace hc::platform {

namespace {

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

}  // namespace

std::wstring LongPathForm(std::wstring_view full) {
  if (full.starts_with(LR"(\\?\)") || full.starts_with(LR"(\\.\)")) return std::wstring(full);
  if (full.size() >= 3 && IsDriveLetter(full[0]) && full[1] == L':' && full[2] == L'\\')
    return LR"(\\?\)" + std::wstring(full);
  // \\server\share: a server name, then its share.
  if (full.size() > 2 && full.starts_with(LR"(\\)") && full[2] != L'\\')
    return LR"(\\?\UNC\)" + std::wstring(full.substr(2));
  return std::wstring(full);
}

std::wstring SystemPath(const std::filesystem::path& path) {
  const std::wstring given = path.wstring();
  std::wstring slashed = given;
  std::replace(slashed.begin(), slashed.end(), L'/', L'\\');
  if (given.empty() || slashed.starts_with(LR"(\\?\)")) return slashed;
  // GetFullPathNameW reads "/" as "\" itself; given the path as it is, Wine
  // also finds a Unix path ("/home/…") on its drive for "/".
  std::wstring full(given.size() + MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (n == 0) return slashed;
    if (n < full.size()) {
      full.resize(n);
      return LongPathForm(full);
    }
    full.resize(n);  // the size it needs, its terminating zero included
  }
}

}  // namespace hc::platform
