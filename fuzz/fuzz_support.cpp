/*
 * A failed property and a failed file call end the same way: Check prints the text and aborts, so
 * the file helpers return only on success and their callers test nothing. WriteScratchFile gets
 * its folder from ScratchDir, so the first write also creates it. Writing a name again replaces
 * the old content, which lets one name serve input after input.
 */
#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace hc::fuzz {

void Check(bool ok, std::string_view what) {
  if (ok) return;
  std::fprintf(stderr, "property failed: %.*s\n", static_cast<int>(what.size()), what.data());
  // abort runs no static destructors, so a failed run leaves its scratch folder behind.
  std::abort();
}

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t length;
    uint32_t code;
    // C0 and C1 could only start overlong forms, so two-byte sequences need no check below.
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
      code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      code = c & 0x07;
    } else {
      return false;
    }
    if (n - i < length) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      code = (code << 6) | (d & 0x3F);
    }
    // E0 80 AF decodes to 0x2F, which fits in one byte, and is refused here.
    if (length == 3 && code < 0x800) return false;
    if (length == 4 && code < 0x10000) return false;
    if (code >= 0xD800 && code <= 0xDFFF) return false;
    if (code > 0x10FFFF) return false;
    i += length;
  }
  return true;
}

std::vector<std::string> SplitAtZero(const uint8_t* data, size_t size) {
  // Starting with one part makes empty input give one empty string, and "a" plus a zero byte give
  // "a" and "".
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      parts.emplace_back();
    else
      parts.back() += static_cast<char>(data[i]);
  }
  return parts;
}

namespace {

struct Scratch {
  std::filesystem::path path;
  Scratch() {
    // mkdtemp replaces the X's in place, so path is set only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "hcfuzz-XXXXXX").string();
    Check(mkdtemp(pattern.data()) != nullptr, "mkdtemp");
    path = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

const std::filesystem::path& ScratchDir() {
  static Scratch scratch;
  return scratch.path;
}

std::filesystem::path WriteScratchFile(std::string_view name, std::string_view bytes) {
  const std::filesystem::path file = ScratchDir() / name;
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  Check(fd >= 0, "open scratch file");
  while (!bytes.empty()) {
    // write may take only part of the bytes; the loop sends the rest.
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    Check(n > 0, "write scratch file");
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  Check(close(fd) == 0, "close scratch file");
  return file;
}

std::string ReadWholeFile(const std::filesystem::path& file) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  Check(fd >= 0, "open file");
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    Check(n >= 0, "read file");
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  Check(close(fd) == 0, "close file");
  return bytes;
}

}  // namespace hc::fuzz
