/*
 * Creates and edits the folders that group labels and snippets, in a small dialog window. One
 * address serves both the form and its post, told apart by Action: Submit and EditOk store,
 * EditFolder opens a filled form, anything else an empty one. Type and right are settled first,
 * then the post is tested by fault() and written. A folder's TS column holds the chain of IDs from
 * the top down to itself, so a move must update ParentID and the chains together. As elsewhere,
 * refusals and alerts are expected to end the request.
 */
#include "template/templates/LabelFolder.h"

#include <optional>

#include "cms/YearKey.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::tmpl {

namespace {

using cms::LabelFolders;

// The dialog's button is no submit button, so this function sends the form. The length limits are
// tested again in fault(), with the server's own measure.
constexpr const char* kCheckForm =
    "<script language=\"JavaScript\">\n"
    "function CheckForm()\n{\n"
    "\tvar form = document.LabelFolderAddForm;\n"
    "\tif (form.FolderName.value == '') { alert('请输入目录名称!'); form.FolderName.focus(); return false; }\n"
    "\tif (form.FolderName.value.length > 50)\n"
    "\t{ alert('目录名称不能超过25个汉字(50个英文字符)!'); form.FolderName.focus(); return false; }\n"
    "\tif (form.Descript.value.length > 255)\n"
    "\t{ alert('目录名称不能超过125个汉字(255个英文字符)!'); form.Descript.focus(); return false; }\n"
    "\tform.submit();\n\treturn true;\n}\n</script>\n";

// Marked as not returning because render() goes on to use the folder whose absence is reported
// here.
[[noreturn]] void badRequest(Page& p) {
  p.write("<script>alert('参数传递出错!');top.close();</script>");
  p.response().End();
}

}  // namespace

void LabelFolder::render() {
  Request& rq = request();
  std::string folderId = trimmedText(rq.item("FolderID"));
  if (folderId.empty()) folderId = "0";
  const std::string action = rq.item("Action").text();
  const bool editing = action == "EditFolder" || action == "EditOk";

  std::optional<LabelFolders::Folder> folder;
  // Stays empty for a type that cannot be parsed, which the test of the right below treats as a
  // refusal.
  std::optional<int> type = LabelFolders::parseType(rq.item("LabelType").text());
  if (editing) {
    // The stored folder decides the type (and so the right), whatever is posted.
    folder = LabelFolders::find(db(), folderId);
    if (folder) type = folder->type;
  }
  // The right is tested before a missing folder is reported, so someone without it does not learn
  // whether an ID exists. Both later uses of the type depend on this line having stopped an empty
  // one.
  if (!type || !services().allowed(0, LabelFolders::right(*type))) services().refuse(Services::Refusal::Back);
  if (editing && !folder) badRequest(*this);

  // Storing does not end the page. After Submit or EditOk the last branch still writes an empty
  // form behind the script.
  if (action == "Submit") create(folderId, *type);
  if (action == "EditOk") edit(*folder);
  if (action == "EditFolder") {
    // The lookup above supplies parent and type but not these two texts. The row is known to
    // exist, so the result is read without a test for its end.
    auto rs = db().query("SELECT FolderName, Description FROM QW_LabelFolder WHERE ID = ?", {Variant(folder->id)});
    page(action, folderId, folder->parentId, *type, rs->field("FolderName").text(), rs->field("Description").text());
  } else {
    // When creating, FolderID names the folder the dialog was opened from, so it is also offered
    // as the parent.
    page(action, folderId, folderId, *type, "", "");
  }
}

// A missing parent means the top level, written as "0" like an empty FolderID in render().
LabelFolder::Form LabelFolder::posted() {
  Request& rq = request();
  Form f{rq.Form("FolderName").text(), rq.Form("Descript").text(), rq.Form("ParentID").text()};
  if (f.parentId.empty()) f.parentId = "0";
  return f;
}

// Returns the message for the first rule broken, or an empty string. ownId is empty for a new
// folder. The tests that need no database come first, and create() and edit() depend on the last
// one to know that the parent exists.
std::string LabelFolder::fault(const Form& form, const std::string& ownId, int type) {
  if (form.name.empty()) return "错误提示:\n\n请填写目录名称";
  if (services().strLength(trimmedText(Variant(form.name))) > 50) return "目录名称不能超过25个汉字(50个英文字符)!";
  if (services().strLength(trimmedText(Variant(form.description))) > 255)
    return "目录描述不能超过个125汉字(255个英文字符)!";
  // The query looks at neither type nor parent, so a folder name is unique across the whole table.
  // Leaving out the folder's own ID lets an edit keep its name.
  auto same = db().query("SELECT ID FROM QW_LabelFolder WHERE FolderName = ? AND ID <> ?",
                         {Variant(form.name), Variant(ownId)});
  if (!same->eof()) return ownId.empty() ? "错误提示:\n\n该目录已存在!" : "错误提示:\n\n目录名称已存在";
  // A folder placed under itself or a descendant would cut its branch off from the top and leave
  // its chain without an end.
  switch (LabelFolders::checkParent(db(), form.parentId, type, ownId)) {
    case LabelFolders::Parent::Ok: return "";
    case LabelFolders::Parent::Unknown: return "错误提示:\n\n所选父目录不存在!";
    case LabelFolders::Parent::Cycle: return "错误提示:\n\n不能把目录移到它本身或它的下级目录中!";
  }
  // The three cases above return, so this covers a value outside them.
  return "";
}

// The key is drawn after the tests, so a rejected post uses none up, and before the insert,
// because the new row's chain contains its own ID.
void LabelFolder::create(const std::string& folderId, int type) {
  const Form form = posted();
  const std::string t = std::to_string(type), from = text::urlEncode(folderId);
  // The address leads to an empty form of the same type and folder; the typed values are not part
  // of it.
  if (std::string why = fault(form, "", type); !why.empty())
    services().alertGo(why, "LabelFolder.asp?LabelType=" + t + "&FolderID=" + from);
  std::string parentTs;
  // The result is used without a test because fault() has just accepted this parent.
  if (form.parentId != "0") parentTs = LabelFolders::find(db(), form.parentId)->ts;
  const std::string id = cms::drawYearKey(db(), services(), cms::YearKeyTable::LabelFolder);
  // The chain is the parent's with the new ID and a comma behind it: under a parent with "A,B,"
  // the folder C gets "A,B,C,", at the top level just "C,".
  db().execute(
      "INSERT INTO QW_LabelFolder (ID, FolderName, Description, ParentID, TS, FolderType, AddDate, OrderID) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, 0)",
      {Variant(id), Variant(form.name), Variant(form.description), Variant(form.parentId), Variant(parentTs + id + ","),
       Variant(type), Now()});
  write("<script>if (confirm('成功提示:\\n\\n添加目录分类成功,继续添加目录分类吗?')){location.href='LabelFolder.asp?"
        "LabelType=" + t + "&Folderid=" + text::jsEncode(from) + "';}else{top.close();}</script>");
}

// The folder passed in is the state before the change, so its parentId can be compared with the
// posted one.
void LabelFolder::edit(const LabelFolders::Folder& folder) {
  const Form form = posted();
  if (std::string why = fault(form, folder.id, folder.type); !why.empty())
    services().alertGo(why, "LabelFolder.asp?Action=EditFolder&LabelType=" + std::to_string(folder.type) +
                                "&FolderID=" + text::urlEncode(folder.id));
  db::Connection& c = db();
  // The row and the chains change together or not at all. Otherwise a failure in between would
  // leave folders whose chain contradicts their parent.
  c.beginTrans();
  try {
    c.execute("UPDATE QW_LabelFolder SET FolderName = ?, Description = ?, AddDate = ?, ParentID = ? WHERE ID = ?",
              {Variant(form.name), Variant(form.description), Now(), Variant(form.parentId), Variant(folder.id)});
    // A chain consists of IDs, so a new name or description leaves it valid. After a move the
    // folders below need new ones as well, since theirs begin with this folder's chain. Moving C
    // from under "A,B," to the top turns "A,B,C," into "C,".
    if (form.parentId != folder.parentId) {
      std::string parentTs;
      if (form.parentId != "0") parentTs = LabelFolders::find(c, form.parentId)->ts;
      LabelFolders::rebuildChains(c, folder.id, parentTs);
    }
    c.commitTrans();
  } catch (...) {
    // The failure may already have ended the transaction, so that is tested first. Throwing again
    // passes the original error on.
    if (c.inTransaction()) c.rollbackTrans();
    throw;
  }
  write("<script>alert('成功提示:\\n\\n标签目录修改成功!');top.close();</script>");
}

// The form posts to a plain address without a query, so type, action and folder travel in hidden
// fields. FolderID is the folder being edited or, for a new one, the place the dialog was opened
// from; the parent to store is chosen separately in the folder select.
void LabelFolder::page(const std::string& action, const std::string& folderId, const std::string& parentShown,
                       int type, const std::string& name, const std::string& description) {
  // Only EditFolder gives the edit form, whose hidden action is EditOk. After a save the action is
  // a different one, so the form behind the script is the one for a new folder.
  const bool editing = action == "EditFolder";
  write("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html>\n<head>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>标签类型</title>\n"
        "<link href=\"../Inc/ModeWindow.css\" rel=\"stylesheet\" type=\"text/css\">\n"
        "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n</head>\n<body scroll=\"no\">\n<br>\n"
        "<form accept-charset=\"GB18030\" name=\"LabelFolderAddForm\" method=\"post\" action=\"LabelFolder.asp\">\n"
        "<input type=\"hidden\" name=\"LabelType\" value=\"" + std::to_string(type) + "\">\n"
        "<fieldset><legend>" + (editing ? "修改目录" : "创建新目录") + "</legend>\n"
        "<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"1\">\n"
        "<tr><td width=\"80\" align=\"right\">父目录</td><td>" + services().labelFolderTree(parentShown, type) +
        "</td></tr>\n<tr><td align=\"right\">目录名称</td><td><input type=\"text\" name=\"FolderName\" "
        "id=\"FolderName\" style=\"width:200px\" size=\"30\" value=\"" + text::attrEncode(name) + "\"> "
        "<font color=\"red\">* 请输入有效的名称,不能包含特殊字符</font>\n<input type=\"hidden\" name=\"Action\" value=\"" +
        (editing ? "EditOk" : "Submit") + "\"><input type=\"hidden\" name=\"FolderID\" value=\"" +
        text::attrEncode(folderId) + "\"></td></tr>\n<tr><td align=\"right\">目录描述</td><td><textarea "
        "name=\"Descript\" id=\"Descript\" cols=\"60\" rows=\"8\">" + text::htmlEncode(description) +
        "</textarea></td></tr>\n</table>\n</fieldset>\n"
        "<div align=\"center\" style=\"margin-top:8px\"><input type=\"button\" name=\"Submit1\" id=\"Submit1\" "
        "value=\" 确 定 \" onClick=\"CheckForm();\"> <input type=\"button\" name=\"Cancel1\" value=\" 取 消 \" "
        "onClick=\"top.close();\"></div>\n</form>\n<p>说明:<br>　　为了便于标签和JS的管理您可以创建新目录，然后根据标签或JS的作用"
        "进行分类,以便于日后管理</p>\n");
  write(kCheckForm);
  write("</body>\n</html>\n");
}

}  // namespace qw::tmpl
