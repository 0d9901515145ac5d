#include "engine/accepted_rows.h"

#include <sys/mman.h>

#include <new>

#include "engine/run_memory.h"

namespace hc {

// A candidate's slot is a random place in a table of megabytes, so the table
// asks for huge pages: one cache miss a lookup, not a page walk as well.
AcceptedRows::AcceptedRows(uint64_t rows) : mask_(SlotCount(rows) - 1), bytes_((mask_ + 1) * sizeof(uint64_t)) {
  constexpr size_t kHugePage = size_t{2} << 20;
  if (bytes_ >= kHugePage) bytes_ = (bytes_ + kHugePage - 1) / kHugePage * kHugePage;
  void* memory = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  // Only a hint: without huge pages the lookup is slower, never wrong.
  if (bytes_ >= kHugePage) (void)madvise(memory, bytes_, MADV_HUGEPAGE);
  slots_ = static_cast<uint64_t*>(memory);
}

AcceptedRows::~AcceptedRows() { munmap(slots_, bytes_); }

}  // namespace hc
