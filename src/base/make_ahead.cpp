/*
 * Passes slot numbers round between a helper thread that makes pieces and the calling thread that
 * uses them. A slot travels from empty to make, to made, to use and back to empty; one mutex
 * guards both queues and the end flags, and first-in, first-out order keeps the pieces in
 * sequence.
 */
#include "base/make_ahead.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace hc::detail {

namespace {

void MakeInTurn(const std::function<bool(size_t)>& make, const std::function<bool(size_t)>& use) {
  while (make(0) && use(0)) {
  }
}

}  // namespace

void MakeAheadInSlots(size_t pieces, const std::function<bool(size_t)>& make, const std::function<bool(size_t)>& use,
                      bool ahead) {
  if (!ahead || pieces < 2) return MakeInTurn(make, use);

  std::deque<size_t> empty, made;
  for (size_t k = 0; k < pieces; ++k) empty.push_back(k);
  std::mutex mutex;
  std::condition_variable changed;
  bool finished = false, enough = false;
  std::exception_ptr failure;

  const auto maker = [&] {
    try {
      for (;;) {
        size_t piece;
        {
          std::unique_lock lock(mutex);
          changed.wait(lock, [&] { return enough || !empty.empty(); });
          if (enough) break;
          piece = empty.front();
          empty.pop_front();
        }
        // Runs without the lock, so use can go on meanwhile; the slot is in neither queue and
        // belongs to this thread.
        if (!make(piece)) break;
        std::lock_guard lock(mutex);
        made.push_back(piece);
        changed.notify_all();
      }
    } catch (...) {
      std::lock_guard lock(mutex);
      failure = std::current_exception();
    }
    std::lock_guard lock(mutex);
    // Set after a failure too, or the calling thread would wait forever.
    finished = true;
    changed.notify_all();
  };
  std::thread helper;
  try {
    helper = std::thread(maker);
  } catch (const std::system_error&) {
    // No helper has run, so nothing has been made and starting from slot 0 loses nothing.
    return MakeInTurn(make, use);
  }
  const auto stopMaking = [&] {
    {
      std::lock_guard lock(mutex);
      enough = true;
      changed.notify_all();
    }
    // The helper refers to locals of this function, so it must end before they do.
    helper.join();
  };

  try {
    for (;;) {
      size_t piece;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return finished || !made.empty(); });
        // Empty here implies finished; pieces made before the end are still used first.
        if (made.empty()) break;
        piece = made.front();
        made.pop_front();
      }
      if (!use(piece)) break;
      std::lock_guard lock(mutex);
      empty.push_back(piece);
      changed.notify_all();
    }
  } catch (...) {
    stopMaking();
    throw;
  }
  stopMaking();
  // Read after the join, when the helper can no longer write it.
  if (failure) std::rethrow_exception(failure);
}

}  // namespace hc::detail
