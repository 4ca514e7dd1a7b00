// AtomicFile: writes a file whole. Bytes go to a temporary file in the same
// folder (so the final rename never crosses a file system) and commit()
// renames it over the target, so a reader sees either the old file or the
// new one, never half of either. The file is written as a nameless file of
// the folder (O_TMPFILE, where the file system has it) and named at commit:
// a file that did not exist is linked under its name (when one of that name
// appeared meanwhile, it takes a temporary name and the rename as below), a
// replacement is linked under a temporary name and renamed over it. The
// temporary file is hidden and named after the target, the process id and
// a per-process counter (".x.html.qwtmp-<pid>-<n>"), made with O_EXCL: two
// writers never share one, and another name is taken only when a crashed
// writer left one. A writer destroyed without commit() removes its
// temporary file. No fsync: a crash may lose the new file, never expose a
// torn one to a running reader. The file a rename replaces is let go of in
// the background (RetiredFiles), so that freeing its blocks stays out of
// the writer's time.
#pragma once

#include <string>
#include <string_view>

#include "host/fs/FileIO.h"

namespace qw::fs {

class AtomicFile {
 public:
  // Opens the temporary file beside `target`, once a write of it handed to
  // WriteBehind is in place. Raises qw::Error (76 when the folder is
  // missing, 70 when it cannot be written).
  explicit AtomicFile(std::string target);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  // The temporary file passes to the new object (WriteBehind takes a
  // written file so); the one moved from holds nothing.
  AtomicFile(AtomicFile&& other) noexcept;
  AtomicFile& operator=(AtomicFile&&) = delete;

  void write(std::string_view bytes);
  // Renames the temporary file over the target; raises on failure. Further
  // writes raise. Returns the mark of the file written, as it is once under
  // its name (read from its descriptor, so it is this file's even when
  // another writer has put its own file at the name since).
  FileMark commit();
  // Drops the temporary file; the target is untouched.
  void discard() noexcept;
  bool open() const { return fd_ >= 0; }
  // True when the target was there when this was opened: commit() renames
  // over it (else it links a new file under the name).
  bool replacing() const { return replacing_; }
  const std::string& target() const { return target_; }

 private:
  std::string target_;
  std::string temp_;
  int fd_ = -1;
  bool replacing_ = false;
};

}  // namespace qw::fs
