#include "host/fs/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>
#include <string>
#include <utility>

#include "host/core/Error.h"
#include "host/fs/FsUtil.h"
#include "host/fs/RetiredFiles.h"
#include "host/fs/WriteBehind.h"

namespace qw::fs {

namespace {

// The next temporary name of this process: its id and a counter, so two
// writers (threads or processes) never pick the same name and no name is
// tried twice.
std::string nextTempSuffix() {
  static std::atomic<unsigned long long> counter{0};
  return ".qwtmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1, std::memory_order_relaxed));
}

// A name left by a writer that crashed (the same id again after a restart)
// is passed over; more than this many in a row is no accident.
constexpr int kStaleNames = 64;

// The hidden name beside `target` that `claim` could take (it makes a file
// of that name and says whether it did); raises with the last error when
// none could be taken.
template <class Claim>
std::string claimTempName(const std::string& target, Claim claim) {
  const std::string folder = parentOf(target);
  // A hidden name, so folder listings taken meanwhile do not show it.
  const std::string base = joinPath(folder.empty() ? "." : folder, "." + lastComponent(target));
  for (int stale = 0;; ++stale) {
    std::string temp = base + nextTempSuffix();
    if (claim(temp)) return temp;
    if (errno != EEXIST || stale == kStaleNames) raiseErrno(errno, err::PathNotFound, target);
  }
}

}  // namespace

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {
  // A write of this file handed over earlier goes first.
  WriteBehind::settle(target_);
  std::string folder = parentOf(target_);
  std::string name = lastComponent(target_);
  if (name.empty()) raiseFs(err::PermissionDenied, target_);
  struct stat st;
  const bool exists = statPath(target_, st);
  if (exists && S_ISDIR(st.st_mode)) raiseFs(err::PermissionDenied, target_);
  const std::string dir = folder.empty() ? "." : folder;
  replacing_ = exists;
  // The file is written without a name, given one at commit (where the file
  // system allows it): nothing left behind by a crash, and no name made in
  // the folder before the bytes are all there. A new file takes its name
  // there; a replacement a temporary name, then the rename.
  // It is named through /proc/self/fd, so only where that is mounted.
  static const bool nameable = ::access("/proc/self/fd", X_OK) == 0;
  if (nameable) {
    fd_ = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd_ < 0 && (errno == ENOENT || errno == ENOTDIR || errno == EACCES || errno == EROFS))
      raiseErrno(errno, err::PathNotFound, target_);
  }
  if (fd_ < 0)
    temp_ = claimTempName(target_, [&](const std::string& temp) {
      fd_ = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      return fd_ >= 0;
    });
  // Keep the mode of the file being replaced, or the usual 0644 for a new
  // one, so the web front can still read it (not narrowed by the umask).
  ::fchmod(fd_, exists ? (st.st_mode & 07777) : 0644);
}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : target_(std::move(other.target_)),
      temp_(std::move(other.temp_)),
      fd_(std::exchange(other.fd_, -1)),
      replacing_(other.replacing_) {
  other.temp_.clear();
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

FileMark AtomicFile::commit() {
  if (fd_ < 0) raiseFs(fserr::BadFileMode, target_);
  // The file's mark is taken from a second descriptor of it once it has its
  // name (linking and renaming move its change time); the first is closed
  // before, so that an error reported at close leaves the target as it was.
  const int held = ::dup(fd_);
  if (held < 0) {
    const int e = errno;
    discard();
    raiseErrno(e, err::PathNotFound, target_);
  }
  struct Held {
    int fd;
    ~Held() { ::close(fd); }
  } keep{held};
  auto named = [&] {
    const std::optional<FileMark> mark = descriptorMark(held);
    if (!mark) raiseErrno(errno, err::PathNotFound, target_);
    return *mark;
  };
  if (temp_.empty()) {
    // The nameless file takes the target's name, unless a file of that name
    // came meanwhile: then it gets a temporary name and is renamed over it.
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    if (!replacing_ && ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      const int e = ::close(fd_) == 0 ? 0 : errno;
      fd_ = -1;
      if (e != 0) raiseErrno(e, err::PathNotFound, target_);
      return named();
    }
    try {
      temp_ = claimTempName(target_, [&](const std::string& temp) {
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0;
      });
    } catch (...) {
      discard();
      throw;
    }
  }
  int e = ::close(fd_) == 0 ? 0 : errno;
  fd_ = -1;
  // The file replaced is held open across the rename and let go of in the
  // background (see RetiredFiles): freeing its blocks stays out of the
  // writer's time.
  const int replaced = e == 0 ? ::open(target_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC) : -1;
  if (e == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0) e = errno;
  if (e != 0) {
    if (replaced >= 0) ::close(replaced);
    ::unlink(temp_.c_str());
    temp_.clear();
    raiseErrno(e, err::PathNotFound, target_);
  }
  temp_.clear();
  RetiredFiles::retire(replaced);
  return named();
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
