#include "engine/accepted_rows.h"

#include <new>

#include "engine/run_memory.h"
#include "platform/memory.h"

namespace hc {

// A candidate's slot is a random place in a table of megabytes, so the table
// asks for huge pages: one cache miss a lookup, not a page walk as well.
AcceptedRows::AcceptedRows(uint64_t rows) : mask_(SlotCount(rows) - 1) {
  void* memory = platform::AllocatePages((mask_ + 1) * sizeof(uint64_t), bytes_);
  if (!memory) throw std::bad_alloc();
  slots_ = static_cast<uint64_t*>(memory);  // zeroed: every slot empty
}

AcceptedRows::~AcceptedRows() { platform::FreePages(slots_, bytes_); }

}  // namespace hc
