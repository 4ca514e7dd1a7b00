// RefreshTopics: the page "Refresh/RefreshSpecial.asp", the selection of
// the special-topic jobs: the topic pages (the newest ones, those of chosen
// top-level folders, or all), the topic summary pages of top-level folders
// (chosen or all), and the special-topic home page. Every form posts to
// "RefreshSpecialSave.asp" with Types and RefreshFlag in its address.
//
// Rules kept here: the right QWRF10006 (channel 0) is tested first; channel
// and folder names are HTML-encoded. Reads the open channels and their
// top-level live folders; changes nothing.
#pragma once

#include <string>
#include <string_view>

#include "host/page/Page.h"

namespace qw::common {

class RefreshTopics : public qw::Page {
 public:
  std::string_view className() const override { return "RefreshTopics"; }

 protected:
  void render() override;

 private:
  // The options of both folder lists: each open channel (in red, its number
  // as value) followed by its top-level live folders.
  std::string channelSpecialFolderList();
};

}  // namespace qw::common
