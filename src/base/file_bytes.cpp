#include "base/file_bytes.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <new>

namespace hc {

namespace {

constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kMapAtLeast = size_t{8} << 20;

}  // namespace

void FileBytesRelease::operator()(char* p) const {
  if (!p) return;
  if (mapped == 0) {
    delete[] p;
    return;
  }
  munmap(p, mapped);
}

FileBytes::FileBytes(size_t n) : size(n) {
  if (n < kMapAtLeast) {
    data = std::unique_ptr<char[], FileBytesRelease>(new char[n ? n : 1], FileBytesRelease{});
    return;
  }
  // One huge page more than needed, so the buffer can start on a boundary;
  // the slack before and after is given back.
  const size_t kept = (n + kHugePage - 1) & ~(kHugePage - 1);
  const size_t length = kept + kHugePage;
  void* map = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) throw std::bad_alloc();
  char* const start = static_cast<char*>(map);
  char* const aligned = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + kHugePage - 1) & ~(kHugePage - 1));
  const size_t before = static_cast<size_t>(aligned - start);
  if (before) munmap(start, before);
  munmap(aligned + kept, kHugePage - before);
  madvise(aligned, kept, MADV_HUGEPAGE);  // a hint: without huge pages it works all the same
  data = std::unique_ptr<char[], FileBytesRelease>(aligned, FileBytesRelease{kept});
}

FileBytes::FileBytes(std::string_view bytes) : FileBytes(bytes.size()) {
  if (size) std::memcpy(data.get(), bytes.data(), size);
}

}  // namespace hc
