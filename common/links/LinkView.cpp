/*
 * Shows one row of QW_Link as a two-column table with a visit and a close button. The row is
 * fetched first, and a bad key or a missing row ends the page early with an error text. Plain
 * stored texts are encoded here, while the address, logo and e-mail go through LinkAddress before
 * row() places them in the table.
 */
#include "common/links/LinkView.h"

#include "common/links/LinkAddress.h"
#include "common/links/LinksMarkup.h"
#include "common/links/RequestNumbers.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"
#include "host/text/StoredAddress.h"

namespace qw::common {

namespace {

// Joins the value in as finished HTML, so callers must encode stored text before the call.
std::string row(const char* caption, const std::string& value) {
  return "<tr><td width=\"100\" height=\"25\" align=\"center\">" + std::string(caption) + "</td><td>" + value +
         "</td></tr>\r\n";
}

}  // namespace

void LinkView::render() {
  using text::htmlEncode;
  if (!services().allowed(0, "QWCT10001")) services().refuse(Services::Refusal::Close);
  std::string s = LinksMarkup::dialogHead("查看友情链接站点信息");
  auto id = RequestNumbers::key(request().QueryString("LinkID").text());
  // Stays null when LinkID is no key, so the test below must look at the pointer before it calls
  // eof().
  std::shared_ptr<db::Recordset> rs;
  if (id) rs = db().query("SELECT * FROM QW_Link WHERE LinkID = ?", {Variant(*id)});
  if (!rs || rs->eof()) {
    write(s + "参数传递出错!");
    return;
  }
  const std::string url = rs->field("Url").text();
  const std::string email = rs->field("Email").text();
  // Any stored value but "0" counts as a logo link, an empty one included.
  const bool logoLink = rs->field("LinkType").text() != "0";
  s += "<body topmargin=\"0\" leftmargin=\"0\">\r\n<table width=\"99%\" border=\"0\" align=\"center\"><tr><td>\r\n"
       "<fieldset><legend>查看友情链接站点</legend>\r\n<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n";
  s += row("站点名称", LinkAddress::anchor(url, htmlEncode(rs->field("SiteName").text()), "target=\"_blank\""));
  s += row("网站站长", htmlEncode(rs->field("WebMaster").text()));
  s += row("站长信箱", LinkAddress::mail(email, email, "target=\"_blank\""));
  s += row("链接类型", logoLink ? "LOGO链接" : "文字链接");
  if (logoLink) {
    // When picture() gives back an empty string, the stored logo text is shown encoded in its
    // place, so the row still has content.
    std::string picture =
        LinkAddress::picture(rs->field("Logo").text(), "width=\"88\" height=\"31\" border=\"0\"");
    s += row("网站LOGO", LinkAddress::anchor(url, picture.empty() ? htmlEncode(rs->field("Logo").text()) : picture,
                                            "target=\"_blank\""));
  }
  s += row("点 击 数", htmlEncode(rs->field("Hits").text()));
  s += row("更新时间", htmlEncode(rs->field("AddDate").text()));
  s += row("站点状态", rs->field("Locked").text() == "1" ? "<font color=red>已锁定</font>" : "<font color=green>正常</font>");
  s += row("站点描述", "<div style=\"width:360px;height:80px;overflow:auto;border:3px double #999999\">" +
                           htmlEncode(trimmedText(rs->field("Description"))) + "</div>");
  // The script sits inside a double-quoted onclick attribute, so it is attribute-encoded as a
  // whole; a quote in it would otherwise end the attribute. An address that fails the test leaves
  // the button disabled.
  const std::string visit = LinkAddress::isSiteAddress(url)
                                ? " onclick=\"" + text::attrEncode(text::StoredAddress::openScript(url, "new")) + "\""
                                : std::string(" disabled");
  s += "</table>\r\n</fieldset>\r\n</td></tr>\r\n<tr><td height=\"40\" align=\"center\"><input type=\"button\" "
       "value=\"访问站点\"" + visit + "> <input type=\"button\" value=\"关闭窗口\" onclick=\"window.close();\"></td></tr>\r\n"
       "</table>\r\n</body>\r\n</html>\r\n";
  write(s);
}

}  // namespace qw::common
