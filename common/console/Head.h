// Head: the console's top bar ("Head.asp" in frame "FrameTop"): the title
// row with the optional news frame and the row of twelve section buttons.
//
// A button is enabled by the administrator's rights (module keys through
// the rights test, channel rights from the Session) and, for the
// channel buttons, by the channel's open status; with NonPowerShowStyle 0
// a disabled button shows greyed and inert, otherwise it is left out and
// the others keep their numbers. A request without a Referer (an address
// typed in) gets only a refusal line. The news frame's address is a
// setting: the Application value "ConsoleNewsUrl", else the environment
// variable QWCMS_CONSOLE_NEWS_URL; empty means no frame.
#pragma once

#include <string>

#include "host/page/Page.h"

namespace qw::common {

class Head : public qw::Page {
 public:
  std::string_view className() const override { return "Head"; }

 protected:
  void render() override;

 private:
  std::string newsUrl();
  bool channelOpen(int channel);
  // Whether the channel's Session right (ArticlePower, ...) is set and not 0.
  bool channelRight(int channel);
  std::string statusScript();
  std::string clickScript();
  std::string buttonRow();
};

}  // namespace qw::common
