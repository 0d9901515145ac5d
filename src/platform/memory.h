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

// Asks for huge pages for the whole huge pages inside [p, p + bytes) of
// memory already held (a vector's reserved room, say). Only a hint; nothing
// on Windows.
void AdviseHugePages(void* p, size_t bytes);

// Gives back a block from AllocatePages.
void FreePages(void* block, size_t reserved);

// The machine's physical memory in bytes; the largest number when it cannot
// be read, so that a check against it refuses nothing.
uint64_t PhysicalMemoryBytes();

}  // namespace hc::platform
