/*
 * Carries out the listing, measuring, creating, deleting, copying, moving and renaming of files
 * and folders on a POSIX file system. The delete, copy and move entry points share one path:
 * settle pending writes, let sources() expand the given path into concrete items, let targetFor()
 * place each one where there is a destination, then call a helper per item. Failures are raised as
 * errors and nothing is rolled back, so items handled before the failing one stay changed. Whether
 * a link is followed depends on the choice between statPath and lstatPath, which differs from step
 * to step on purpose.
 */
#include "host/fs/FsOps.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/core/Error.h"
#include "host/fs/AtomicFile.h"
#include "host/fs/Confine.h"
#include "host/fs/FsUtil.h"
#include "host/fs/WriteBehind.h"

namespace qw::fs::ops {

namespace {

// Both conditions must hold: ".a.qwtmp-1" matches, "a.qwtmp-1" does not. Matching names are left
// out of listings and of folder copies.
bool isTempName(const std::string& n) {
  return n.size() > 1 && n[0] == '.' && n.find(".qwtmp-") != std::string::npos;
}

// Looks at the entry itself, so a dangling link counts as existing and its name as taken.
bool exists(const std::string& p) {
  struct stat st;
  return lstatPath(p, st);
}

// Tells a folder from a link to one only if st was filled by lstatPath; after statPath both look
// alike.
bool isRealDir(const struct stat& st) { return S_ISDIR(st.st_mode); }

// The sources a path names: the one item, or the matches of its wildcard.
// An empty parent means the current folder.
std::vector<std::string> sources(const std::string& raw, bool folders, long notFound) {
  std::string p = diskPath(raw);
  std::string name = lastComponent(p);
  if (!hasWildcard(name)) {
    struct stat st;
    // statPath follows links, so a link to a folder qualifies as a folder here, and one to a file
    // as a file.
    bool found = statPath(p, st) && (folders ? S_ISDIR(st.st_mode) : !S_ISDIR(st.st_mode));
    // A dangling link is still a file that can be deleted or moved.
    if (!found && !folders && lstatPath(p, st) && S_ISLNK(st.st_mode)) found = true;
    if (!found) raiseFs(notFound, p);
    return {p};
  }
  std::string parent = parentOf(p);
  std::string dir = parent.empty() ? "." : parent;
  if (!isDirectory(dir)) raiseFs(err::PathNotFound, dir);
  std::vector<std::string> out;
  for (const std::string& n : listNames(dir, folders))
    if (wildcardMatch(name, n)) out.push_back(joinPath(parent, n));
  if (out.empty()) raiseFs(notFound, p);
  return out;
}

// Where each source lands: inside `dst` when it names a folder to go into.
std::string targetFor(const std::string& source, const std::string& rawSrc,
                      const std::string& rawDst) {
  std::string d = diskPath(rawDst);
  bool into = endsWithSeparator(rawDst) || hasWildcard(lastComponent(diskPath(rawSrc)));
  if (!into) return d;
  if (!isDirectory(d)) raiseFs(err::PathNotFound, d);
  return joinPath(d, lastComponent(source));
}

void removeFile(const std::string& p, bool force) {
  struct stat st;
  if (!lstatPath(p, st)) raiseFs(err::FileNotFound, p);
  // The read-only test skips links, since unlink removes the link and leaves its target alone.
  if (!S_ISLNK(st.st_mode) && isReadOnly(st) && !force) raiseFs(err::PermissionDenied, p);
  if (::unlink(p.c_str()) != 0) raiseErrno(errno, err::FileNotFound, p);
}

void removeTree(const std::string& p, bool force) {
  struct stat st;
  if (!lstatPath(p, st)) raiseFs(err::PathNotFound, p);
  // listNames reports a link to a folder among the folders, so the recursion below can arrive here
  // with one. Treating it as a file keeps the walk from emptying the folder it points at.
  if (!isRealDir(st)) return removeFile(p, force);
  // Removing entries needs write permission on the folder that holds them, so a forced delete adds
  // the owner's write bit before descending.
  if (isReadOnly(st)) {
    if (!force) raiseFs(err::PermissionDenied, p);
    ::chmod(p.c_str(), (st.st_mode & 07777) | S_IWUSR);
  }
  // Contents go first because rmdir accepts only an empty folder.
  for (const std::string& n : listNames(p, true)) removeTree(joinPath(p, n), force);
  for (const std::string& n : listNames(p, false)) removeFile(joinPath(p, n), force);
  if (::rmdir(p.c_str()) != 0) raiseErrno(errno, err::PathNotFound, p);
}

void copyOneFile(const std::string& src, const std::string& dst, bool overwrite) {
  struct stat ss, ds;
  if (!statPath(src, ss) || S_ISDIR(ss.st_mode)) raiseFs(err::FileNotFound, src);
  if (statPath(dst, ds)) {
    if (S_ISDIR(ds.st_mode)) raiseFs(err::PermissionDenied, dst);
    if (!overwrite) raiseFs(err::FileAlreadyExists, dst);
    if (isReadOnly(ds)) raiseFs(err::PermissionDenied, dst);
    // Same device and inode means both paths reach one file, perhaps through a link or another
    // spelling of the path; copying it onto itself is refused.
    if (ds.st_dev == ss.st_dev && ds.st_ino == ss.st_ino) raiseFs(err::PermissionDenied, dst);
  }
  int fd = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) raiseErrno(errno, err::FileNotFound, src);
  try {
    // The output is committed only after the source has been read to its end, so a read error
    // leaves this block without a commit. The catch closes fd, which has no owner of its own, and
    // passes the error on.
    AtomicFile out(dst);
    char buf[65536];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      // A read interrupted by a signal has failed at nothing; it is tried again.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) raiseErrno(errno, err::FileNotFound, src);
      if (n == 0) break;
      out.write(std::string_view(buf, static_cast<size_t>(n)));
    }
    out.commit();
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  ::chmod(dst.c_str(), ss.st_mode & 07777);
}

void copySymlink(const std::string& src, const std::string& dst, bool overwrite) {
  std::vector<char> buf(4096);
  // readlink writes no terminator, so one byte of the 4096 is held back for the one added below.
  ssize_t n = ::readlink(src.c_str(), buf.data(), buf.size() - 1);
  if (n < 0) raiseErrno(errno, err::FileNotFound, src);
  buf[static_cast<size_t>(n)] = '\0';
  // symlink fails if the name is taken, so an old entry must be unlinked first. exists() also sees
  // a dangling link there, which following it would miss.
  if (exists(dst)) {
    if (!overwrite) raiseFs(err::FileAlreadyExists, dst);
    if (::unlink(dst.c_str()) != 0) raiseErrno(errno, err::PathNotFound, dst);
  }
  if (::symlink(buf.data(), dst.c_str()) != 0) raiseErrno(errno, err::PathNotFound, dst);
}

void copyTree(const std::string& src, const std::string& dst, bool overwrite) {
  struct stat ds;
  // An existing folder is merged into, but a link in its place raises, even one that points at a
  // folder.
  if (lstatPath(dst, ds)) {
    if (!S_ISDIR(ds.st_mode)) raiseFs(err::FileAlreadyExists, dst);
  } else if (::mkdir(dst.c_str(), 0755) != 0) {
    raiseErrno(errno, err::PathNotFound, dst);
  }
  DIR* d = ::opendir(src.c_str());
  if (!d) raiseErrno(errno, err::PathNotFound, src);
  // Names are collected and the handle closed before recursing, so a deep tree doesn't hold one
  // open folder per level.
  std::vector<std::string> names;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != ".." && !isTempName(n)) names.push_back(n);
  }
  ::closedir(d);
  for (const std::string& n : names) {
    std::string s = joinPath(src, n), t = joinPath(dst, n);
    struct stat st;
    // Entries are examined without following links: a link inside the tree is recreated as a link,
    // so one that points back up can't make the copy loop.
    if (!lstatPath(s, st)) continue;  // vanished meanwhile
    if (S_ISDIR(st.st_mode))
      copyTree(s, t, overwrite);
    else if (S_ISLNK(st.st_mode))
      copySymlink(s, t, overwrite);
    else
      copyOneFile(s, t, overwrite);
  }
}

// A folder cannot be copied or moved into itself.
void refuseInsideItself(const std::string& src, const std::string& target) {
  // Without this, copying "/a" to "/a/b" would create "/a/b", find it among the entries of "/a",
  // then create "/a/b/b", and so on down.
  if (pathInside(src, target)) raiseFs(err::PermissionDenied, target);
}

void moveOne(const std::string& src, const std::string& target, bool folder) {
  struct stat st;
  // rename would silently replace an existing file, so a taken target is ruled out beforehand.
  if (lstatPath(target, st)) raiseFs(err::FileAlreadyExists, target);
  if (folder) refuseInsideItself(src, target);
  if (::rename(src.c_str(), target.c_str()) == 0) return;
  int e = errno;
  // EXDEV is the one failure with a fallback, because rename can't cross file systems. There the
  // original is removed only once the copy has returned, so a failed copy leaves the source whole;
  // removal is forced so that read-only items don't stop the move halfway.
  if (e != EXDEV) raiseErrno(e, err::PathNotFound, target);
  // Another file system: copy, then remove the original.
  if (folder) {
    copyTree(src, target, false);
    removeTree(src, true);
  } else {
    copyOneFile(src, target, false);
    removeFile(src, true);
  }
}

}  // namespace

std::vector<std::string> listNames(const std::string& folder, bool folders) {
  std::vector<std::string> out;
  DIR* d = ::opendir(folder.c_str());
  if (!d) raiseErrno(errno, err::PathNotFound, folder);
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == ".." || isTempName(n)) continue;
    struct stat st;
    // The lstatPath fallback keeps dangling links, which then list among the non-folders. If both
    // calls fail, the entry has vanished and is skipped.
    if (!statPath(joinPath(folder, n), st) && !lstatPath(joinPath(folder, n), st)) continue;
    // A link to a folder lists as a folder (as a shortcut would open), but
    // deletion and measuring look at the link itself.
    if (S_ISDIR(st.st_mode) == folders) out.push_back(std::move(n));
  }
  ::closedir(d);
  return out;
}

void createFolder(const std::string& raw) {
  std::string p = diskPath(raw);
  if (p.empty()) raiseFs(err::PathNotFound, p);
  if (exists(p)) raiseFs(err::FileAlreadyExists, p);
  // Makes a single level: mkdir doesn't create missing parents, so their absence raises.
  if (::mkdir(p.c_str(), 0755) != 0) raiseErrno(errno, err::PathNotFound, p);
}

void deleteFile(const std::string& raw, bool force) {
  WriteBehind::settle();  // files handed over before are in place first
  std::string p = diskPath(raw);
  std::string parent = parentOf(p);
  // Checked apart from sources(), which would report a plain name in a missing folder as
  // FileNotFound instead of PathNotFound.
  if (!parent.empty() && !isDirectory(parent)) raiseFs(err::PathNotFound, p);
  for (const std::string& s : sources(raw, false, err::FileNotFound)) removeFile(s, force);
}

void deleteFolder(const std::string& raw, bool force) {
  WriteBehind::settle();  // files handed over before are in place first
  for (const std::string& s : sources(raw, true, err::PathNotFound)) {
    struct stat st;
    // A link that points at a folder is removed, not what it points at.
    if (lstatPath(s, st) && S_ISLNK(st.st_mode)) {
      if (::unlink(s.c_str()) != 0) raiseErrno(errno, err::PathNotFound, s);
      continue;
    }
    removeTree(s, force);
  }
}

void copyFile(const std::string& src, const std::string& dst, bool overwrite) {
  WriteBehind::settle();  // files handed over before are in place first
  for (const std::string& s : sources(src, false, err::FileNotFound))
    copyOneFile(s, targetFor(s, src, dst), overwrite);
}

void copyFolder(const std::string& src, const std::string& dst, bool overwrite) {
  WriteBehind::settle();  // files handed over before are in place first
  for (const std::string& s : sources(src, true, err::PathNotFound)) {
    std::string t = targetFor(s, src, dst);
    // Must come before copyTree, whose first step may already create the target.
    refuseInsideItself(s, t);
    copyTree(s, t, overwrite);
  }
}

void moveFile(const std::string& src, const std::string& dst) {
  WriteBehind::settle();  // files handed over before are in place first
  for (const std::string& s : sources(src, false, err::FileNotFound))
    moveOne(s, targetFor(s, src, dst), false);
}

void moveFolder(const std::string& src, const std::string& dst) {
  WriteBehind::settle();  // files handed over before are in place first
  for (const std::string& s : sources(src, true, err::PathNotFound))
    moveOne(s, targetFor(s, src, dst), true);
}

void rename(const std::string& path, const std::string& newName) {
  WriteBehind::settle();  // files handed over before are in place first
  // With separators and dot names refused, the item can change its name but not leave its folder.
  if (newName.empty() || newName.find_first_of("/\\") != std::string::npos || newName == "." ||
      newName == "..")
    raiseFs(err::InvalidProcedureCall, newName);
  std::string p = diskPath(path);
  std::string target = joinPath(parentOf(p), newName);
  // Has to precede the check for a taken name, which would otherwise find the item itself and
  // raise.
  if (target == p) return;
  struct stat st;
  if (lstatPath(target, st)) raiseFs(err::FileAlreadyExists, target);
  if (::rename(p.c_str(), target.c_str()) != 0) raiseErrno(errno, err::FileNotFound, p);
}

uint64_t folderSize(const std::string& path) {
  struct stat st;
  // The starting path may be a link to a folder, but entries below it are read with lstatPath, so
  // links add nothing and can't cause a loop. Files of 100 and 50 bytes beside a subfolder holding
  // 7 give 157.
  if (!statPath(path, st) || !S_ISDIR(st.st_mode)) raiseFs(err::PathNotFound, path);
  uint64_t total = 0;
  DIR* d = ::opendir(path.c_str());
  if (!d) raiseErrno(errno, err::PathNotFound, path);
  std::vector<std::string> sub;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    std::string c = joinPath(path, n);
    struct stat cs;
    if (!lstatPath(c, cs)) continue;
    if (S_ISDIR(cs.st_mode))
      sub.push_back(c);
    else if (S_ISREG(cs.st_mode))
      total += static_cast<uint64_t>(cs.st_size);
  }
  ::closedir(d);
  for (const std::string& s : sub) total += folderSize(s);
  return total;
}

}  // namespace qw::fs::ops
