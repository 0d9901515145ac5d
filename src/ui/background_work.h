#pragma once
// Long work of a command (a generation run, saving, reading files, copying,
// statistics) done on a worker thread while the window's event loop runs on:
// the window repaints, shows how far the work has come and answers 中止.
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

#include "engine/progress.h"

namespace hc {

// What the worker reports and the window reads, and the window's request to
// stop. Safe to use from both threads.
class WorkProgress final : public Progress {
 public:
  // What is being done, such as "正在保存 x.txt", and in what unit `done` and
  // `total` count.
  enum class Unit { Lines, Bytes, Formulas };
  void Begin(const QString& stage, Unit unit, uint64_t total);
  void SetDone(uint64_t done) override { done_.store(done, std::memory_order_relaxed); }
  void SetTotal(uint64_t total) override { total_.store(total, std::memory_order_relaxed); }

  uint64_t Done() const { return done_.load(std::memory_order_relaxed); }
  uint64_t Total() const { return total_.load(std::memory_order_relaxed); }
  // The stage and how far, for the status bar ("正在保存 x.txt：312 MB / 976 MB").
  QString Text() const;
  // Per mille of the total, 0 when it is not known.
  int PerMille() const;

  void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
  bool Cancelled() const override { return cancelled_.load(std::memory_order_relaxed); }

 private:
  mutable std::mutex mutex_;
  QString stage_;
  Unit unit_ = Unit::Lines;
  std::atomic<uint64_t> done_{0}, total_{0};
  std::atomic<bool> cancelled_{false};
};

// Runs `work` on a worker thread and waits for it with the window's event
// loop running, calling `show` on the window's thread every 50 ms and once
// at the end. Rethrows what `work` threw.
void RunInWorker(WorkProgress& progress, const std::function<void(WorkProgress&)>& work,
                 const std::function<void(const WorkProgress&)>& show);

// A number with thousands separators: 1,000,000.
QString Grouped(uint64_t n);

}  // namespace hc
