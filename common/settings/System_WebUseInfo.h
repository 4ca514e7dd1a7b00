// System_WebUseInfo: the page "System_WebUseInfo.asp", the disk space the
// web site takes: one row per first-level folder of the site root with a
// bar of its share, the site root's own files, and the site total.
//
// Rules kept here:
// - Sizes are 64-bit byte counts. A size text is whole kilobytes above 1024
//   bytes, then megabytes and gigabytes of those kilobytes, printed as the
//   language prints numbers (no fixed places).
// - A share is part / total * 100 rounded half to even; a total of zero
//   gives a share of 0.
// - The helpers reach the disk through the file-system object named by
//   FsoObjName; the folder listing uses the standard one. No table is read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/settings/SettingsForm.h"
#include "host/page/Page.h"

namespace qw::common {

class System_WebUseInfo : public qw::Page {
 public:
  const MemberTable& members() const override;
  std::string_view className() const override { return "System_WebUseInfo"; }

  // "<font face=verdana>1464&nbsp;KB</font>" and so on.
  static std::string sizeText(uint64_t bytes);
  // The share in percent, 0 when `total` is 0.
  static long share(uint64_t part, uint64_t total);

 protected:
  void render() override;

 private:
  Variant ShowSpaceInfo(Args a);
  Variant Showspecialspaceinfo(Args a);
  Variant Drawbar(Args a);
  Variant Drawspecialbar(Args a);

  // Sizes through the configured file-system object.
  uint64_t folderSize(const std::string& sitePath);
  uint64_t programFilesSize();

  SettingsForm form_{*this};
};

}  // namespace qw::common
