// Search: the public search page "Search.asp" the search forms of
// generated pages send (GET) ChannelID, SearchType, ClassID and KeyWord to.
//
// Rules it keeps:
// - KeyWord is trimmed; empty, or the box's preset "关键字" left as it
//   was, asks for a keyword; more than 50 characters is refused. It is
//   matched literally ("%", "_" and the escape character escaped) and
//   without regard to ASCII letter case on both engines.
// - ChannelID 1-3 searches that channel: SearchType 1 title, 2 the item's
//   text, 3 author, 4 who entered it (anything else 1); ClassID, when it is
//   a folder of the channel, limits the search to it and its sub-folders,
//   anything else searches all; 20 a page (Page), newest first, each row
//   the title linked to its page, the folder and the date (yyyy-M-d).
// - ChannelID 0 or none: the 20 newest title matches of each open channel,
//   each followed by "更多", the channel's own search.
// - Only live items of open channels; the field searched comes from a
//   constant table, the keyword and the folder only as bound parameters.
// Public: no login, no Session.
#pragma once

#include <string>
#include <string_view>

#include "cms/Channel.h"
#include "host/page/Page.h"

namespace qw::site {

class Search : public Page {
 public:
  std::string_view className() const override { return "Search"; }

  static constexpr long long kPerPage = 20;
  static constexpr size_t kMaxKeyWord = 50;

  // `keyword` as a LIKE pattern that matches it anywhere, literally
  // (escape character "\").
  static std::string containsPattern(std::string_view keyword);
  // `text` with the LIKE wildcards and the escape character escaped.
  static std::string likeLiteral(std::string_view text);

 protected:
  void render() override;

 private:
  // The matching rows of one channel, one page; returns the total.
  long long results(const cms::Channel& c, int searchType, const std::string& keyword, const std::string& classId,
                    long long page, long long perPage, std::string& rowsHtml);
};

}  // namespace qw::site
