// RetiredFiles: where a file replaced by a rename goes to be let go of.
//
// Renaming a new file over an old one unlinks the old one, and the last
// close of an unlinked file frees its blocks. On some disks freeing blocks
// waits on the device (a discard) for milliseconds, many times what writing
// the new file costs; done inline, it would make replacing a page cost many
// times writing a new one. So the writer takes a reference to the old file
// (an O_PATH descriptor) before the rename and hands it here; a few
// background threads close such descriptors, so that the freeing overlaps
// the writer's next steps and several wait on the device at once.
//
// Rules kept:
// - Nothing is seen of it by a reader: the name points to the new file
//   from the rename on; only the old file's blocks outlive it a little.
// - Bounded: at most kQueued descriptors wait; beyond that retire() closes
//   inline, so a burst of writes never holds more descriptors than that.
// - A crash frees what was waiting (the file system drops unlinked files
//   at mount), and the process's end closes it.
// Thread-safe.
#pragma once

#include <cstddef>

namespace qw::fs {

class RetiredFiles {
 public:
  static constexpr size_t kQueued = 128;
  static constexpr int kThreads = 8;

  // Closes `fd` (a descriptor of a file just unlinked or replaced) in the
  // background, or now when kQueued are waiting already.
  static void retire(int fd);
};

}  // namespace qw::fs
