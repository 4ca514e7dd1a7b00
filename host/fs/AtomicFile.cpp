#include "host/fs/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "host/core/Error.h"
#include "host/fs/FsUtil.h"

namespace qw::fs {

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {
  std::string folder = parentOf(target_);
  std::string name = lastComponent(target_);
  if (name.empty()) raiseFs(err::PermissionDenied, target_);
  if (isDirectory(target_)) raiseFs(err::PermissionDenied, target_);
  // A hidden name, so folder listings taken meanwhile do not show it.
  std::string pattern = joinPath(folder.empty() ? "." : folder, "." + name + ".qwtmp-XXXXXX");
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  fd_ = ::mkostemp(buf.data(), O_CLOEXEC);
  if (fd_ < 0) raiseErrno(errno, err::PathNotFound, target_);
  temp_.assign(buf.data());
  // mkstemp makes 0600; keep the mode of the file being replaced, or the
  // usual 0644 for a new one, so the web front can still read it.
  struct stat st;
  mode_t mode = statPath(target_, st) ? (st.st_mode & 07777) : 0644;
  ::fchmod(fd_, mode);
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::write(std::string_view bytes) {
  if (fd_ < 0) raiseFs(fserr::BadFileMode, target_);
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      raiseErrno(errno, err::PathNotFound, target_);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
}

void AtomicFile::commit() {
  if (fd_ < 0) raiseFs(fserr::BadFileMode, target_);
  int e = ::close(fd_) == 0 ? 0 : errno;
  fd_ = -1;
  if (e == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0) e = errno;
  if (e != 0) {
    ::unlink(temp_.c_str());
    temp_.clear();
    raiseErrno(e, err::PathNotFound, target_);
  }
  temp_.clear();
}

void AtomicFile::discard() noexcept {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

}  // namespace qw::fs
