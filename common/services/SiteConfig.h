// SiteConfig: members of the service object Common. Connections, the site configuration, site and channel addresses, the channels' upload settings, the list caches and the quote-stripped request value.
// Each member takes the late-bound arguments of the call; Common's member
// table forwards to these.
#pragma once

#include "common/services/Common.h"

namespace qw::common {

class SiteConfig {
 public:
  explicit SiteConfig(Common& c) : c_(c) {}

  Variant Conn(Args a);
  Variant ConnItem(Args a);
  Variant GetConfig(Args a);
  Variant GetDomain(Args a);
  Variant GetChannelDomain(Args a);
  Variant GetAutoDomain(Args a);
  Variant CopyRight(Args a);
  Variant ReturnChannel(Args a);
  Variant ReturnChannelAllowUpFilesTF(Args a);
  Variant ReturnChannelUpFilesDir(Args a);
  Variant ReturnChannelAllowUpFilesSize(Args a);
  Variant ReturnChannelAllowUpFilesType(Args a);
  Variant DelApplication(Args a);
  Variant G(Args a);
  Variant CloseConn(Args a);
  Variant CloseConnItem(Args a);

 private:
  Common& c_;
};

}  // namespace qw::common
