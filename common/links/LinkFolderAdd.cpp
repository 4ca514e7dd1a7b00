/*
 * Builds the dialog as one string and writes it in a single call. The action and folder key come
 * from the query, the stored name and description are loaded when the key parses, and the form
 * posts to LinkFolderAddSave.asp. Action and key travel on as hidden fields, from which the save
 * page chooses between insert and update.
 */
#include "common/links/LinkFolderAdd.h"

#include "common/links/LinksMarkup.h"
#include "common/links/RequestNumbers.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

void LinkFolderAdd::render() {
  using text::attrEncode;
  if (!services().allowed(0, "QWCT10001")) services().refuse(Services::Refusal::Close);
  std::string action = trimmedText(request().QueryString("Action"));
  // The save page inserts on exactly this value, so a dialog opened without an Action adds a
  // folder.
  if (action.empty()) action = "AddLink";
  const std::string folderText = trimmedText(request().QueryString("FolderID"));
  std::string name, description;
  // A key that does not parse, or that matches no row, leaves both fields empty and the form still
  // opens; the save page looks the folder up again before an edit.
  if (auto id = RequestNumbers::key(folderText)) {
    auto rs = db().query("SELECT FolderName, Description FROM QW_LinkFolder WHERE FolderID = ?", {Variant(*id)});
    if (!rs->eof()) {
      name = rs->field("FolderName").text();
      description = rs->field("Description").text();
    }
  }
  std::string s = LinksMarkup::dialogHead("添加友情链接类别");
  // The name stands in an attribute and the description is element content, hence the two
  // encoders. The confirm button is a plain button, so a click submits only through CheckForm().
  s += "<body topmargin=\"0\" leftmargin=\"0\">\r\n<form accept-charset=\"GB18030\" name=\"LinkForm\" method=\"post\" action=\"LinkFolderAddSave.asp\">\r\n"
       "<input type=\"hidden\" name=\"Action\" value=\"" + attrEncode(action) + "\">\r\n"
       "<input type=\"hidden\" name=\"FolderID\" value=\"" + attrEncode(folderText) + "\">\r\n"
       "<table width=\"99%\" border=\"0\" align=\"center\"><tr><td>\r\n<fieldset><legend>" +
       std::string(folderText.empty() ? "添加友情链接类别" : "修改友情链接类别") +
       "</legend>\r\n<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\">\r\n"
       "<tr><td width=\"100\" align=\"center\">类别名称</td><td><input name=\"FolderName\" type=\"text\" size=\"30\" "
       "class=\"textbox\" value=\"" + attrEncode(name) + "\"> 概况性说明文字</td></tr>\r\n"
       "<tr><td align=\"center\">简要说明</td><td><textarea name=\"Description\" rows=\"8\" style=\"width:80%\">" +
       text::htmlEncode(description) + "</textarea></td></tr>\r\n</table>\r\n</fieldset>\r\n</td></tr>\r\n"
       "<tr><td height=\"40\" align=\"center\"><input type=\"button\" name=\"Submit\" value=\" 确 定 \" "
       "onclick=\"CheckForm();\"> <input type=\"button\" name=\"Submit2\" value=\" 取 消 \" "
       "onclick=\"window.close();\"></td></tr>\r\n</table>\r\n</form>\r\n</body>\r\n</html>\r\n"
       "<script language=\"JavaScript\">\r\nfunction CheckForm()\r\n{\r\n"
       "\tif (document.LinkForm.FolderName.value=='')\r\n\t{\r\n\t\talert('请输入类别名称!');\r\n"
       "\t\tdocument.LinkForm.FolderName.focus();\r\n\t\treturn false;\r\n\t}\r\n"
       "\tdocument.LinkForm.submit();\r\n}\r\n</script>\r\n";
  write(s);
}

}  // namespace qw::common
