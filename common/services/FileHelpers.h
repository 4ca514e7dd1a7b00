// FileHelpers: members of the service object Common. File and folder helpers on site paths, confined to the site folder.
// Each member takes the late-bound arguments of the call; Common's member
// table forwards to these.
#pragma once

#include "common/services/Common.h"

namespace qw::common {

class FileHelpers {
 public:
  explicit FileHelpers(Common& c) : c_(c) {}

  Variant CreateListFolder(Args a);
  Variant DeleteFolder(Args a);
  Variant DeleteFile(Args a);
  Variant CheckFileShowOrNot(Args a);
  Variant BackUpData(Args a);
  Variant CheckDir(Args a);
  Variant CheckFile(Args a);
  Variant MakeNewsDir(Args a);
  Variant WriteTOFile(Args a);
  Variant ReadFromFile(Args a);

 private:
  Common& c_;
};

}  // namespace qw::common
