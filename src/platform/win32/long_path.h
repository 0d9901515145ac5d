#pragma once
// Paths as Windows' wide file calls take them at any length. Without the
// "\\?\" form a path of 260 characters or more fails (CreateDirectoryW's
// limit is 248) unless the program declares itself long-path aware and the
// system's long-path setting is on; with it, only the file system's own
// limits apply. The form turns off the system's reading of the path
// ("/" as a separator, "." and "..", the current folder, trailing dots and
// blanks), so the path is made full by GetFullPathNameW first, which does
// all of that.
#include <filesystem>
#include <string>
#include <string_view>

namespace hc::platform {

// `full`, a full path as GetFullPathNameW gives it, in the long form:
// "C:\a" → "\\?\C:\a", "\\server\share\a" → "\\?\UNC\server\share\a". A path
// already in that form, a device path ("\\.\NUL", "\\.\pipe\x") and
// anything that is not a full path come back unchanged.
std::wstring LongPathForm(std::wstring_view full);

// `path` for CreateFileW, CreateDirectoryW, FindFirstFileExW and the like:
// made full against the current folder by GetFullPathNameW (which also makes
// every "/" a backslash), in the long form. A path given in the long form, or
// one GetFullPathNameW refuses, comes back with its "/" made backslashes only.
std::wstring SystemPath(const std::filesystem::path& path);

}  // namespace hc::platform
