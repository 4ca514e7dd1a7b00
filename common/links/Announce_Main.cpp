/*
 * Supplies the announcement list's columns, query and row writer as one constant ListKind, and
 * leaves the right test, paging and page frame to ConventionList.
 */
#include "common/links/Announce_Main.h"

#include "common/links/ConventionList.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

// Builds one table row. Its cells must keep the order and widths of kColumns, which writes the
// header. The ID sits in an attribute of the span, where the double-click handler reads it.
std::string announceRow(Page& page, db::Recordset& rs) {
  using text::htmlEncode;
  return "<tr>\r\n<td width=\"44%\">&nbsp;&nbsp;<span AnnounceID=\"" + text::attrEncode(rs.field("ID").text()) +
         "\" onmousedown=\"mousedown(this);\" ondblclick=\"EditAnnounce('',this.AnnounceID);\" style=\"cursor:default\">"
         "<img src=\"../Images/Announce.gif\" align=\"absmiddle\"> " +
         page.services().gotTopic(rs.field("Title").text(), 45) + "</span></td>\r\n<td width=\"17%\" align=\"center\">" +
         htmlEncode(rs.field("Author").text()) + "</td>\r\n<td width=\"20%\" align=\"center\"><font color=red>" +
         htmlEncode(rs.field("AddDate").text()) + "</font></td>\r\n<td width=\"19%\" align=\"center\">" +
         (rs.field("NewestTF").text() == "1" ? "<font color=red>是</font>" : "否") + "</td>\r\n</tr>\r\n";
}

constexpr ListKind::Column kColumns[] = {{"标 题", "44%"}, {"发布者", "17%"}, {"发布时间", "20%"}, {"是否最新", "19%"}};
// ID DESC settles equal dates, so rows with the same AddDate keep one order and none repeats or
// drops out between LIMIT pages.
constexpr ListKind kList{"QWCT10002", "站点公告", "AnnounceFunction.JS", "Announce_Main.asp", kColumns, "QW_Announce",
                         "SELECT ID, Title, Author, AddDate, NewestTF FROM QW_Announce ORDER BY AddDate DESC, ID DESC",
                         &announceRow};

}  // namespace

void Announce_Main::render() { ConventionList::render(*this, kList); }

}  // namespace qw::common
