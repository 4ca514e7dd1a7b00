// DateDialog: the date dialog ("Dialog/DateDialog.asp"), opened by the
// channel forms through OpenThenSetValue in a window of 200 by 110 pixels:
// year (1900 to ten years ahead, so a birthday fits), month and day
// selects standing at today, "确定" and "取消". 确定
// hands the day back through DialogReturn (../JS/Public.js) as "yyyy-M-d",
// or with shownow=true as "yyyy-M-d H:mm:ss" with the time the dialog was
// opened; 取消 and Escape close it with no answer.
//
// Only a logged-in administrator gets it; anyone else gets the refusal and
// the window closes. A day the month does not have cannot be chosen (the
// day list follows the month). Reads no table; the one request value,
// shownow, only chooses between the two forms.
#pragma once

#include "host/page/Page.h"

namespace qw::site {

class DateDialog : public qw::Page {
 public:
  std::string_view className() const override { return "DateDialog"; }

 protected:
  void render() override;
};

}  // namespace qw::site
