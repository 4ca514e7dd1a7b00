/*
 * Shows one form for two jobs: it starts from the defaults of a new entry and, for Action "Edit",
 * replaces them with the stored row before any output is written. The hidden fields carry the
 * action, the row's ID and the list page on to InnerAddSave.asp, which does the storing.
 */
#include "common/links/InnerAdd.h"

#include "common/links/LinksMarkup.h"
#include "common/links/RequestNumbers.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

void InnerAdd::render() {
  using text::attrEncode;
  if (!services().allowed(0, "QWCT10005")) services().refuseInMainFrame();
  std::string action = services().requestValue("Action");
  const std::string page = LinksMarkup::pageNumber(services().requestValue("Page"));
  std::string id, title, url = "http://", openType;
  bool open = true;
  if (action == "Edit") {
    // When InnerID is no key, no query runs and rs stays null; the test below treats that like a
    // row that is gone.
    auto key = RequestNumbers::key(request().item("InnerID").text());
    std::shared_ptr<db::Recordset> rs;
    if (key) rs = db().query("SELECT Title, Url, OpenType, OpenTF FROM QW_InnerLink WHERE ID = ?", {Variant(*key)});
    if (!rs || rs->eof()) services().alertBack("参数传递出错!");
    // Reading key here depends on alertBack not returning: a missing key left rs null and was
    // turned away just above.
    id = std::to_string(*key);
    title = rs->field("Title").text();
    url = rs->field("Url").text();
    openType = rs->field("OpenType").text();
    // Only the exact text "1" shows as on; any other stored value selects the second radio button.
    open = rs->field("OpenTF").text() == "1";
  } else {
    // Every value but "Edit" becomes "Add", so action is one of two fixed words and needs no
    // encoding in the hidden field.
    action = "Add";
  }
  // The form has no button of its own. CheckForm is there for a caller outside it and returns true
  // once the form is submitted, false when a box is empty.
  write("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n<title>站内链接</title>\r\n"
        "<link href=\"../inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
        "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\r\n</head>\r\n<body topmargin=\"0\" leftmargin=\"0\">\r\n"
        "<form accept-charset=\"GB18030\" name=\"InnerForm\" method=\"post\" action=\"InnerAddSave.asp\">\r\n"
        "<input type=\"hidden\" name=\"Action\" value=\"" + action + "\">\r\n"
        "<input type=\"hidden\" name=\"InnerID\" value=\"" + id + "\">\r\n"
        "<input type=\"hidden\" name=\"Page\" value=\"" + page + "\">\r\n"
        "<table width=\"73%\" border=\"0\" align=\"center\" cellpadding=\"2\" cellspacing=\"1\">\r\n"
        "<tr><td width=\"120\" height=\"30\" align=\"right\">待替换文字</td><td><input name=\"Title\" type=\"text\" "
        "class=\"textbox\" style=\"width:70%\" value=\"" + attrEncode(title) + "\"></td></tr>\r\n"
        "<tr><td height=\"30\" align=\"right\">链 接(URL)</td><td><input name=\"Url\" type=\"text\" class=\"textbox\" "
        "style=\"width:70%\" value=\"" + attrEncode(url) + "\"></td></tr>\r\n"
        "<tr><td colspan=\"2\" height=\"30\">" + services().linkTargetChooser(openType) + "</td></tr>\r\n"
        "<tr><td height=\"30\" align=\"right\">是否开启替换</td><td><input type=\"radio\" name=\"OpenTF\" value=\"1\"" +
        (open ? " checked" : "") + ">开启 <input type=\"radio\" name=\"OpenTF\" value=\"0\"" + (open ? "" : " checked") +
        "> 关闭</td></tr>\r\n</table>\r\n</form>\r\n</body>\r\n</html>\r\n"
        "<script language=\"JavaScript\">\r\nfunction CheckForm()\r\n{\r\n\tvar f = document.InnerForm;\r\n"
        "\tif (f.Title.value=='') { alert('请输入待替换文字!'); f.Title.focus(); return false; }\r\n"
        "\tif (f.Url.value=='') { alert('请输入链接网址!'); f.Url.focus(); return false; }\r\n"
        "\tf.submit();\r\n\treturn true;\r\n}\r\n</script>\r\n");
}

}  // namespace qw::common
