#pragma once
// How far long work has come, what it says meanwhile, and whether the user
// asked to stop it: the one interface of every long piece of work (a
// generation run, the statistics, reading formula files, every save and
// split). The work reports to it and asks it from the thread it runs on; the
// window (ui/background_work.h, ui/file_work.cpp, shown by its event loop
// from another thread) and the command-line tool's terminal
// (cli/terminal.h) implement it, tests with a recorder. The work never waits
// for whoever shows the progress.
#include <cstdint>
#include <string>

namespace hc {

// What long work says besides how far it has come, as it happens: of a
// kind, for whoever shows it to choose where, and worded for the user.
struct WorkNotice {
  enum class Kind {
    // Another save writes the folder: the work waits until it is done, or
    // until Cancelled() (asked every 50 ms meanwhile). Said once.
    WaitingForAnotherSave,
    // The wait is over: the work goes on where it was.
    WaitOver,
    // What the folder needed first: a save there that was cut short was
    // finished (which files it wrote) ...
    InterruptedSaveFinished,
    // ... or could not be finished, which a read says and goes on from ...
    InterruptedSaveNotFinished,
    // ... and the temporary files that killed saves left were removed.
    LeftoversRemoved,
  };
  Kind kind;
  std::string text;  // "另一个保存正在写这个文件夹，等待…", "上次保存到 "组" 时被中断，现已补完：…"
};

class Progress {
 public:
  virtual ~Progress() = default;
  // How much there is to do and how much is done, in the work's own unit
  // (formulas, lines; a save's bytes on the disk). SetDone comes after every
  // small step, millions of times: keep the number and show it elsewhere.
  virtual void SetTotal(uint64_t total) = 0;
  virtual void SetDone(uint64_t done) = 0;
  // True once 中止 or Ctrl-C asked the work to stop; asked as often as
  // SetDone is called.
  virtual bool Cancelled() const = 0;
  // A notice, on the work's thread. Work that has none to give (a run, the
  // statistics) never calls it, so its progress need not hear them.
  virtual void Notify(const WorkNotice& notice) { (void)notice; }
};

// Progress that no one watches and that is never cancelled: for work
// started without one (a test's save, a reader that asks nothing).
inline Progress& NoProgress() {
  class Unwatched final : public Progress {
   public:
    void SetTotal(uint64_t) override {}
    void SetDone(uint64_t) override {}
    bool Cancelled() const override { return false; }
  };
  static Unwatched none;
  return none;
}

// The base of what is thrown to carry control out of long work rather than
// to report an error: each is caught by the code that started the work (a
// save, a read), never shown as it is.
struct ControlFlow {
  virtual ~ControlFlow() = default;
};

// Thrown out of work that stopped because its Progress was cancelled, where
// the work has no result to return instead; the save or read that started it
// catches it and leaves every file as it was.
struct WorkCancelled : ControlFlow {};

}  // namespace hc
