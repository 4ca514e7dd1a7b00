// Rights: members of the service object Common. The rights test, the refusal and feedback scripts, and the login log.
// Each member takes the late-bound arguments of the call; Common's member
// table forwards to these.
#pragma once

#include "common/services/Common.h"

namespace qw::common {

class Rights {
 public:
  explicit Rights(Common& c) : c_(c) {}

  Variant ReturnPowerResult(Args a);
  Variant CheckPower(Args a);
  Variant ReturnErr(Args a);
  Variant Alert(Args a);
  Variant AlertHistory(Args a);
  Variant Confirm(Args a);
  Variant InsertLog(Args a);

 private:
  Common& c_;
};

}  // namespace qw::common
