#pragma once
// Memory for large tables read and written at random places. Where the system
// has huge pages (2 MiB), the memory asks for them: a random place in a table
// of many megabytes then costs one cache miss, not a page walk as well. Where
// it has none, these are plain allocations and the hint does nothing.
#include <cstddef>

namespace hc {

// `bytes` zeroed bytes, asked to be backed by huge pages. Throws
// std::bad_alloc when the memory is not there. Move-only.
class HugePageMemory {
 public:
  HugePageMemory() = default;
  explicit HugePageMemory(size_t bytes);
  ~HugePageMemory();
  HugePageMemory(HugePageMemory&& other) noexcept;
  HugePageMemory& operator=(HugePageMemory&& other) noexcept;
  HugePageMemory(const HugePageMemory&) = delete;
  HugePageMemory& operator=(const HugePageMemory&) = delete;

  void* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  void Release() noexcept;
  void* data_ = nullptr;
  size_t size_ = 0;  // what was asked for
  size_t mapped_ = 0;
};

// Asks for huge pages for the whole huge pages inside [p, p + bytes) of memory
// the program already holds (a vector's reserved room, say). Only a hint:
// whether it is taken or not, the memory works all the same.
void AdviseHugePages(void* p, size_t bytes);

}  // namespace hc
