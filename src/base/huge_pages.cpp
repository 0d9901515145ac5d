/*
 * Owns a block of pages from the platform layer, with the mapped size that giving it back needs.
 * Moves hand over pointer and sizes together, so one object releases each block.
 */
#include "base/huge_pages.h"

#include <new>
#include <utility>

#include "platform/memory.h"

namespace hc {

HugePageMemory::HugePageMemory(size_t bytes) : size_(bytes) {
  if (bytes == 0) return;
  data_ = platform::AllocatePages(bytes, mapped_);
  if (data_ == nullptr) throw std::bad_alloc();
}

// Leaves the members as they were, so a caller must overwrite them or be ending.
void HugePageMemory::Release() noexcept { platform::FreePages(data_, mapped_); }

void AdviseHugePages(void* p, size_t bytes) { platform::AdviseHugePages(p, bytes); }

HugePageMemory::~HugePageMemory() { Release(); }

HugePageMemory::HugePageMemory(HugePageMemory&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

HugePageMemory& HugePageMemory::operator=(HugePageMemory&& other) noexcept {
  // Without this test, a move onto itself would free the pages and keep pointing at them.
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, 0);
  }
  return *this;
}

}  // namespace hc
