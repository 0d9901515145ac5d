#include "platform/memory.h"

#include <windows.h>

#include <limits>

namespace hc::platform {

// VirtualAlloc gives zeroed pages on 64 KB boundaries, each backed as it is
// first touched; large pages need a privilege users do not have.
void* AllocatePages(size_t bytes, size_t& reserved) {
  reserved = bytes ? bytes : 1;
  return VirtualAlloc(nullptr, reserved, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void AdviseHugePages(void*, size_t) {}

void FreePages(void* block, size_t) {
  if (block) (void)VirtualFree(block, 0, MEM_RELEASE);  // fails only for a block VirtualAlloc did not give
}

uint64_t PhysicalMemoryBytes() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return std::numeric_limits<uint64_t>::max();
  return status.ullTotalPhys;
}

}  // namespace hc::platform
