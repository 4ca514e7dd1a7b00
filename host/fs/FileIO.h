// Whole-file helpers for native callers (the page generator, templates):
// bytes in and out, and text in code page 936, the encoding of every text
// file on disk. Writes go through AtomicFile, so a reader never sees a
// partial file. Paths are disk paths (UTF-8 names); backslashes are not
// translated here.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qw::fs {

// What tells one state of a file from another without reading it: its
// device and inode, size, and modification and change times to the
// nanosecond. A write through writeFileAtomic gives a new inode; a write in
// place moves the change time, which no caller can set back.
struct FileMark {
  uint64_t device = 0, inode = 0, size = 0;
  int64_t modified = 0, changed = 0;  // nanoseconds since the epoch
  bool operator==(const FileMark&) const = default;
};
// The mark of the regular file `path`; nullopt when there is none.
std::optional<FileMark> fileMark(const std::string& path);
// The mark of the regular file open as `fd`; nullopt (errno set) when fstat
// fails or it is no regular file.
std::optional<FileMark> descriptorMark(int fd);

// Reads the whole file. Returns false (and leaves `bytes` empty) when it
// cannot be read.
bool readFile(const std::string& path, std::string& bytes);
// Replaces the file with `bytes` through a temporary file and a rename.
// Raises qw::Error (76 missing folder, 70 permission denied).
void writeFileAtomic(const std::string& path, std::string_view bytes);
// True when `path` is a regular file that holds exactly `bytes`. Cheap when
// it does not: the size is compared first (one stat), the contents only
// when the sizes agree. False when the file cannot be read.
bool fileHolds(const std::string& path, std::string_view bytes);
// writeFileAtomic, unless the file holds `bytes` already: then it is left
// as it is (neither written nor renamed, its modification time and inode
// kept). True when it was written. `mark`, when given, receives the mark of
// the very file that now holds `bytes` (the one written, or the one found
// holding them, as it was when compared), whatever is at `path` later.
bool writeFileIfChanged(const std::string& path, std::string_view bytes, FileMark* mark = nullptr);
// writeFileIfChanged with the rename left to WriteBehind under `owner`:
// returns once the bytes are written beside the file (a file that was not
// there is in place at once). `done` receives the mark of the file that
// holds `bytes`: on this thread when it held them already or was new; else
// on WriteBehind's thread once the file is in place, or nullptr when that
// failed (which WriteBehind::report(owner) raises).
bool writeFileIfChangedBehind(const std::string& path, std::string_view bytes, const std::string& owner,
                              std::function<void(const FileMark*)> done);

// Reads a code page 936 text file into UTF-8. Bytes that are not valid code
// page 936 become U+FFFD. Returns false when the file cannot be read.
bool readTextFile(const std::string& path, std::string& utf8);
// As readTextFile, but also returns false when the file is not valid code
// page 936 text (`utf8` then holds the lenient decoding).
bool readTextFileStrict(const std::string& path, std::string& utf8);
// Writes UTF-8 text as code page 936, whole (see writeFileAtomic).
void writeTextFile(const std::string& path, std::string_view utf8);

}  // namespace qw::fs
