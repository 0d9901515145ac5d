#pragma once
// Large blocks of memory straight from the system, and how much the machine
// has.
#include <cstddef>
#include <cstdint>

namespace hc::platform {

// At least `bytes` bytes of zeroed, page-backed memory that is only touched
// as it is used. From 2 MB up the block starts on a 2 MB boundary and asks for
// huge pages (a hint: without them it works all the same; Windows gives
// ordinary pages). `reserved` receives the size to give back. nullptr when the
// system refuses.
void* AllocatePages(size_t bytes, size_t& reserved);

// Gives back a block from AllocatePages.
void FreePages(void* block, size_t reserved);

// The machine's physical memory in bytes; 0 when it cannot be read.
uint64_t PhysicalMemoryBytes();

}  // namespace hc::platform
