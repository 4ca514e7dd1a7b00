// CommentList: the public comment list "Common/Comment.asp" (ChannelID,
// Classid or ClassID, InfoID, page) that generated pages link as "发表评论"
// and "查看全部评论".
//
// It is a page in the site's own look (sitePage: the site's style, its name
// and the way back to the home page). It shows the live item's title, linked to its page (ItemAddress), the
// approved comments newest first, 20 a page (a page number that is not a
// whole number from 1 is 1; one past the end is the last), a pager, and
// the comment form when the item takes comments. The item is found by
// channel and InfoID; the ClassID of the address is not trusted. A missing
// or closed item is a message. Comment texts are shown as typed: escaped,
// line breaks kept. Public: no login, no Session.
#pragma once

#include <string>
#include <string_view>

#include "host/core/Variant.h"
#include "host/page/Page.h"

namespace qw::db {
class Recordset;
}

namespace qw::site {

class CommentList : public Page {
 public:
  std::string_view className() const override { return "CommentList"; }

  static constexpr long long kPerPage = 20;

  // One comment as markup, from a row with UserName, AddDate and Content.
  static std::string entry(db::Recordset& row);
  // The query of an item's approved comments: binds channel and InfoID.
  static constexpr const char* kApprovedSql =
      " FROM QW_Comment WHERE ChannelID = ? AND InfoID = ? AND Verific = 1";

 protected:
  void render() override;
};

// A request's page number: a whole number from 1, else 1.
long long pageNumber(const std::string& text);

}  // namespace qw::site
