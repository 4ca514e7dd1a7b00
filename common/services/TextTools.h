// TextTools: members of the service object Common. Text measures and cuts, unsafe characters, e-mail form, random values, content-page paths and new keys.
// Each member takes the late-bound arguments of the call; Common's member
// table forwards to these.
#pragma once

#include "common/services/Common.h"

namespace qw::common {

class TextTools {
 public:
  explicit TextTools(Common& c) : c_(c) {}

  Variant GotTopic(Args a);
  Variant ListTitle(Args a);
  Variant ReplaceBadChar(Args a);
  Variant IsValidEmail(Args a);
  Variant strLength(Args a);
  Variant MakeRandom(Args a);
  Variant MakeRandomChar(Args a);
  Variant GetFileName(Args a);
  Variant GetClassID(Args a);
  Variant GetInfoID(Args a);

 private:
  Common& c_;
};

}  // namespace qw::common
