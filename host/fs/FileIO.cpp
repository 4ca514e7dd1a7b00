#include "host/fs/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "host/fs/AtomicFile.h"
#include "host/fs/WriteBehind.h"
#include "host/text/CodePage.h"

namespace qw::fs {

bool readFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) bytes.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      bytes.clear();
      return false;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

void writeFileAtomic(const std::string& path, std::string_view bytes) {
  AtomicFile f(path);
  f.write(bytes);
  f.commit();
}

namespace {

FileMark markOf(const struct stat& st) {
  auto ns = [](const struct timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000LL + t.tv_nsec; };
  return FileMark{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<uint64_t>(st.st_size),
                  ns(st.st_mtim), ns(st.st_ctim)};
}

// fileHolds; `mark`, when given and the file holds `bytes`, is the file's
// mark as it was before its bytes were read (a write since moves it).
bool holds(const std::string& path, std::string_view bytes, FileMark* mark) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) != bytes.size())
    return false;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  if (mark) {
    const std::optional<FileMark> now = descriptorMark(fd);
    if (!now) {
      ::close(fd);
      return false;
    }
    *mark = *now;
  }
  // Read to the end: a file that grew or shrank since the stat is not equal.
  char buf[65536];
  size_t at = 0;
  bool same = true;
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      same = same && n == 0 && at == bytes.size();
      break;
    }
    const size_t got = static_cast<size_t>(n);
    if (got > bytes.size() - at || bytes.compare(at, got, std::string_view(buf, got)) != 0) {
      same = false;
      break;
    }
    at += got;
  }
  ::close(fd);
  return same;
}

}  // namespace

bool fileHolds(const std::string& path, std::string_view bytes) { return holds(path, bytes, nullptr); }

std::optional<FileMark> fileMark(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return markOf(st);
}

std::optional<FileMark> descriptorMark(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return std::nullopt;
  if (!S_ISREG(st.st_mode)) {
    errno = EINVAL;
    return std::nullopt;
  }
  return markOf(st);
}

namespace {

// The file `path` with `bytes` written beside it, not yet committed; none
// when it holds them already (`found` then receives its mark). A write of
// it handed over earlier is in place before it is compared.
std::optional<AtomicFile> written(const std::string& path, std::string_view bytes, FileMark* found) {
  WriteBehind::settle(path);
  std::optional<AtomicFile> f;
  if (holds(path, bytes, found)) return f;
  f.emplace(path);
  f->write(bytes);
  return f;
}

}  // namespace

bool writeFileIfChanged(const std::string& path, std::string_view bytes, FileMark* mark) {
  std::optional<AtomicFile> f = written(path, bytes, mark);
  if (!f) return false;
  const FileMark committed = f->commit();
  if (mark) *mark = committed;
  return true;
}

bool writeFileIfChangedBehind(const std::string& path, std::string_view bytes, const std::string& owner,
                              std::function<void(const FileMark*)> done) {
  FileMark found;
  std::optional<AtomicFile> f = written(path, bytes, &found);
  if (!f) {
    if (done) done(&found);
    return false;
  }
  // Only a replacement waits on the rename; a new file is linked at once.
  if (f->replacing()) {
    WriteBehind::commit(std::move(*f), owner, std::move(done));
  } else {
    const FileMark committed = f->commit();
    if (done) done(&committed);
  }
  return true;
}

bool readTextFile(const std::string& path, std::string& utf8) {
  std::string bytes;
  utf8.clear();
  if (!readFile(path, bytes)) return false;
  utf8 = text::fromCp936(bytes);
  return true;
}

bool readTextFileStrict(const std::string& path, std::string& utf8) {
  std::string bytes;
  utf8.clear();
  if (!readFile(path, bytes)) return false;
  return text::fromCp936(bytes, utf8);
}

void writeTextFile(const std::string& path, std::string_view utf8) {
  writeFileAtomic(path, text::toCp936(utf8));
}

}  // namespace qw::fs
