#pragma once
// The one wording of every file failure: the action, the file's name, and the
// system's reason.
#include <filesystem>
#include <string>
#include <string_view>

#include "base/errors.h"

namespace hc {

// The file-name text shown in messages, with the system's own separators.
std::string DisplayName(const std::filesystem::path& file);

// The reason for an errno value in the user's language: the common ones in
// words of our own, the C library's text for the rest.
std::string SystemReason(int error);

// 无法打开文件 "x"：reason。 (and 读取, 写入), with the reason of an errno value
// or a text of our own.
FileError CannotOpen(const std::filesystem::path& file, int error);
FileError CannotRead(const std::filesystem::path& file, int error);
FileError CannotRead(const std::filesystem::path& file, std::string_view reason);
FileError CannotWrite(const std::filesystem::path& file, int error);
FileError CannotWrite(const std::filesystem::path& file, std::string_view reason);
FileError CannotCreateFolder(const std::filesystem::path& folder, int error);

// "没有改动任何文件。", the sentence that closes a refusal made before any
// file was touched.
std::string NothingChanged();

// "1,868,105,016": a number's decimal digits with their thousands set apart,
// as messages give a count of bytes or lines.
std::string GroupedDigits(std::string_view digits);

}  // namespace hc
