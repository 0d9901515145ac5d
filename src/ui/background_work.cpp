/*
 * Runs a job on a worker thread while the calling thread keeps an event loop turning and shows
 * progress. The two sides share a WorkProgress: its stage and unit sit behind a mutex, its counts
 * are atomics. RunInWorker returns only once the thread has ended, and rethrows in the caller what
 * the work threw.
 */
#include "ui/background_work.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocale>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <memory>

namespace hc {

void WorkProgress::Begin(const QString& stage, Unit unit, uint64_t total) {
  {
    std::lock_guard lock(mutex_);
    stage_ = stage;
    unit_ = unit;
  }
  done_.store(0, std::memory_order_relaxed);
  total_.store(total, std::memory_order_relaxed);
}

QString WorkProgress::Text() const {
  QString stage;
  Unit unit;
  {
    std::lock_guard lock(mutex_);
    stage = stage_;
    unit = unit_;
  }
  // A total counted ahead (the lines of a file, from its size) can fall short.
  const uint64_t done = Done(), total = Total() ? std::max(Total(), done) : 0;
  QString amount;
  switch (unit) {
    case Unit::Bytes: {
      // Adds half a unit (2^19) before dividing by 2^20, so 1.5 MB shows as 2.
      const auto mb = [](uint64_t bytes) { return Grouped((bytes + (1 << 19)) >> 20); };
      amount = total ? QStringLiteral("%1 MB / %2 MB").arg(mb(done), mb(total)) : QStringLiteral("%1 MB").arg(mb(done));
      break;
    }
    case Unit::Lines:
      amount = total ? QCoreApplication::translate("hc::WorkProgress", "%1 / %2 行").arg(Grouped(done), Grouped(total))
                     : QCoreApplication::translate("hc::WorkProgress", "%1 行").arg(Grouped(done));
      break;
    case Unit::Formulas:
      amount = total ? QCoreApplication::translate("hc::WorkProgress", "%1 / %2 条").arg(Grouped(done), Grouped(total))
                     : QCoreApplication::translate("hc::WorkProgress", "%1 条").arg(Grouped(done));
      break;
  }
  return stage.isEmpty() ? amount : QCoreApplication::translate("hc::WorkProgress", "%1：%2").arg(stage, amount);
}

int WorkProgress::PerMille() const {
  const uint64_t done = Done(), total = Total();
  if (total == 0) return 0;
  // The product is a double, so a large count cannot overflow; a count past its total stays at
  // 1000.
  return static_cast<int>(std::min<uint64_t>(1000, done * 1000.0 / static_cast<double>(total)));
}

void RunInWorker(WorkProgress& progress, const std::function<void(WorkProgress&)>& work,
                 const std::function<void(const WorkProgress&)>& show) {
  std::exception_ptr failure;
  std::unique_ptr<QThread> worker(QThread::create([&] {
    try {
      work(progress);
    } catch (...) {
      failure = std::current_exception();
    }
  }));
  QEventLoop loop;
  // Queued, so a finish just before exec() still ends the loop: a direct quit() would be lost
  // then.
  QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
  QTimer tick;
  tick.setInterval(50);
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] { show(progress); });
  worker->start();
  tick.start();
  // The loop takes user input: the window holds its conflicting commands off
  // while the work runs.
  if (!worker->isFinished()) loop.exec();
  // Joining first lets failure be read without a lock.
  worker->wait();
  tick.stop();
  // Shows the final counts, which the last tick may have missed.
  show(progress);
  if (failure) std::rethrow_exception(failure);
}

QString Grouped(uint64_t n) { return QLocale(QLocale::English).toString(static_cast<qulonglong>(n)); }

}  // namespace hc
