#include "base/huge_pages.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace hc {

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

}  // namespace

#if defined(MAP_ANONYMOUS) && defined(MADV_HUGEPAGE)

// Anonymous pages come zeroed. A table of a huge page or more is rounded up to
// whole huge pages, so that its last page can be one too.
HugePageMemory::HugePageMemory(size_t bytes) : size_(bytes) {
  if (bytes == 0) return;
  mapped_ = bytes >= kHugePage ? (bytes + kHugePage - 1) / kHugePage * kHugePage : bytes;
  void* memory = mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  data_ = memory;
  if (mapped_ >= kHugePage) AdviseHugePages(data_, mapped_);
}

void HugePageMemory::Release() noexcept {
  if (data_ != nullptr) (void)munmap(data_, mapped_);  // fails only for a range never mapped
}

void AdviseHugePages(void* p, size_t bytes) {
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(p) + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(kHugePage - 1);
  // Only a hint: refused (no huge pages in this kernel, say), the memory works
  // all the same.
  if (end > begin) (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

#else

HugePageMemory::HugePageMemory(size_t bytes) : size_(bytes), mapped_(bytes) {
  if (bytes == 0) return;
  data_ = std::calloc(bytes, 1);
  if (data_ == nullptr) throw std::bad_alloc();
}

void HugePageMemory::Release() noexcept { std::free(data_); }

void AdviseHugePages(void*, size_t) {}

#endif

HugePageMemory::~HugePageMemory() { Release(); }

HugePageMemory::HugePageMemory(HugePageMemory&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

HugePageMemory& HugePageMemory::operator=(HugePageMemory&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, 0);
  }
  return *this;
}

}  // namespace hc
