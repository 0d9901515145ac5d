#pragma once
// The one reader of input files (attribute files and formula files): the
// whole file into memory, refusing anything that is not a regular file, so
// that a device such as /dev/zero or a FIFO is never read without end.
#include <filesystem>
#include <optional>
#include <string>

namespace hc {

// The file's bytes. FileError naming the file and the reason when it cannot
// be opened or read, or is not a regular file (a folder, a device, a FIFO);
// opening never waits for a FIFO's writer.
std::string ReadInputFile(const std::filesystem::path& file);

// The same, except that a file or folder that does not exist gives nullopt.
std::optional<std::string> ReadInputFileIfPresent(const std::filesystem::path& file);

}  // namespace hc
