/*
 * Describes one list as constant data (right, captions, script, query and row writer) and leaves
 * the page itself to ConventionList::render. The row writer goes along as a function pointer and
 * turns one record into one table row.
 */
#include "common/links/Inner_Main.h"

#include "common/links/ConventionList.h"
#include "common/links/LinkAddress.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

std::string innerRow(Page& page, db::Recordset& rs) {
  using text::htmlEncode;
  const std::string url = rs.field("Url").text();
  // An address that isPageAddress turns away is shown as encoded text alone.
  return "<tr>\r\n<td width=\"30%\"><span InnerID=\"" + text::attrEncode(rs.field("ID").text()) +
         "\" onmousedown=\"mousedown(this);\" ondblclick=\"EditInner('',this.InnerID);\" style=\"cursor:default\">"
         "<img src=\"../Images/Inner.gif\" align=\"absmiddle\"> " +
         page.services().gotTopic(rs.field("Title").text(), 45) + "</span></td>\r\n<td width=\"30%\" align=\"center\">" +
         (LinkAddress::isPageAddress(url) ? LinkAddress::anchor(url, htmlEncode(url), "target='_blank'") : htmlEncode(url)) +
         "</td>\r\n<td width=\"23%\" align=\"center\"><font color=red>" + htmlEncode(rs.field("AddDate").text()) +
         "</font></td>\r\n<td width=\"17%\" align=\"center\">" +
         (rs.field("OpenTF").text() == "1" ? "<font color=red>是</font>" : "否") + "</td>\r\n</tr>\r\n";
}

// The widths repeat those of the cells in innerRow (30, 30, 23 and 17, together 100), so change
// both together.
constexpr ListKind::Column kColumns[] = {{"待替换文字", "30%"}, {"链接地址", "30%"}, {"新增时间", "23%"}, {"是否启用", "17%"}};
// ID as second sort key gives entries with the same AddDate a fixed order.
constexpr ListKind kList{"QWCT10005", "站内链接", "InnerFunction.JS", "Inner_Main.asp", kColumns, "QW_InnerLink",
                         "SELECT ID, Title, Url, AddDate, OpenTF FROM QW_InnerLink ORDER BY AddDate DESC, ID DESC",
                         &innerRow};

}  // namespace

void Inner_Main::render() { ConventionList::render(*this, kList); }

}  // namespace qw::common
