// WriteBehind: puts written files in place on a background thread, so that
// a writer with more to do (the next page of a publishing run) does not wait
// for the rename. Renaming a new file over an old one makes the file system
// start the new file's write-out inside the rename (so that a crash never
// leaves an empty file under the name), which costs a tenth of a page's
// build; behind the writer it overlaps the next page instead.
//
// Rules kept:
// - A reader sees the old file or the new one, as with AtomicFile::commit:
//   a file is whole (every byte written) before it is handed over; only its
//   rename waits. A crash leaves the old file.
// - Order: every write of a file through this layer (AtomicFile,
//   writeFileIfChanged) waits first until that file, if handed over before,
//   is in place, and every removal, copy or move (the file operations of
//   FsOps) until every file handed over is: nothing written or removed later
//   is overtaken by an earlier write. Files are told apart by their paths
//   made lexically normal.
// - Bounded: at most kPending files wait; commit() waits for room. So a
//   rename that waits on the disk holds up the writer only once kPending
//   more files are written.
// - No failure is lost: a failed rename is kept under the owner that handed
//   the file over; report(owner) raises those known so far (a publishing
//   run's next step does so) and finish(owner) waits for every file first
//   (its end page). At most kFailures are kept: beyond, the oldest is
//   dropped (an owner that never reports).
// Thread-safe. The background thread lives until the process ends.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "host/fs/AtomicFile.h"

namespace qw::fs {

class WriteBehind {
 public:
  static constexpr size_t kPending = 8;
  static constexpr size_t kFailures = 64;

  // Hands over `file` (open, its bytes all written) to be committed in the
  // background under `owner`. `done` then runs on the background thread with
  // the mark commit() gave, or with nullptr when the commit failed; it must
  // not raise (what it raises is dropped) and writes no file.
  using Done = std::function<void(const FileMark*)>;
  static void commit(AtomicFile file, std::string owner, Done done);
  // Waits until every file handed over so far is in place (or failed).
  static void settle();
  // Waits until the file `path`, if handed over, is in place (or failed).
  static void settle(const std::string& path);
  // Raises the first failure kept for `owner` since its last report
  // (qw::Error, naming the file), and forgets the rest of them; does not
  // wait for files still pending.
  static void report(const std::string& owner);
  // settle(), then report(owner).
  static void finish(const std::string& owner);
};

}  // namespace qw::fs
