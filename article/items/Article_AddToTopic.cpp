/*
 * Serves both steps of the dialog from one method. Each request reads the key list from NewsID,
 * finds the first article's top folder and writes the form with that folder's topics; a post with
 * Action "Add" then runs on to the updates and appends a closing script. The list travels between
 * the two requests in the form's hidden NewsID field.
 */
#include "article/items/Article_AddToTopic.h"

#include "cms/KeyList.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/text/Escape.h"

namespace qw::article {

void Article_AddToTopic::render() {
  if (!services().allowed(1, "QWA10008")) services().refuse(Services::Refusal::Close);
  qw::Request& rq = request();
  const std::string list = trimmedText(rq.item("NewsID"));
  // Without a comma find returns npos and substr takes the whole list, so "k1" and "k1,k2" both
  // give "k1".
  const std::string first = list.substr(0, list.find(','));
  auto article = db().query("SELECT Tid FROM QW_Article WHERE NewsID = ?", {Variant(first)});
  if (list.empty() || article->eof()) {
    write("参数传递错误!");
    return;
  }
  std::string topFolder = article->field(0).text();
  auto folder = db().query("SELECT TS FROM QW_Class WHERE ID = ?", {Variant(topFolder)});
  // TS is a comma-separated list whose first entry is used as the top folder: "P,A,A1" gives "P".
  // When the folder row is gone, the article's own Tid stands in.
  if (!folder->eof()) {
    const std::string ts = folder->field(0).text();
    topFolder = ts.substr(0, ts.find(','));
  }
  write("<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
        "<title>文章加入到专题</title>\n<link href=\"../Inc/Admin_Style.css\" rel=\"stylesheet\" type=\"text/css\">\n"
        "<link href=\"../Inc/ModeWindow.css\" rel=\"stylesheet\" type=\"text/css\">\n"
        "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n"
        "<script language=\"JavaScript\">\nfunction CheckForm()\n{\n"
        " if (document.myform.SpecialID.value=='0') { alert('对不起,您没有选择专题名称!'); "
        "document.myform.SpecialID.focus(); return false; }\n document.myform.submit(); return true;\n}\n</script>\n"
        "</head>\n<body>\n<form accept-charset=\"GB18030\" name=\"myform\" method=\"post\" action=\"Article_AddToSpecial.asp\">\n"
        "<input type=\"hidden\" name=\"Action\" value=\"Add\">\n<input type=\"hidden\" name=\"NewsID\" value=\"" +
        text::attrEncode(list) + "\">\n<table width=\"100%\" border=\"0\" cellpadding=\"4\"><tr><td>请选择专题名称</td></tr>\n"
        "<tr><td><select name=\"SpecialID\" style=\"width:160px\"><option value=\"0\"></option>" +
        services().specialOptions("", 1, topFolder) +
        "</select></td></tr>\n<tr><td><input type=\"button\" class=\"buttonstyle\" value=\"加入专题\" "
        "onclick=\"CheckForm();\"> <input type=\"button\" class=\"buttonstyle\" value=\" 取消 \" "
        "onclick=\"window.close();\"></td></tr></table>\n</form>\n</body>\n</html>\n");
  // Opening the dialog carries no form Action, so that request ends here with the form alone and
  // changes no row.
  if (rq.Form("Action").text() != "Add") return;
  const std::string special = trimmedText(rq.Form("SpecialID"));
  for (const std::string& key : cms::splitKeys(list, false))
    db().execute("UPDATE QW_Article SET SpecialID = ? WHERE NewsID = ?", {Variant(special), Variant(key)});
  write("<script>alert('操作成功!');window.close();</script>");
}

}  // namespace qw::article
