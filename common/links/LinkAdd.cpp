/*
 * Builds the administrator's link form as one string: settings and query values first, then the
 * stored row if there is one, then defaults for whatever is still empty, and last the markup with
 * its script. LinkID decides whether a row is loaded and which legend is shown, while Action
 * decides about the site name and the password rows. Both travel on to LinkAddSave.asp in hidden
 * fields.
 */
#include "common/links/LinkAdd.h"

#include "cms/UploadArea.h"
#include "common/links/LinkFolders.h"
#include "common/links/LinksMarkup.h"
#include "common/links/RequestNumbers.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

using text::attrEncode;

// The field goes in as finished markup, so whoever builds it must encode its values.
std::string row(const char* caption, const std::string& field) {
  return "<tr><td width=\"179\" height=\"25\" align=\"center\">" + std::string(caption) +
         "</td><td width=\"542\">" + field + "</td></tr>\r\n";
}

// The value is encoded here, but extra is written as it stands and right after a quote, so it must
// begin with a blank, as " readonly" does.
std::string textBox(const char* name, const std::string& value, const char* extra = "") {
  return "<input name=\"" + std::string(name) + "\" type=\"text\" class=\"textbox\" size=\"38\" value=\"" +
         attrEncode(value) + "\"" + extra + ">";
}

// As in textBox, extra must bring its own leading blank. Two calls with the same name form one
// group, so their checked arguments must be opposites.
std::string radio(const char* name, const char* value, const char* caption, bool checked, const char* extra = "") {
  return "<input type=\"radio\" name=\"" + std::string(name) + "\" value=\"" + value + "\"" +
         (checked ? " checked" : "") + extra + ">" + caption + " ";
}

}  // namespace

void LinkAdd::render() {
  if (!services().allowed(0, "QWCT10001")) services().refuse(Services::Refusal::Close);
  std::string upPath = services().config("UpFilesDir");
  // Drops the last character, the closing slash of a setting such as "Files/", which leaves
  // "Files". The test is needed because pop_back on an empty string is undefined.
  if (!upPath.empty()) upPath.pop_back();
  // For a site at the root the path gets a leading slash: "Files" becomes "/Files".
  if (services().config("InstallDir") == "/") upPath = "/" + upPath;
  std::string action = trimmedText(request().QueryString("Action"));
  if (action.empty()) action = "AddLink";
  const bool edit = action == "EditLink";
  const std::string linkText = trimmedText(request().QueryString("LinkID"));
  std::string folder = trimmedText(request().QueryString("FolderID"));

  std::string siteName, webMaster, email, url, logo, hits, addDate, description;
  bool locked = false, logoLink = false, recommend = false;
  // Without a valid key or a matching row the values stay empty, and the form opens with the
  // defaults below.
  if (auto id = RequestNumbers::key(linkText)) {
    auto rs = db().query("SELECT * FROM QW_Link WHERE LinkID = ?", {Variant(*id)});
    if (!rs->eof()) {
      siteName = trimmedText(rs->field("SiteName"));
      webMaster = trimmedText(rs->field("WebMaster"));
      email = trimmedText(rs->field("Email"));
      url = trimmedText(rs->field("Url"));
      logo = trimmedText(rs->field("Logo"));
      hits = trimmedText(rs->field("Hits"));
      addDate = trimmedText(rs->field("AddDate"));
      description = trimmedText(rs->field("Description"));
      locked = rs->field("Locked").text() == "1";
      logoLink = rs->field("LinkType").text() == "1";
      recommend = rs->field("Recommend").text() == "1";
      // The stored category replaces the one from the query string, so an existing link opens
      // under its own.
      folder = rs->field("FolderID").text();
    }
  }
  if (webMaster.empty()) webMaster = "保密";
  if (email.empty()) email = "@";
  if (url.empty()) url = "http://";
  if (logo.empty()) logo = "http://";
  if (hits.empty()) hits = "0";
  if (addDate.empty()) addDate = Now().text();

  std::string s = LinksMarkup::dialogHead("友情链接添加");
  s += "<body topmargin=\"0\" leftmargin=\"0\">\r\n<form accept-charset=\"GB18030\" name=\"LinkForm\" method=\"post\" action=\"LinkAddSave.asp\">\r\n"
       "<input type=\"hidden\" name=\"Action\" id=\"Action\" value=\"" + attrEncode(action) + "\">\r\n"
       "<input type=\"hidden\" name=\"LinkID\" value=\"" + attrEncode(linkText) + "\">\r\n"
       "<table width=\"99%\" border=\"0\" align=\"center\"><tr><td>\r\n<fieldset><legend>" +
       std::string(linkText.empty() ? "添加友情链接" : "修改友情链接") +
       "</legend>\r\n<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n";
  // The stored name is shown for "EditLink" only; otherwise the box starts empty.
  s += row("网站名称", textBox("SiteName", edit ? siteName : std::string()));
  s += row("所属类别", "<select name=\"FolderID\" class=\"textbox\">" + LinkFolders::options(db(), folder, false) + "</select>");
  s += row("网站站长", textBox("WebMaster", webMaster));
  s += row("站长信箱", textBox("Email", email));
  if (!edit) {
    s += row("网站密码", "<input name=\"PassWord\" type=\"password\" size=\"42\"> 不少于6位, 用于修改信息时用");
    s += row("确定密码", "<input name=\"ConPassWord\" type=\"password\" size=\"42\"> 同上");
  }
  s += row("是否锁定", radio("Locked", "0", "正常", !locked) + radio("Locked", "1", "锁定", locked) +
                           "<font color=\"red\">锁定的网站不能在前台显示和管理</font>");
  s += row("网站地址", textBox("Url", url));
  s += row("链接类型", radio("LinkType", "0", "文字链接", !logoLink, " onclick=\"SetLogoArea('none');\"") +
                           radio("LinkType", "1", "LOGO链接", logoLink, " onclick=\"SetLogoArea('');\""));
  // The row starts hidden for a text link, and the two radio buttons above switch it through
  // SetLogoArea. Hiding does not disable the box, so Logo is posted for a text link too. The
  // picker's address is encoded for the script first and for the attribute second, because the
  // browser decodes them in the reverse order.
  s += "<tr id=\"LinkArea\"" + std::string(logoLink ? "" : " style=\"display:none\"") +
       "><td width=\"179\" height=\"25\" align=\"center\">Logo 地址</td><td width=\"542\">" + textBox("Logo", logo) +
       " <input type=\"button\" name=\"SelectPic\" value=\"选择图片\" onclick=\"OpenThenSetValue('" +
       attrEncode(text::jsEncode(cms::UploadArea::pickerAddress("../Dialog/", 0, upPath))) +
       "',550,290,window,document.LinkForm.Logo);\"></td></tr>\r\n";
  s += row("点 击 数", textBox("Hits", hits));
  s += row("推荐站点", radio("Recommend", "1", "是", recommend) + radio("Recommend", "0", "否", !recommend));
  // The box is readonly, so the date changes through the dialog, which is given the field to fill.
  s += row("录入时间", textBox("AddDate", addDate, " readonly") +
                           " <img src=\"../Images/date.gif\" width=\"20\" height=\"20\" title=\"选择日期\" style=\"cursor:pointer\" "
                           "onclick=\"OpenThenSetValue('../Dialog/DateDialog.asp?shownow=true',200,110,window,document.LinkForm."
                           "AddDate);document.LinkForm.AddDate.focus();\">");
  // Encoding keeps a stored closing tag from ending the text area early.
  s += row("网站简介", "<textarea name=\"Description\" rows=\"6\" style=\"width:80%\">" + text::htmlEncode(description) +
                           "</textarea>");
  // Both are plain buttons, which do not submit by themselves: the form leaves only through
  // f.submit() at the end of CheckForm.
  s += "</table>\r\n</fieldset>\r\n</td></tr>\r\n<tr><td height=\"40\" align=\"center\"><input type=\"button\" "
       "name=\"Submit\" value=\" 确 定 \" onclick=\"CheckForm();\"> <input type=\"button\" name=\"Submit2\" "
       "value=\" 取 消 \" onclick=\"window.close();\"></td></tr>\r\n</table>\r\n</form>\r\n</body>\r\n</html>\r\n";
  s += "<script language=\"JavaScript\">\r\nfunction SetLogoArea(Value) { document.getElementById('LinkArea').style.display = Value; }\r\n"
       "function CheckForm()\r\n{\r\n\tvar f = document.LinkForm;\r\n"
       "\tif (f.SiteName.value=='') { alert('请输入网站名称!'); f.SiteName.focus(); return; }\r\n"
       "\tif (f.WebMaster.value=='') { alert('请输入网站站长!'); f.WebMaster.focus(); return; }\r\n"
       "\tif (f.Email.value!='' && f.Email.value!='@' && !is_email(f.Email.value)) { alert('非法电子邮箱!'); f.Email.focus(); return; }\r\n";
  // These tests go in only together with the password rows: on an edit f.PassWord would be
  // undefined, and reading its value would stop the script before the submit.
  if (!edit)
    s += "\tif (f.PassWord.value=='') { alert('请输入网站密码!'); f.PassWord.focus(); return; }\r\n"
         "\tif (f.PassWord.value.length<6) { alert('网站密码不能少于6位!'); f.PassWord.focus(); return; }\r\n"
         "\tif (f.ConPassWord.value=='') { alert('请输入确定密码!'); f.ConPassWord.focus(); return; }\r\n"
         "\tif (f.ConPassWord.value.length<6) { alert('确定密码不能少于6位!'); f.ConPassWord.focus(); return; }\r\n"
         "\tif (f.PassWord.value!=f.ConPassWord.value) { alert('两次输入的密码不一致!'); f.PassWord.focus(); return; }\r\n";
  s += "\tif (f.Url.value=='') { alert('请输入网站地址'); f.Url.focus(); return; }\r\n\tf.submit();\r\n}\r\n</script>\r\n";
  write(s);
}

}  // namespace qw::common
