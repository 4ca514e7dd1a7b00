// RefreshTopicsSave: the page "Refresh/RefreshSpecialSave.asp", the
// special-topic jobs. Types "Special" and "ChannelSpecial" are chained runs
// (the shared PositionRun) over the topics or the top-level folders whose
// topic summary pages are built, one page per request through the page
// generator's RefreshSpecials or RefreshChannelSpecials; Types "Index"
// builds the special-topic home page from the default special-home
// template in one request.
//
// Rules kept here:
// - The right QWRF10006 (channel 0) is tested first, on every step.
// - NewsNo and TotalNum must be whole numbers of 0 or more and
//   StartRefreshTime a number; a Types other than the three answers the
//   same "参数传递出错!". Nothing is built then.
// - Orders end in a unique key: topics by SpecialAddDate (newest first for
//   "New" and "Folder"), then ID; folders by CreateDate (newest first for
//   "Folder"), then ID. "ChannelSpecial" with "All" takes the top-level
//   folders of every channel, closed ones included.
// - The home page: a failing label pass does not stop the later ones; the
//   last failure is reported, HTML-encoded, and no file is written.
#pragma once

#include <string>
#include <string_view>

#include "host/page/Page.h"

namespace qw::common {

namespace publishing {
class PositionRun;
}

class RefreshTopicsSave : public qw::Page {
 public:
  std::string_view className() const override { return "RefreshTopicsSave"; }

 protected:
  void render() override;

 private:
  void specialStep(const std::string& flag);
  void channelSpecialStep(const std::string& flag);
  void specialIndex(publishing::PositionRun& out);
};

}  // namespace qw::common
