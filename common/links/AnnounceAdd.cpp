/*
 * Builds the form page on which an announcement is added or edited. After the check of the right,
 * the fields start with the values for a new announcement, and an edit replaces them with those of
 * the stored row. The same markup serves both cases; the hidden Action and AnnounceID fields tell
 * AnnounceAddSave.asp which one it is. The text is edited in a frame and reaches the form only
 * when the page's CheckForm script copies it.
 */
#include "common/links/AnnounceAdd.h"

#include "common/links/LinksMarkup.h"
#include "common/links/RequestNumbers.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

void AnnounceAdd::render() {
  using text::attrEncode;
  // Nothing here returns after a refusal, so refuseInMainFrame itself has to end the page.
  if (!services().allowed(0, "QWCT10002")) services().refuseInMainFrame();
  std::string action = request().QueryString("Action").text();
  const std::string page = LinksMarkup::pageNumber(request().QueryString("Page").text());
  // Values for a new announcement: the session's user as author, the current time as date, and the
  // newest box ticked.
  std::string id, title, author = sessionText("Name"), date = Now().text(), content;
  bool newest = true;
  if (action == "Edit") {
    auto key = RequestNumbers::key(request().item("AnnounceID").text());
    std::shared_ptr<db::Recordset> rs;
    if (key) rs = db().query("SELECT Title, Author, AddDate, Content, NewestTF FROM QW_Announce WHERE ID = ?", {Variant(*key)});
    // rs stays null when the key is no number, so it is tested before eof. alertBack must not
    // return, because the lines below use key and rs unconditionally.
    if (!rs || rs->eof()) services().alertBack("参数传递出错!");
    id = std::to_string(*key);
    title = rs->field("Title").text();
    author = rs->field("Author").text();
    date = rs->field("AddDate").text();
    content = rs->field("Content").text();
    newest = rs->field("NewestTF").text() == "1";
  } else {
    // Anything but "Edit" counts as adding, so the Action field, written without attrEncode, holds
    // one of two fixed words.
    action = "Add";
  }
  // CheckForm tests the editor mode first, since it reads the text from the design view. It copies
  // that text into the hidden Content field before testing it for emptiness; without the copy the
  // form would send the old text. The field's id must stay the same as the ID given to Editor.asp.
  std::string s =
      "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n<title>站点公告</title>\r\n"
      "<link href=\"../inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
      "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\r\n</head>\r\n"
      "<body bgcolor=\"#FFFFFF\" topmargin=\"0\" leftmargin=\"0\">\r\n"
      "<form accept-charset=\"GB18030\" name=\"AnnounceForm\" method=\"post\" action=\"AnnounceAddSave.asp\">\r\n"
      "<input type=\"hidden\" name=\"Action\" value=\"" + action + "\">\r\n"
      "<input type=\"hidden\" name=\"AnnounceID\" value=\"" + id + "\">\r\n"
      "<input type=\"hidden\" name=\"Page\" value=\"" + page + "\">\r\n"
      "<input type=\"hidden\" name=\"Content\" id=\"Content\" value=\"" + attrEncode(content) + "\">\r\n"
      "<table width=\"100%\" height=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\">\r\n"
      "<tr><td width=\"80\" height=\"25\" align=\"right\">公告标题:</td><td><input name=\"Title\" type=\"text\" "
      "class=\"textbox\" style=\"width:70%\" value=\"" + attrEncode(title) + "\"></td></tr>\r\n"
      "<tr><td height=\"25\" align=\"right\">发 布 人:</td><td><input name=\"Author\" type=\"text\" class=\"textbox\" "
      "style=\"width:70%\" value=\"" + attrEncode(author) + "\"></td></tr>\r\n"
      "<tr><td height=\"25\" align=\"right\">发布时间:</td><td><input name=\"AddDate\" type=\"text\" class=\"textbox\" "
      "style=\"width:70%\" readonly value=\"" + attrEncode(date) + "\"> <img src=\"../Images/date.gif\" width=\"20\" "
      "height=\"20\" title=\"选择日期\" style=\"cursor:pointer\" onclick=\"OpenThenSetValue('../Dialog/DateDialog.asp?"
      "shownow=true',200,110,window,document.AnnounceForm.AddDate);document.AnnounceForm.AddDate.focus();\"></td></tr>\r\n"
      "<tr><td height=\"25\" align=\"right\"><input type=\"checkbox\" name=\"NewestTF\" id=\"NewestTF\" value=\"1\"" +
      (newest ? " checked" : "") +
      "></td><td><label for=\"NewestTF\">设为最新公告</label>　　　　　　　<b>公告内容 ↓</b></td></tr>\r\n"
      "<tr><td colspan=\"2\" height=\"100%\"><iframe id=\"Editor\" name=\"Editor\" src=\"../Editor.asp?ID=Content&style=0\" "
      "frameborder=\"0\" scrolling=\"no\" width=\"100%\" height=\"100%\"></iframe></td></tr>\r\n"
      "</table>\r\n</form>\r\n</body>\r\n</html>\r\n"
      "<script language=\"JavaScript\">\r\nfunction CheckForm()\r\n{\r\n\tvar f = document.AnnounceForm;\r\n"
      "\tvar editor = frames['Editor'];\r\n"
      "\tif (editor.CurrMode!='EDIT') { alert('其他模式下无法保存，请切换到设计模式'); return false; }\r\n"
      "\tif (f.Title.value=='') { alert('请输入公告标题!'); f.Title.focus(); return false; }\r\n"
      "\tif (f.Author.value=='') { alert('请输入公告作者!'); f.Author.focus(); return false; }\r\n"
      "\tif (f.AddDate.value=='') { alert('请输入公告发布日期!'); f.AddDate.focus(); return false; }\r\n"
      "\tf.Content.value = editor.QW_EditArea.document.body.innerHTML;\r\n"
      "\tif (f.Content.value=='') { alert('请输入公告内容!'); editor.QW_EditArea.focus(); return false; }\r\n"
      "\tf.submit();\r\n\treturn true;\r\n}\r\n</script>\r\n";
  write(s);
}

}  // namespace qw::common
