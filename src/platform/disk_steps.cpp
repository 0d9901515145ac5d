/*
 * Shares one watcher between threads through an atomic pointer; the caller keeps ownership of it.
 */
#include "platform/disk_steps.h"

#include <atomic>

namespace hc::platform {

namespace {
std::atomic<DiskStepWatcher*> g_watcher{nullptr};
}

void WatchDiskSteps(DiskStepWatcher* watcher) { g_watcher.store(watcher); }

DiskStepWatcher* DiskStepsWatched() { return g_watcher.load(std::memory_order_relaxed); }

}  // namespace hc::platform
