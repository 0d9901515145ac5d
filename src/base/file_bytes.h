#pragma once
// A file's whole content in memory. Large buffers come straight from the
// system, in huge pages where it has them, and are never cleared first: a
// large formula file is read straight into one, and clearing or faulting in
// 200 MB page by page costs more than the read itself.
#include <cstddef>
#include <memory>
#include <string_view>

namespace hc {

// Gives a FileBytes buffer back the way it was taken.
struct FileBytesRelease {
  size_t mapped = 0;  // 0: allocated with new[]
  void operator()(char* p) const;
};

struct FileBytes {
  std::unique_ptr<char[], FileBytesRelease> data;
  size_t size = 0;

  FileBytes() = default;
  explicit FileBytes(size_t n);                // uninitialised
  explicit FileBytes(std::string_view bytes);  // a copy
  std::string_view view() const { return {data.get(), size}; }
};

}  // namespace hc
