/*
 * Finds the mount point for a path once, in of(), and answers later questions by asking the system
 * about that stored mount point. Sizes are block counts times the fragment size, and a failing
 * query raises path not found, except in IsReady and SerialNumber, which turn it into a value.
 */
#include "host/fs/Drive.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include "host/core/Error.h"
#include "host/fs/Folder.h"
#include "host/fs/FsUtil.h"

namespace qw::fs {

namespace {

struct statvfs fsStats(const std::string& p) {
  struct statvfs v{};
  if (::statvfs(p.c_str(), &v) != 0) raiseFs(err::PathNotFound, p);
  return v;
}

}  // namespace

std::shared_ptr<Drive> Drive::of(const std::string& path) {
  std::string p = absolutePath(path);
  struct stat st;
  if (!statPath(p, st)) raiseFs(err::PathNotFound, p);
  // The mount point is the highest ancestor on the same device.
  std::string mount = p;
  // With a file system mounted at /data, /data/site/a.txt climbs to /data and stops there, since /
  // has another device number. An ancestor that cannot be examined also ends the climb.
  while (mount != "/") {
    std::string up = parentOf(mount);
    struct stat ps;
    if (up.empty() || !statPath(up, ps) || ps.st_dev != st.st_dev) break;
    mount = up;
  }
  // The constructor is private, so std::make_shared could not call it.
  return std::shared_ptr<Drive>(new Drive(mount));
}

uint64_t Drive::availableSpace() const {
  auto v = fsStats(mount_);
  // Widening before the multiplication keeps it in 64 bits: 2000000 blocks of 4096 bytes are
  // 8192000000.
  return static_cast<uint64_t>(v.f_bavail) * v.f_frsize;
}
uint64_t Drive::freeSpace() const {
  auto v = fsStats(mount_);
  // f_bfree also counts blocks reserved for privileged users, so this can exceed availableSpace().
  return static_cast<uint64_t>(v.f_bfree) * v.f_frsize;
}
uint64_t Drive::totalSize() const {
  auto v = fsStats(mount_);
  return static_cast<uint64_t>(v.f_blocks) * v.f_frsize;
}

const MemberTable& Drive::members() const {
  using M = Members<Drive>;
  static const MemberTable t{
      M::get("AvailableSpace", &Drive::AvailableSpace),
      M::get("FreeSpace", &Drive::FreeSpace),
      M::get("TotalSize", &Drive::TotalSize),
      M::get("DriveLetter", &Drive::DriveLetter),
      M::get("Path", &Drive::Path),
      M::get("", &Drive::Path),
      M::get("RootFolder", &Drive::RootFolder),
      M::get("IsReady", &Drive::IsReady),
      M::get("DriveType", &Drive::DriveType),
      M::get("VolumeName", &Drive::VolumeName),
      M::get("ShareName", &Drive::ShareName),
      M::get("SerialNumber", &Drive::SerialNumber),
  };
  return t;
}

Variant Drive::AvailableSpace(Args) { return Variant(static_cast<long long>(availableSpace())); }
Variant Drive::FreeSpace(Args) { return Variant(static_cast<long long>(freeSpace())); }
Variant Drive::TotalSize(Args) { return Variant(static_cast<long long>(totalSize())); }
Variant Drive::DriveLetter(Args) { return Variant(""); }
Variant Drive::Path(Args) { return Variant(mount_); }
Variant Drive::RootFolder(Args) { return Variant(Folder::open(mount_)); }
// Calls statvfs directly, because fsStats would raise where the answer should be False.
Variant Drive::IsReady(Args) {
  struct statvfs v{};
  return Variant(::statvfs(mount_.c_str(), &v) == 0);
}
Variant Drive::DriveType(Args) { return Variant(2); }  // a fixed disk
Variant Drive::VolumeName(Args) { return Variant(""); }
Variant Drive::ShareName(Args) { return Variant(""); }
Variant Drive::SerialNumber(Args) {
  struct stat st;
  // The mask keeps the low 31 bits, so the number is never negative: device 0x80000801 gives 2049.
  return Variant(statPath(mount_, st) ? static_cast<long long>(st.st_dev & 0x7FFFFFFF) : 0LL);
}

}  // namespace qw::fs
