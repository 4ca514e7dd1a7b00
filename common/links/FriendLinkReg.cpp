/*
 * Builds the application page as one string and writes it once at the end: first the site's own
 * link codes, each shown as a live demonstration and as source text to copy, then the form that
 * posts to FriendLinkRegSave.asp. Both link codes are put together from the same opening anchor,
 * so they share address and title.
 */
#include "common/links/FriendLinkReg.h"

#include "common/links/LinksMarkup.h"
#include "common/links/PublicLinkForm.h"
#include "host/core/StringFunctions.h"
#include "host/text/Escape.h"

namespace qw::common {

void FriendLinkReg::render() {
  using text::attrEncode;
  using text::htmlEncode;
  // The site's own address: a site in a sub-folder is linked there.
  const std::string url = services().siteAddress();
  const std::string title = services().config("WebTitle");
  const std::string name = services().config("WebName");
  // Trimmed so that a setting of blanks alone counts as no logo in the test below.
  const std::string logo = trimmedText(Variant(services().config("WebLogo")));
  // Left open on purpose: the text link and both forms of the logo link continue from it and add
  // their own closing tag.
  const std::string anchor = "<a href=\"" + text::addressEncode(url) + "\" title=\"" + attrEncode(title) + "\" target=\"_blank\">";
  // The name is encoded here for the link, and the whole link once more for its text box; the
  // browser undoes one layer there, so the visitor copies working HTML.
  const std::string textLink = anchor + htmlEncode(name) + "</a>";
  // Also left open, before its closing bracket: the demonstration adds an align attribute there,
  // while the code offered for copying ends the tag at once.
  const std::string image = "<img src=\"" + text::addressEncode(logo) + "\" width=\"88\" height=\"31\" border=\"0\"";
  const std::string logoLink = anchor + image + "></a>";
  const std::string codeBox = "<textarea rows=\"2\" style=\"width:88%\" onmouseover=\"this.select();\" name=\"";

  std::string s = LinksMarkup::publicHead("申请友情链接", services().config("InstallDir")) + LinksMarkup::boxStart("本站链接信息");
  s += "<tr><td colspan=\"2\">申请链接交换，务请先使用下面的代码做好本站链接。</td></tr>\r\n"
       "<tr><td colspan=\"2\">※本站文字链接代码: 演示: " + textLink + "</td></tr>\r\n"
       "<tr><td colspan=\"2\">" + codeBox + "textlink\">" + htmlEncode(textLink) + "</textarea></td></tr>\r\n";
  // A site without a logo offers no logo link: an image without a source
  // would show as a broken picture on the partner's site.
  if (logo.empty())
    s += "<tr><td colspan=\"2\">※本站LOGO链接代码: 本站暂无LOGO, 请使用文字链接。</td></tr>\r\n";
  else
    s += "<tr><td colspan=\"2\">※本站LOGO链接代码: 演示: " + anchor + image + " align=\"absmiddle\"></a></td></tr>\r\n"
         "<tr><td colspan=\"2\">" + codeBox + "logolink\">" + htmlEncode(logoLink) + "</textarea></td></tr>\r\n";
  s += LinksMarkup::boxEnd() + LinksMarkup::boxStart("申请友情链接");
  s += "<form accept-charset=\"GB18030\" name=\"LinkForm\" method=\"post\" action=\"FriendLinkRegSave.asp\">\r\n"
       "<input type=\"hidden\" name=\"Action\" value=\"AddLink\">\r\n";
  s += PublicLinkForm::rows(
      db(), {},
      PublicLinkForm::row("网站密码", "<input name=\"PassWord\" type=\"password\" size=\"42\"> <font color=\"red\">*</font> "
                                      "不少于6位, 修改信息时用") +
          PublicLinkForm::row("确定密码",
                              "<input name=\"ConPassWord\" type=\"password\" size=\"42\"> <font color=\"red\">*</font> 同上"));
  s += PublicLinkForm::end();
  // The tests stop at the first failure, in the order empty, too short, unequal: "abcde" in both
  // boxes gets the length message although the two agree.
  s += PublicLinkForm::script(
      "\tif (f.PassWord.value=='') { alert('请输入网站密码!'); f.PassWord.focus(); return; }\r\n"
      "\tif (f.PassWord.value.length<6) { alert('网站密码不能少于6位!'); f.PassWord.focus(); return; }\r\n"
      "\tif (f.ConPassWord.value=='') { alert('请输入确定密码!'); f.ConPassWord.focus(); return; }\r\n"
      "\tif (f.ConPassWord.value.length<6) { alert('确定密码不能少于6位!'); f.ConPassWord.focus(); return; }\r\n"
      "\tif (f.PassWord.value!=f.ConPassWord.value) { alert('两次输入的密码不一致!'); f.PassWord.focus(); return; }\r\n");
  write(s);
}

}  // namespace qw::common
