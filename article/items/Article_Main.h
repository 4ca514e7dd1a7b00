// Article_Main: the article browser ("Article_Main.asp" in MainFrame): one
// folder's sub-folders and articles, a search's articles of every folder,
// or one folder's verified or unverified articles, in one of four display
// modes (1 icons, 2 tiles, 3 list, 4 detailed list), under the toolbar and
// the mode chooser, with the paging bar.
//
// Rules kept here:
// - Only an administrator who holds the article channel sees it
//   (cms::holdsChannel); anyone else gets the refusal, nothing else.
// - A page, DisplayMode, SearchType or VerificTF that is not a number, a
//   date of a dated search that is not a date, and a folder ID that names
//   no folder end the request as a bad request.
// - The list is counted and read a page at a time by the database
//   (cms::ChannelList); a folder the administrator does not hold takes no
//   cell but still counts on its page.
// - Values are escaped for where they stand: script strings, attributes,
//   text, and URL-encoded inside addresses.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cms/ChannelList.h"
#include "host/page/Page.h"

namespace qw::article {

class Article_Main : public qw::Page {
 public:
  Article_Main();
  ~Article_Main() override;
  const MemberTable& members() const override;
  std::string_view className() const override { return "Article_Main"; }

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
  std::string item(const cms::ListRow& r, int mode);
  std::string tooltip(const cms::ListRow& r, bool listModes);
  std::string icon(const cms::ListRow& r, int mode);
  std::string footer(int mode, int colspan);
  bool shown(const cms::ListRow& r);
  std::string toolbar();
  std::string chooser();

  Variant MshowContent(Args a);
  Variant MLarge(Args) { return DisplayByLargePictue(), Variant(); }
  Variant MEven(Args) { return DisplayByEvenshop(), Variant(); }
  Variant MList(Args) { return DisplayByList(), Variant(); }
  Variant MDetail(Args) { return DisplayByDetailList(), Variant(); }

  std::unique_ptr<State> s_;
};

}  // namespace qw::article
