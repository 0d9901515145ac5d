#pragma once
// The system's side of reading an input file: open without waiting (a FIFO
// with no writer), say what stands there and how large it is, read. Every
// failure is a SystemError naming the file and the operation.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "platform/system_error.h"
#ifndef _WIN32
#include "platform/posix/unique_fd.h"
#endif

namespace hc::platform {

class InputHandle {
 public:
  enum class Kind { Regular, Folder, Other };
  struct Description {
    Kind kind;
    uint64_t size;  // a regular file's size in bytes (64-bit on every system)
    // When its content last changed, as the system counts it (nanoseconds
    // since 1970 on POSIX, 100 ns since 1601 on Windows): only compared.
    int64_t modified = 0;
  };

  // Opens `file` for reading. SystemError ("open") when it cannot: ENOENT or
  // ENOTDIR where nothing stands.
  explicit InputHandle(const std::filesystem::path& file);
  ~InputHandle();
  InputHandle(const InputHandle&) = delete;
  InputHandle& operator=(const InputHandle&) = delete;

  // What the open file is, its size and when it last changed.
  Description Describe() const;

  // Reads up to `n` bytes into `into`: how many, 0 at the end. An
  // interrupted read is retried.
  size_t Read(char* into, size_t n);

  // Back to the first byte.
  void Rewind();

 private:
  std::filesystem::path file_;  // for the errors
#ifdef _WIN32
  void* handle_;  // a HANDLE
#else
  UniqueFd fd_;
#endif
};

}  // namespace hc::platform
