#pragma once
// What every fuzz target shares: a check that stops the run with the failing
// property (so libFuzzer saves the input), a strict UTF-8 test, the input cut
// into parts, and a scratch folder for the readers that take a file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hc::fuzz {

// Prints `what` and aborts when `ok` is false.
void Check(bool ok, std::string_view what);

// True when `text` is well-formed UTF-8: shortest forms only, no surrogates,
// nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// The input cut at each zero byte (a zero byte cannot occur in a command-line
// word or a typed text).
std::vector<std::string> SplitAtZero(const uint8_t* data, size_t size);

// A folder of this process's own, made on first use and removed at exit.
const std::filesystem::path& ScratchDir();

// Writes `bytes` to ScratchDir()/name and returns its path.
std::filesystem::path WriteScratchFile(std::string_view name, std::string_view bytes);

// The whole content of a file.
std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace hc::fuzz
