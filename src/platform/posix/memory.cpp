#include "platform/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <limits>

namespace hc::platform {

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

}  // namespace

void* AllocatePages(size_t bytes, size_t& reserved) {
  if (bytes < kHugePage) {
    reserved = bytes ? bytes : 1;
    void* map = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return map == MAP_FAILED ? nullptr : map;
  }
  // One huge page more than needed, so the block can start on a boundary;
  // the slack before and after is given back.
  const size_t kept = (bytes + kHugePage - 1) & ~(kHugePage - 1);
  const size_t length = kept + kHugePage;
  void* map = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) return nullptr;
  char* const start = static_cast<char*>(map);
  char* const aligned =
      reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + kHugePage - 1) & ~(kHugePage - 1));
  const size_t before = static_cast<size_t>(aligned - start);
  // Giving back part of a mapping of our own cannot fail but for a bad
  // argument; the slack would only stay mapped.
  if (before) (void)munmap(start, before);
  (void)munmap(aligned + kept, kHugePage - before);
  (void)madvise(aligned, kept, MADV_HUGEPAGE);  // a hint: without huge pages it works all the same
  reserved = kept;
  return aligned;
}

void AdviseHugePages(void* p, size_t bytes) {
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(p) + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(kHugePage - 1);
  if (end > begin) (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);  // a hint
}

void FreePages(void* block, size_t reserved) {
  if (block) (void)munmap(block, reserved);
}

uint64_t PhysicalMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return std::numeric_limits<uint64_t>::max();
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

}  // namespace hc::platform
