// ChannelBrowser: the browser of a channel ("Article_Main.asp",
// "Picture_Main.asp" in MainFrame): one folder's sub-folders and items, a
// search's items of every folder, or one folder's verified or unverified
// items, in one of four display modes (1 icons, 2 tiles, 3 list, 4
// detailed list), under the toolbar and the mode chooser, with the paging
// bar. One engine over the channel's row of the descriptor and its look
// (icons, captions, marks; a table in ChannelBrowser.cpp); the module
// declares ChannelPageOf<ChannelBrowser, n>.
//
// Rules kept here:
// - Only an administrator who holds the channel sees it
//   (cms::holdsChannel); anyone else gets the refusal, nothing else. Where
//   the channel's searchNeedsRight says so, a search needs the search right.
// - Request values that are not what their field holds: the article
//   channel ends the request as a bad request (a page, DisplayMode,
//   SearchType or VerificTF that is no number, a date of a dated search
//   that is no date, a folder ID that names no folder); the picture
//   channel reads them as absent (page 1, the site's display mode, no text
//   condition, no filter, no date range; an unknown folder lists nothing),
//   and a MaxPerPage below 1 as 20.
// - The list is counted and read a page at a time by the database
//   (cms::ChannelList); a folder the administrator does not hold takes no
//   cell but still counts on its page.
// - Values are escaped for where they stand: script strings, attributes,
//   text, and URL-encoded inside addresses.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cms/Channel.h"
#include "cms/ChannelList.h"
#include "cms/ChannelPageOf.h"
#include "host/page/Page.h"

namespace qw::cms {

struct BrowserLook;

class ChannelBrowser : public qw::Page {
 public:
  explicit ChannelBrowser(const Channel& channel);
  ~ChannelBrowser() override;
  const MemberTable& members() const override;
  std::string_view className() const override { return className_; }

 protected:
  void render() override;

 private:
  struct State;
  void showContent(long mode);
  void DisplayByLargePictue();
  void DisplayByEvenshop();
  void DisplayByList();
  void DisplayByDetailList();
  // The grid modes: `perRow` items a row, `cells` cells a row with fillers
  // (0: none), the item markup and the spacer row.
  void grid(int perRow, int cells, const std::string& open, const std::string& spacer, int mode);
  std::string item(const ListRow& r, int mode);
  std::string tooltip(const ListRow& r, bool listModes);
  std::string tips(const ListRow& r);
  std::string icon(const ListRow& r, int mode);
  std::string footer(int mode, int colspan);
  bool shown(const ListRow& r);
  std::string toolbar();
  std::string chooser();
  void readRequest();

  Variant MshowContent(Args a);
  Variant MLarge(Args) { return DisplayByLargePictue(), Variant(); }
  Variant MEven(Args) { return DisplayByEvenshop(), Variant(); }
  Variant MList(Args) { return DisplayByList(), Variant(); }
  Variant MDetail(Args) { return DisplayByDetailList(), Variant(); }

  const Channel& channel_;
  const BrowserLook& look_;
  std::string className_ = std::string(channel_.pagePrefix) + "Main";
  std::unique_ptr<State> s_;
};

}  // namespace qw::cms
