#pragma once
// The named temporary files of the saves under way, for the handlers that
// remove them when the process is ended from outside (a signal handler, or
// on Windows a console control handler on a thread of its own): slots in
// chunks that are never freed, so that a handler can walk them at any moment
// without a lock. Each system has its own slot type (what names a file
// there); the list is the same.
#include <atomic>

namespace hc::platform {

template <typename Slot>
class PendingFiles {
 public:
  // A free slot, for the caller's one file; Release gives it back.
  Slot* Take() {
    for (Chunk* chunk = head_.load(); chunk; chunk = chunk->next)
      for (Slot& slot : chunk->slots) {
        bool expected = false;
        if (slot.taken.compare_exchange_strong(expected, true)) return &slot;
      }
    auto* chunk = new Chunk;  // kept for the rest of the process
    chunk->slots[0].taken.store(true);
    chunk->next = head_.load();
    while (!head_.compare_exchange_weak(chunk->next, chunk)) {
    }
    return &chunk->slots[0];
  }
  static void Release(Slot* slot) { slot->taken.store(false); }

  // Calls `remove(slot)` for every slot; async-signal-safe as `remove` is.
  template <typename Remove>
  void ForEach(Remove&& remove) const {
    for (Chunk* chunk = head_.load(); chunk; chunk = chunk->next)
      for (Slot& slot : chunk->slots) remove(slot);
  }

 private:
  struct Chunk {
    Slot slots[64];
    Chunk* next = nullptr;
  };
  std::atomic<Chunk*> head_{nullptr};
};

}  // namespace hc::platform
