// RemoteContent: members of the service object Common. Copies of remote images, mail, inner links and component probes.
// Each member takes the late-bound arguments of the call; Common's member
// table forwards to these.
#pragma once

#include "common/services/Common.h"

namespace qw::common {

class RemoteContent {
 public:
  explicit RemoteContent(Common& c) : c_(c) {}

  Variant ReplaceBeyondUrl(Args a);
  Variant SaveBeyondFile(Args a);
  Variant SendMail(Args a);
  Variant ReplaceInnerLink(Args a);
  Variant IsObjInstalled(Args a);
  Variant IsExpired(Args a);
  Variant ExpiredStr(Args a);

 private:
  Common& c_;
};

}  // namespace qw::common
