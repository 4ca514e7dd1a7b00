// AdminPager: members of the service object Common. The paging bar of the administration lists.
// Each member takes the late-bound arguments of the call; Common's member
// table forwards to these.
#pragma once

#include "common/services/Common.h"

namespace qw::common {

class AdminPager {
 public:
  explicit AdminPager(Common& c) : c_(c) {}

  Variant ShowPage(Args a);
  Variant ShowPagePara(Args a);
  Variant ShowPageParamter(Args a);

 private:
  Common& c_;
};

}  // namespace qw::common
