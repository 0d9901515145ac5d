/*
 * Takes buffers under 8 MiB from new[] and larger ones from the platform's pages; the deleter's
 * mapped size records which, so each goes back the way it came.
 */
#include "base/file_bytes.h"

#include <cstring>
#include <new>

#include "platform/memory.h"

namespace hc {

namespace {

constexpr size_t kMapAtLeast = size_t{8} << 20;

}  // namespace

void FileBytesRelease::operator()(char* p) const {
  if (!p) return;
  if (mapped == 0) {
    delete[] p;
    return;
  }
  platform::FreePages(p, mapped);
}

FileBytes::FileBytes(size_t n) : size(n) {
  if (n < kMapAtLeast) {
    data = std::unique_ptr<char[], FileBytesRelease>(new char[n ? n : 1], FileBytesRelease{});
    return;
  }
  size_t reserved = 0;
  void* block = platform::AllocatePages(n, reserved);
  if (!block) throw std::bad_alloc();
  data = std::unique_ptr<char[], FileBytesRelease>(static_cast<char*>(block), FileBytesRelease{reserved});
}

FileBytes::FileBytes(std::string_view bytes) : FileBytes(bytes.size()) {
  // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (size) std::memcpy(data.get(), bytes.data(), size);
}

}  // namespace hc
