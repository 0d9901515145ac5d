#pragma once
// The system's side of writing a file so that it ends up the way a plain
// overwrite would leave it, yet is never half written where that can be
// avoided (files/file_replacement.h states what the user sees).
//
// On Linux and other POSIX systems:
//   - a symbolic link (or a chain of them) is followed and the file it names
//     is replaced; the link stays a link; except a link that another user
//     put in a sticky folder writable by everyone (ForeignLink), wherever
//     it leads (a file, a device, a FIFO);
//   - an existing file that the user may not write (chmod 444, an immutable
//     file) is refused, as a plain overwrite is: ReadOnlyFile;
//   - a regular file, or a path where nothing stands, is replaced whole: the
//     content goes to an unnamed temporary file in the same folder (one
//     named .hengchuan-XXXXXX.tmp where the file system has no unnamed
//     files), which is given the old file's owner, group, permission bits,
//     ACL and extended attributes, flushed to disk and renamed over the
//     target; the folder is flushed after the rename. A process killed at
//     any moment leaves the old file whole or the new one whole. A hard link
//     to the old file keeps the old content (the rename breaks the link);
//   - the target is written in place, as well-known save-file classes fall
//     back to, where no file can be created beside it (a folder the user may
//     not write), where the new file would not get what the old one has
//     (another owner, permission bits or an ACL the file system will not set
//     on it: FAT, exFAT, FUSE, network file systems) and where the rename is
//     refused (a bind-mounted file, another user's file in a sticky folder,
//     another device). The new content first goes whole to a staging file
//     (the temporary file beside the target, made private to the user,
//     where one could be made; else in `stagingFolder`, the user's cache),
//     and the target's space is
//     reserved (posix_fallocate) before the first byte changes: a full disk
//     or a file-size limit leaves the old file whole. Only a failure after
//     that (an I/O error) leaves it changed: PartlyWritten says how, and the
//     staging file still holds the whole new content;
//   - anything else that stands at the path (a device such as /dev/null, a
//     FIFO, /dev/stdout) is opened and written directly and stays what it is,
//     except a FIFO that another user put in a sticky folder writable by
//     everyone (ForeignPipe);
//   - every name a later step relies on is flushed in its folder first: a
//     temporary file's name (and, for one that was unnamed, its link count)
//     once it is prepared, the target's name after the rename or link that
//     put it in place;
//   - the file-size limit's signal (SIGXFSZ) is ignored from the first
//     replacement on, so that exceeding the limit is the write's error
//     (EFBIG), not the end of the process;
//   - the new content is sent to the disk a piece at a time as it is
//     written (sync_file_range: each piece's writing started once it is
//     whole, the one before it waited for; fdatasync where that is not
//     supported), so that Flushed() says how much has reached the disk, the
//     disk works while the content is made, and the flush before the file is
//     put in place has only the last piece left to wait for. A slow disk
//     thus holds up the writer as it goes, between pieces, where it can be
//     stopped, rather than all at once at the end, where it could not.
// On Windows the same, except:
//   - the temporary file always has a hidden name (Windows has no unnamed
//     files) and the hidden attribute, which it loses just before it takes
//     the target's name; it is created with FILE_FLAG_WRITE_THROUGH and
//     flushed, then put in place with ReplaceFileW, which keeps the old
//     file's attributes and security (its permissions), or
//     MoveFileExW(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) where
//     ReplaceFileW cannot; a process ended from outside (TerminateProcess)
//     between creating and placing it leaves the temporary file behind, the
//     old file whole;
//   - in place, the end of the file is set to the new size before the first
//     byte is written;
//   - the pieces are flushed with FlushFileBuffers (the temporary and
//     staging files are written through to the disk already);
//   - a symbolic link at the path is not followed: it is replaced by the file
//     (links need a privilege there and are rare);
//   - a device (NUL, CON) is written directly, as on POSIX.
// Several replacements may be under way at once (a group save prepares all
// its files before placing any): RemovePendingTemporaryFile() removes every
// named temporary file among them that no journal has taken over (Keep()).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/system_error.h"

namespace hc::platform {

// Errors that a test makes the system give where no file system at hand
// gives them (FAT, a full disk, a bind mount): each, when not 0, is the
// errno value that the call reports in place of making it.
struct InjectedErrors {
  int keepOwnerAndMode = 0;      // setting the new file's owner, group, mode and ACL
  int reserveSpace = 0;          // reserving the space of an in-place write
  int rename = 0;                // putting the new file in place
  int64_t writeFailsAfter = -1;  // an in-place write fails with EIO after this many bytes
};

// A symbolic link on the way to the target that is not followed: it stands
// in a folder that is sticky and writable by everyone (/tmp) and belongs
// neither to this user nor to the folder's owner, so another user may have
// put it there to lead the save elsewhere (the kernel's protected_symlinks
// rule, applied here since the program reads links itself). Nothing is
// written. `owner` names the link's owner.
class ForeignLink : public SystemError {
 public:
  ForeignLink(const std::filesystem::path& link, std::string owner)
      : SystemError(EPERM, "follow", link), owner(std::move(owner)) {}
  std::string owner;
};

// A FIFO at the target (or where its links lead) that another user put in a
// folder that is sticky and writable by everyone: it is not written, since
// that user could read what the save writes or keep it waiting for ever (the
// kernel's protected_fifos rule). `owner` names the FIFO's owner.
class ForeignPipe : public SystemError {
 public:
  ForeignPipe(const std::filesystem::path& pipe, std::string owner)
      : SystemError(EPERM, "open", pipe), owner(std::move(owner)) {}
  std::string owner;
};

// The file exists and may not be written (EACCES or EPERM on opening it).
class ReadOnlyFile : public SystemError {
 public:
  ReadOnlyFile(int error, const std::filesystem::path& file) : SystemError(error, "open", file) {}
};

// Writing in place failed after the old content had begun to change: the
// file now holds the first `written` bytes of the `total` new ones, then
// whatever of its `oldSize` old bytes lies beyond them.
class PartlyWritten : public SystemError {
 public:
  PartlyWritten(int error, const char* operation, const std::filesystem::path& file, uint64_t written, uint64_t total,
                uint64_t oldSize)
      : SystemError(error, operation, file), written(written), total(total), oldSize(oldSize) {}

  uint64_t written;
  uint64_t total;
  uint64_t oldSize;
};

struct ReplacementOptions {
  // A temporary file with a name even where the system has unnamed ones, so
  // that a journal can name it.
  bool namedTemporary = false;
  // Where the new content of a file written in place waits until it is
  // written (a folder the user may write; it must exist). Empty: nowhere, and
  // a file that must be written in place is refused (ENOENT on "stage").
  std::filesystem::path stagingFolder;
  const InjectedErrors* injected = nullptr;
  // The pieces the new content is flushed in as it is written; 0 flushes it
  // only once, when it is prepared (benchmarks compare the two, tests make
  // pieces tiny).
  uint64_t flushPieceBytes = kFlushPieceBytes;
  static constexpr uint64_t kFlushPieceBytes = uint64_t{16} << 20;
};

class FileReplacement {
 public:
  enum class Mode { Replace, InPlace, Direct };

  // Opens the way to `target`. SystemError when it cannot be written,
  // ReadOnlyFile (a SystemError too) when a plain overwrite would be refused.
  FileReplacement(const std::filesystem::path& target, const ReplacementOptions& options);
  // Without Place(), the new content is dropped and the target is as it was.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Writes on, flushing each piece as it becomes whole. SystemError.
  void Write(std::string_view bytes);
  // How many of the bytes written have reached the disk (all once
  // prepared; all that went to a device or a pipe).
  uint64_t Flushed() const;
  // Everything short of putting the new content in place: flushed to disk,
  // with what it takes from the old file; in place, its space reserved.
  // SystemError; the target is as it was.
  void Prepare();
  // Puts the prepared content in place. SystemError (the target as it was),
  // or PartlyWritten (a SystemError that says what the target now holds).
  void Place();
  void Commit() {
    Prepare();
    Place();
  }
  // How the target is written; it may turn from Replace to InPlace until
  // Place() is done.
  Mode mode() const;
  // After Prepare(): the file that holds the new content (a named temporary
  // file beside the target, or the staging file of an in-place write), and
  // the target it goes to (symbolic links followed). Empty for Direct and for
  // an unnamed temporary file.
  std::filesystem::path PreparedContent() const;
  std::filesystem::path ResolvedTarget() const;
  // The size of the file the target was when it was opened (0 where none stood).
  uint64_t OldSize() const;
  // The prepared content now belongs to a journal: it is no longer removed
  // when the process is ended from outside, nor when this object goes
  // without Place(). Place() still removes it once it is in place.
  void Keep();

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// Removes the named temporary files of the replacements under way. Safe in a
// signal handler or a console control handler, which then end the process.
void RemovePendingTemporaryFile() noexcept;

// Puts the prepared content `from` that a journal names in place at `to`
// again, after the process that prepared it was ended: `inPlace` false, by
// a rename (written in place where the rename is refused, as Place() does);
// true, written into `to` in place. `from` is gone afterwards. `from` is
// looked at without following a link and must be a regular file with no
// second name, of this user's or of the owner of `to` (a prepared file
// takes the old file's owner; on Windows, where it keeps the user as its
// owner, of this user's only): else SystemError (EPERM, "trust") and
// nothing changes. `to` is
// written without following a link. SystemError.
void PutInPlace(const std::filesystem::path& from, const std::filesystem::path& to, bool inPlace);

// Removes `file` (nothing stands there afterwards) and flushes its folder.
// SystemError, except where nothing stood.
void RemoveFileDurably(const std::filesystem::path& file);

// Writes `bytes` as the new file `to` unless something stands there: written
// whole under a temporary name beside it, then given its name by a call that
// never replaces a file. True when `to` exists afterwards.
bool CreateFileIfMissing(const std::filesystem::path& to, std::string_view bytes);

}  // namespace hc::platform
