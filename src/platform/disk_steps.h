#pragma once
// The steps of a save that decide what a power cut leaves on a file system
// without a metadata journal (ext2, ext4 without its journal, FAT, exFAT):
// a name made, linked, renamed or removed in a folder, a folder made, a file
// or a folder flushed, a file written in place. The platform reports each as
// it happens to a watcher that a test sets, which checks that every name is
// flushed in its folder before a step relies on it. Without a watcher
// nothing is reported (one load of an atomic pointer per step).
#include <string>

namespace hc::platform {

struct DiskStep {
  enum class Kind { Create, Link, Rename, Remove, MakeFolder, SyncFile, SyncFolder, WriteInPlace };
  Kind kind;
  // The folder a name step changes, or the folder SyncFolder flushed: its
  // identity (device and inode), the same for every path that leads to it.
  std::string folder;
  std::string name;  // the name made, linked or removed; Rename: the new name
  std::string from;  // Rename: the old name
  // The file a step is about: Create, Link (the file given the name),
  // MakeFolder (the new folder), SyncFile, WriteInPlace (the target).
  std::string file;
};

class DiskStepWatcher {
 public:
  virtual ~DiskStepWatcher() = default;
  // Called on the thread that takes the step, right after it succeeded.
  virtual void Saw(const DiskStep& step) = 0;
};

// Sets the watcher for the whole process (tests only); nullptr stops.
void WatchDiskSteps(DiskStepWatcher* watcher);

// For the platform's own code: the watcher, or nullptr.
DiskStepWatcher* DiskStepsWatched();

}  // namespace hc::platform
