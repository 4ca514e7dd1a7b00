/*
 * Writes the page on which an editor chooses which common pages to publish. One query fills a
 * multiple-choice list, and the rest is fixed markup. Of the two forms, one hands on the chosen
 * keys in a hidden field and the other sends no keys; the RefreshFlag in each form's address tells
 * the run which of them was used.
 */
#include "common/publishing/RefreshCommonPage.h"

#include <string>

#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Services.h"
#include "host/text/Escape.h"

namespace qw::common {

void RefreshCommonPage::render() {
  if (!services().allowed(0, "QWRF10008")) services().refuse(Services::Refusal::Back);
  std::string options;
  // The end is tested before a field is read, so with no matching template the list stays empty.
  // The key is encoded for an attribute and the name for element text, as each lands in a
  // different place of the markup.
  for (auto rs = db().query("SELECT TemplateID, TemplateName FROM QW_Template WHERE TemplateType = 9 "
                            "ORDER BY TemplateID DESC");
       !rs->eof(); rs->moveNext())
    options += "<option value=\"" + text::attrEncode(trimmedText(rs->field("TemplateID"))) + "\">" +
               text::htmlEncode(trimmedText(rs->field("TemplateName"))) + " </option>\n";
  // CheckForm joins the selected keys and cuts the last two characters: keys 12 and 15 give "12,
  // 15, " and then PageID "12, 15". With nothing selected it returns false, which keeps the form
  // from being sent.
  write("<html>\n<head>\n<link href=\"../Inc/Admin_Style.css\" rel=\"stylesheet\">\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>生成通用页面管理</title>\n"
        "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n"
        "<script language=\"JavaScript\">\nfunction CheckForm(FormObj)\n{\n  var Str = '';\n"
        "  for (var i = 0; i < FormObj.TempPageID.options.length; i++)\n  {\n"
        "    if (FormObj.TempPageID.options[i].selected) Str = Str + FormObj.TempPageID.options[i].value + ', ';\n"
        "  }\n  if (Str == '')\n  {\n    alert('请选择您要发布的通用页面!');\n    return false;\n  }\n"
        "  FormObj.PageID.value = Str.substr(0, Str.length - 2);\n  return true;\n}\n</script>\n</head>\n"
        "<body topmargin=\"0\" leftmargin=\"0\" oncontextmenu=\"return false;\">\n"
        "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\" class=\"TableList\">\n"
        "<tr><th class=\"TableTitle\">通用页面发布管理</th></tr>\n</table>\n"
        "<table width=\"100%\" border=\"1\" cellpadding=\"3\" cellspacing=\"1\" class=\"TableList\">\n"
        "<tr><td colspan=\"2\" class=\"TableTitle2\">通用页面发布管理</td></tr>\n"
        "<tr><td width=\"20%\" align=\"right\">按系统选中页面发布</td><td>\n"
        "<form accept-charset=\"GB18030\" name=\"ClassForm\" method=\"post\" action=\"RefreshCommonPageSave.asp?RefreshFlag=Folder\" "
        "onSubmit=\"return CheckForm(this);\">\n"
        "<input name=\"PageID\" type=\"hidden\" id=\"PageID\">\n"
        "<select name=\"TempPageID\" size=\"12\" multiple style=\"width:300px\">\n" +
        options +
        "</select>\n<input type=\"submit\" name=\"Submit22\" value=\" 发布选中的页面 &gt;&gt;\" class=\"buttonstyle\">\n"
        "<font color=\"red\">提示：</font><font color=\"red\">按住“CTRL”或“Shift”键可以进行多选</font>\n</form>\n</td></tr>\n"
        "<tr><td align=\"right\">发布所有的页面</td><td>\n"
        "<form accept-charset=\"GB18030\" name=\"AllForm\" method=\"post\" action=\"RefreshCommonPageSave.asp?RefreshFlag=All\">\n"
        "<input type=\"submit\" name=\"SubmitAll\" value=\"发布所有通用页面 &gt;&gt;\" class=\"buttonstyle\">\n</form>\n"
        "</td></tr>\n</table>\n</body>\n</html>\n");
}

}  // namespace qw::common
