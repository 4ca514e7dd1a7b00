// RefreshHtmlSave: the page "Refresh/RefreshHtmlSave.asp", the content and
// folder page runs of the article, picture and download channels. A run is
// a chain of requests: each builds exactly one page through the page
// generator ("QW_Common.Refresh", members named by the channel table in
// PublishChannels) and answers the progress page, whose refresh element
// sends the browser on with the run's whole state in the address; the last
// answers the end page. The server keeps nothing of the run between two
// steps, so a stopped run goes on from the last address it showed; only the
// renames of the pages steps wrote may still be under way when a step has
// answered (fs::WriteBehind): a later step reports a failed one as a
// builder's failure, and the end page waits for them all first.
//
// Rules kept here:
// - A ChannelID outside 1 to 4 answers an empty page before anything is
//   tested; then a login and the channel's right come first; channel 4
//   answers its shop message, and a Types other than "Content" and
//   "Folder" an empty page.
// - The counters (NowNum, RefreshTotalNum, TotalNum, NewsNo,
//   AlreadyRefreshByID) must be whole numbers of 0 or more and
//   StartRefreshTime a number; dates must be dates, the end not before the
//   start. Anything else answers "参数传递出错!" and builds nothing.
// - Every value reaches SQL as a bound parameter; FolderID is taken apart
//   into IDs and bound one by one. Every value of the chain address is
//   URL-encoded, and only checked numbers reach the progress script.
// - Content runs walk by key (the next lower ID; ContentRows reads the rows
//   that follow along and keeps them for the next steps); folder runs by position
//   in a selection ordered by FolderOrder, then ID, counted with COUNT and
//   fetched with LIMIT/OFFSET. No row is changed.
// - A content builder's failure shows "操作失败!" with its description,
//   HTML-encoded; a folder builder's failure is the host's error report.
#pragma once

#include <string>
#include <string_view>

#include "host/core/Variant.h"
#include "host/page/Page.h"

namespace qw::common {

namespace publishing {
struct PublishChannel;
}

class RefreshHtmlSave : public qw::Page {
 public:
  std::string_view className() const override { return "RefreshHtmlSave"; }

 protected:
  void render() override;

 private:
  struct Progress;
  void contentStep(const publishing::PublishChannel& channel);
  void folderStep(const publishing::PublishChannel& channel);
  // The progress page with `message` (markup). Every page is written into
  // the buffered response, which goes out whole when the request ends.
  void mainPage(std::string_view message);
  void badParameters() { mainPage("参数传递出错!"); }
  void chainPage(const std::string& address, const Progress& p);
  void endPage(const Progress& p);
  // Builds the recordset's row with the generator's `member`.
  void build(std::string_view member, const Variant& row);

  std::string startTime_;  // StartRefreshTime, a checked number
  Variant generator_;
};

}  // namespace qw::common
