// LabelPickers: members of the service object Common. Label folder trees, label and snippet pickers, and the code choosers (date formats, link targets, picture styles, file-path codes).
// Each member takes the late-bound arguments of the call; Common's member
// table forwards to these.
#pragma once

#include "common/services/Common.h"

namespace qw::common {

class LabelPickers {
 public:
  explicit LabelPickers(Common& c) : c_(c) {}

  Variant ReturnLabelFolderTree(Args a);
  Variant ReturnSubLabelFolderTree(Args a);
  Variant ReturnLabelInfo(Args a);
  Variant ReturnJSInfo(Args a);
  Variant ReturnDateFormat(Args a);
  Variant ReturnOpenTypeStr(Args a);
  Variant ReturnPictureStyle(Args a);
  Variant GetFsoTypeStr(Args a);

 private:
  Common& c_;
};

}  // namespace qw::common
