/*
 * Builds the friend-link form as HTML strings, which the calling page writes in turn. The opening
 * form tag is not written here: the page must open a form named LinkForm before it writes rows(),
 * and end() closes that form together with the box, the body and the document. The control names
 * written by rows() are the ones CheckForm reads from document.LinkForm, so a renamed field has to
 * change in both places. The password rows and checks are spliced in as they come, without
 * encoding.
 */
#include "common/links/PublicLinkForm.h"

#include "common/links/LinkFolders.h"
#include "common/links/LinksMarkup.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

using text::attrEncode;

// Ready markup, so it is appended after the finished field and must not pass through an encoder.
constexpr const char* kRequired = " <font color=\"red\">*</font>";

std::string textBox(const char* name, const std::string& value) {
  // The value stands inside a double-quoted attribute and is therefore encoded; the name goes in
  // raw, so pass literals only.
  return "<input name=\"" + std::string(name) + "\" type=\"text\" size=\"38\" value=\"" + attrEncode(value) + "\">";
}

}  // namespace

// Both arguments go out as markup. A caller that puts a stored or typed value into a cell must
// encode it first, as textBox() does.
std::string PublicLinkForm::row(std::string_view caption, std::string_view field) {
  return "<tr><td width=\"20%\" height=\"25\" align=\"center\">" + std::string(caption) + "</td><td>" +
         std::string(field) + "</td></tr>\r\n";
}

std::string PublicLinkForm::rows(db::Connection& db, const PublicLinkValues& v, std::string_view passwordRows) {
  std::string s = row("网站名称", textBox("SiteName", v.siteName) + kRequired);
  s += row("所属类别", "<select name=\"FolderID\">" + LinkFolders::options(db, v.folderId, true) + "</select>");
  s += row("网站站长", textBox("WebMaster", v.webMaster) + kRequired);
  s += row("站长信箱", textBox("Email", v.email));
  // Complete table rows are expected here, since the text lands between two rows and not inside a
  // cell.
  s += passwordRows;
  s += row("网站地址", textBox("Url", v.url) + kRequired);
  // Exactly one radio is checked, chosen by logoLink. SetLogoArea('none') hides the logo row, and
  // an empty string removes the inline style so that the row shows again.
  s += row("链接类型", std::string("<input type=\"radio\" name=\"LinkType\" value=\"0\"") + (v.logoLink ? "" : " checked") +
                           " onclick=\"SetLogoArea('none');\">文字链接 <input type=\"radio\" name=\"LinkType\" value=\"1\"" +
                           (v.logoLink ? " checked" : "") + " onclick=\"SetLogoArea('');\">LOGO链接");
  // Written by hand because row() cannot give the table row an id or a style. Its first state must
  // agree with the radio checked above. A hidden row still submits its Logo field, so the
  // receiving page gets a value for text links too.
  s += "<tr id=\"LinkArea\"" + std::string(v.logoLink ? "" : " style=\"display:none\"") +
       "><td width=\"20%\" height=\"25\" align=\"center\">Logo 地址</td><td>" + textBox("Logo", v.logo) + kRequired +
       "</td></tr>\r\n";
  // The description is element content and not an attribute value, hence htmlEncode here and
  // attrEncode in the text boxes.
  s += row("网站简介", "<textarea name=\"Description\" rows=\"6\" style=\"width:80%;border:1px solid\">" +
                           text::htmlEncode(v.description) + "</textarea>");
  return s;
}

// The first button has type button and not submit, so a click goes through CheckForm. Keep its
// name distinct from submit: a control of that name would hide the form's submit() method, which
// CheckForm calls.
std::string PublicLinkForm::end() {
  return "<tr><td colspan=\"2\" height=\"40\" align=\"center\"><input type=\"button\" name=\"Submit\" value=\" 确 定 \" "
         "onclick=\"CheckForm();\"> <input type=\"reset\" name=\"Submit2\" value=\" 重 填 \"></td></tr>\r\n</form>\r\n" +
         LinksMarkup::boxEnd() + "</body>\r\n</html>\r\n";
}

std::string PublicLinkForm::script(std::string_view passwordChecks) {
  return "<script language=\"JavaScript\">\r\n"
         "function is_email(str) { return str.indexOf('@') >= 0 && str.indexOf('.') >= 0; }\r\n"
         "function SetLogoArea(Value) { document.getElementById('LinkArea').style.display = Value; }\r\n"
         "function CheckForm()\r\n{\r\n\tvar f = document.LinkForm;\r\n"
         "\tif (f.SiteName.value=='') { alert('请输入网站名称!'); f.SiteName.focus(); return; }\r\n"
         "\tif (f.WebMaster.value=='') { alert('请输入网站站长!'); f.WebMaster.focus(); return; }\r\n"
         "\tif (f.Email.value!='@' && !is_email(f.Email.value)) { alert('非法电子邮箱!'); f.Email.focus(); return; }\r\n" +
         std::string(passwordChecks) +
         "\tif (f.Url.value=='' || f.Url.value=='http://') { alert('请输入网站地址'); f.Url.focus(); return; }\r\n"
         "\tf.submit();\r\n}\r\n</script>\r\n";
}

}  // namespace qw::common
