/*
 * Serves both steps of an owner's removal of a friend link from one address. A request without
 * Action "Del" gets the link's data and a password form, which posts back here with that action
 * and the same LinkID; the second request proves the owner and deletes the row. Both steps need a
 * readable LinkID, so it is checked before they part.
 */
#include "common/links/FriendLinkDel.h"

#include "common/links/LinkFolders.h"
#include "common/links/LinksMarkup.h"
#include "common/links/OwnerProof.h"
#include "common/links/PublicLinkForm.h"
#include "common/links/RequestNumbers.h"
#include "common/links/RequestText.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

void FriendLinkDel::render() {
  using text::htmlEncode;
  const std::string action = RequestText::withoutQuotes(request().item("Action").text());
  auto id = RequestNumbers::key(RequestText::withoutQuotes(request().item("LinkID").text()));
  if (!id) {
    write("<script>alert('参数传递出错!');history.back();</script>");
    return;
  }
  if (action == "Del") {
    // Must come before the delete: it is the only test between a posted LinkID and the loss of the
    // row, and the code relies on it not returning when the proof fails.
    OwnerProof::require(*this, *id);
    db().execute("DELETE FROM QW_Link WHERE LinkID = ?", {Variant(*id)});
    write("<script>alert('友情链接删除成功!');location.href='Index.asp';</script>");
    return;
  }
  auto rs = db().query("SELECT SiteName, FolderID, WebMaster, Email, Url, Description FROM QW_Link WHERE LinkID = ?",
                       {Variant(*id)});
  // Gives an empty string when the link is gone, so the form is still written, with blank fields.
  auto value = [&](const char* column) { return rs->eof() ? std::string() : trimmedText(rs->field(column)); };
  std::string s = LinksMarkup::publicHead("删除友情链接", services().config("InstallDir")) + LinksMarkup::boxStart("删除友情链接");
  s += "<form accept-charset=\"GB18030\" name=\"LinkForm\" method=\"post\" action=\"FriendLinkDel.asp\">\r\n"
       "<input type=\"hidden\" name=\"Action\" id=\"Action\" value=\"Del\">\r\n"
       "<input type=\"hidden\" name=\"LinkID\" value=\"" + std::to_string(*id) + "\">\r\n";
  s += PublicLinkForm::row("网站名称", htmlEncode(value("SiteName")));
  s += PublicLinkForm::row("所属类别", htmlEncode(LinkFolders::name(db(), value("FolderID"))));
  s += PublicLinkForm::row("网站站长", htmlEncode(value("WebMaster")));
  s += PublicLinkForm::row("站长信箱", htmlEncode(value("Email")));
  s += PublicLinkForm::row("网站地址", htmlEncode(value("Url")));
  s += PublicLinkForm::row("网站简介", htmlEncode(value("Description")));
  s += PublicLinkForm::row("原设密码", "<input name=\"OriPassWord\" type=\"password\" size=\"42\"> <font color=\"red\">* "
                                      "必须输入</font>");
  s += PublicLinkForm::end();
  // Stops an empty password in the browser only; the proof itself is made on the server. Declining
  // the confirmation leaves for the index page without posting.
  s += "<script language=\"JavaScript\">\r\nfunction CheckForm()\r\n{\r\n\tvar f = document.LinkForm;\r\n"
       "\tif (f.OriPassWord.value=='') { alert('请输入网站的原设密码!'); f.OriPassWord.focus(); return; }\r\n"
       "\tif (confirm('确定删除该站点信息吗?')) f.submit(); else location.href='Index.asp';\r\n}\r\n</script>\r\n";
  write(s);
}

}  // namespace qw::common
