// RefreshHtml: the page "Refresh/RefreshHtml.asp?ChannelID=n", a channel's
// publishing selection: six forms that each start a run of
// "RefreshHtmlSave.asp" (the newest items, items by date, items of chosen
// folders, all items, chosen folder pages, all folder pages).
//
// Rules kept here:
// - A login comes first. ChannelID 1 to 4 needs that channel's right (the
//   no-permission alert otherwise, and the browser goes back); another
//   number shows the page with no channel noun and empty folder lists; a
//   value that is no number is a type-mismatch error.
// - The folder lists come from the service object's folder tree; the forms'
//   check scripts build FolderID as a list of quoted IDs, which the run
//   takes apart and binds, never as query text.
// The page changes nothing.
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::common {

class RefreshHtml : public qw::Page {
 public:
  std::string_view className() const override { return "RefreshHtml"; }

 protected:
  void render() override;
};

}  // namespace qw::common
