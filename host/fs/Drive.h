// Drive: the file system that holds a path, as GetDrive hands it out. There
// are no drive letters here: DriveLetter is "", Path and RootFolder are the
// mount point. Space figures come from statvfs at each read and are 64-bit
// (a Double in a Variant once they pass 32 bits).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/com/Dispatch.h"

namespace qw::fs {

class Drive : public Dispatch {
 public:
  // Raises 76 when `path` does not exist.
  static std::shared_ptr<Drive> of(const std::string& path);

  const std::string& mountPoint() const { return mount_; }
  uint64_t availableSpace() const;  // for an unprivileged writer
  uint64_t freeSpace() const;
  uint64_t totalSize() const;

  const MemberTable& members() const override;
  std::string_view className() const override { return "Drive"; }

 private:
  explicit Drive(std::string mount) : mount_(std::move(mount)) {}
  Variant AvailableSpace(Args);
  Variant FreeSpace(Args);
  Variant TotalSize(Args);
  Variant DriveLetter(Args);
  Variant Path(Args);
  Variant RootFolder(Args);
  Variant IsReady(Args);
  Variant DriveType(Args);
  Variant VolumeName(Args);
  Variant ShareName(Args);
  Variant SerialNumber(Args);

  std::string mount_;
};

}  // namespace qw::fs
