// OptionLists: members of the service object Common. Option lists of channels, channel folders and special topics.
// Each member takes the late-bound arguments of the call; Common's member
// table forwards to these.
#pragma once

#include "common/services/Common.h"

namespace qw::common {

class OptionLists {
 public:
  explicit OptionLists(Common& c) : c_(c) {}

  Variant ReturnChannelList(Args a);
  Variant ReturnTree(Args a);
  Variant ReturnSubList(Args a);
  Variant ReturnSpecial(Args a);

 private:
  Common& c_;
};

}  // namespace qw::common
