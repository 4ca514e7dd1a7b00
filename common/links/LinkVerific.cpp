/*
 * Builds one page of unapproved friend links as a single HTML string and writes it in one piece at
 * the end. The page asked for is used twice: as read from the request it becomes the client
 * script's Page variable, and once the row count is known it is fitted to that count for the query
 * and the pager. The toolbar only calls client script; approving or deleting does not happen here.
 */
#include "common/links/LinkVerific.h"

#include "common/links/LinkRows.h"
#include "common/links/LinksMarkup.h"
#include "common/links/RequestNumbers.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

constexpr long long kPerPage = 16;

}  // namespace

void LinkVerific::render() {
  using text::htmlEncode;
  if (!services().allowed(0, "QWCT10001")) services().refuse(Services::Refusal::Back);
  const long long asked = RequestNumbers::page(trimmedText(request().item("page")));
  std::string s =
      LinksMarkup::listHead("友情链接审核", "var Page='" + std::to_string(asked) + "';//当前页码\r\n", "LinkVerificFunction.JS");
  s += "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"0\" class=\"sortbutton\"><tr><td>\r\n"
       "<input type=\"button\" class=\"buttonstyle\" value=\"批量审核\" title=\"批量审核前台申请的友情链接站点\" "
       "onclick=\"VerificLink();\">\r\n"
       "<input type=\"button\" class=\"buttonstyle\" value=\"删除站点\" title=\"删除前台申请的友情链接站点\" "
       "onclick=\"DeleteLink();\">\r\n"
       "<input type=\"button\" class=\"buttonstyle\" value=\"返回首页\" title=\"返回友情链接管理首页\" "
       "onclick=\"location.href='link_main.asp';parent.frames['BottomFrame'].location.href='../Split.asp?OpStr='+escape("
       "'常规管理 >> <font color=red>友情链接管理</font>')+'&ButtonSymbol=Disabled';\">\r\n</td></tr></table>\r\n"
       "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\">\r\n<tr>";
  // The pager's colspan of 6 and the width of 220 given to nameCell follow this list, so a changed
  // column must be carried to both.
  for (auto [caption, width] : {std::pair{"网站名称", 220}, {"所属类别", 90}, {"申请类型", 100}, {"站长", 60},
                                {"申请日期", 120}, {"状态", 80}})
    s += "<td class=\"sort\" width=\"" + std::to_string(width) + "\" align=\"center\">" + caption + "</td>";
  s += "</tr>\r\n";
  db::Connection& conn = db();
  const long long total = conn.query("SELECT COUNT(*) FROM QW_Link WHERE Verific = 0")->field(0).int64();
  // With nothing waiting, the table shows its heading row alone, without a second query or a
  // pager.
  if (total > 0) {
    const long long page = RequestNumbers::fixPage(asked, kPerPage, total);
    // LinkID settles the order of rows with the same AddDate, so a row keeps its place between
    // pages. Page 3 skips (3 - 1) * 16 = 32 rows.
    auto rs = conn.query(std::string(LinkRows::kSelect) +
                             "WHERE l.Verific = 0 ORDER BY l.AddDate DESC, l.LinkID DESC LIMIT ? OFFSET ?",
                         {Variant(kPerPage), Variant((page - 1) * kPerPage)});
    for (; !rs->eof(); rs->moveNext())
      s += "<tr>\r\n" + LinkRows::nameCell(*rs, 220) + "<td align=\"center\">" + htmlEncode(rs->field("FolderName").text()) +
           "</td>\r\n<td align=\"center\">" + (rs->field("LinkType").text() == "0" ? "文字链接" : "LOGO链接") +
           "</td>\r\n<td align=\"center\">" + htmlEncode(rs->field("WebMaster").text()) + "</td>\r\n<td align=\"center\">" +
           htmlEncode(rs->field("AddDate").text()) + "</td>\r\n<td align=\"center\"><font color=red>未审核</font></td>\r\n</tr>\r\n";
    // The rows must be read out before this; the pager needs only the numbers already held.
    closeDb();
    s += "<tr><td colspan=\"6\" align=\"right\">" +
         services().pager(total, kPerPage, "LinkVerific.asp", true, "个", page) + "</td></tr>\r\n";
  }
  write(s + "</table>\r\n</body>\r\n</html>\r\n");
}

}  // namespace qw::common
