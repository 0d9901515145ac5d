#pragma once
// The system's side of reading an input file: open without waiting (a FIFO
// with no writer), say what stands there and how large it is, read.
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace hc::platform {

class InputHandle {
 public:
  enum class Kind { Regular, Folder, Other };

  // Opens `file` for reading; `error` is 0 or the errno value why not
  // (ENOENT or ENOTDIR where nothing stands).
  InputHandle(const std::filesystem::path& file, int& error);
  ~InputHandle();
  InputHandle(const InputHandle&) = delete;
  InputHandle& operator=(const InputHandle&) = delete;

  // What the open file is and its size in bytes (64-bit on every system);
  // 0 or the errno value.
  int Describe(Kind& kind, uint64_t& size) const;

  // Reads up to `n` bytes into `into`: how many (0 at the end), or -1 with
  // `error` set. An interrupted read is retried.
  int64_t Read(char* into, size_t n, int& error);

 private:
  intptr_t handle_;  // a descriptor, or a HANDLE on Windows; -1 when none
};

}  // namespace hc::platform
