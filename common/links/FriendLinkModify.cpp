/*
 * Shows a link's owner the stored values in a form that posts to FriendLinkModifySave.asp. It
 * changes nothing and asks for no password before showing them; the old password is a field of the
 * form and travels with the changes. The values pass through one PublicLinkValues, which
 * PublicLinkForm turns into rows, with the password rows handed in as extra markup.
 */
#include "common/links/FriendLinkModify.h"

#include "common/links/LinksMarkup.h"
#include "common/links/PublicLinkForm.h"
#include "common/links/RequestNumbers.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"

namespace qw::common {

void FriendLinkModify::render() {
  auto id = RequestNumbers::key(request().QueryString("LinkID").text());
  if (!id) {
    write("<script>alert('参数传递出错!');history.back();</script>");
    return;
  }
  PublicLinkValues v;  // a link that is gone: every field empty
  // Emptied by hand so that a missing link shows nothing here, whatever these three fields start
  // with.
  v.email = v.url = v.logo = "";
  auto rs = db().query("SELECT SiteName, FolderID, WebMaster, Email, Url, Logo, LinkType, Description FROM QW_Link "
                       "WHERE LinkID = ?",
                       {Variant(*id)});
  if (!rs->eof()) {
    v.siteName = trimmedText(rs->field("SiteName"));
    v.folderId = rs->field("FolderID").text();
    v.webMaster = trimmedText(rs->field("WebMaster"));
    v.email = trimmedText(rs->field("Email"));
    v.url = trimmedText(rs->field("Url"));
    v.logo = trimmedText(rs->field("Logo"));
    v.description = trimmedText(rs->field("Description"));
    // Only a LinkType of exactly 1 marks a logo link; null or another value leaves the flag as it
    // was.
    v.logoLink = trimmedText(rs->field("LinkType")) == "1";
  }
  std::string s = LinksMarkup::publicHead("修改友情链接", services().config("InstallDir")) + LinksMarkup::boxStart("修改友情链接");
  s += "<form accept-charset=\"GB18030\" name=\"LinkForm\" method=\"post\" action=\"FriendLinkModifySave.asp\">\r\n"
       "<input type=\"hidden\" name=\"LinkID\" value=\"" + std::to_string(*id) + "\">\r\n";
  s += PublicLinkForm::rows(
      db(), v,
      PublicLinkForm::row("原设密码", "<input name=\"OriPassWord\" type=\"password\" size=\"42\"> <font color=\"red\">* "
                                      "必须输入</font>") +
          PublicLinkForm::row("新设密码", "<input name=\"PassWord\" type=\"password\" size=\"42\"> <font "
                                          "color=\"green\">若不修改，请保持为空</font>") +
          PublicLinkForm::row("确定密码", "<input name=\"ConPassWord\" type=\"password\" size=\"42\">"));
  s += PublicLinkForm::end();
  // The last test catches what the length tests let through: a new password left empty with
  // "abcdef" as confirmation passes both but does not match. Leaving both empty passes all of
  // them, which is how the owner keeps the old password.
  s += PublicLinkForm::script(
      "\tif (f.OriPassWord.value=='') { alert('请输入网站的原设密码!'); f.OriPassWord.focus(); return; }\r\n"
      "\tif (f.PassWord.value!='' && f.PassWord.value.length<6) { alert('网站密码不能少于6位!'); f.PassWord.focus(); return; }\r\n"
      "\tif (f.ConPassWord.value!='' && f.ConPassWord.value.length<6) { alert('确定密码不能少于6位!'); f.ConPassWord.focus(); return; }\r\n"
      "\tif (f.PassWord.value!=f.ConPassWord.value) { alert('两次输入的密码不一致!'); f.PassWord.focus(); return; }\r\n");
  write(s);
}

}  // namespace qw::common
