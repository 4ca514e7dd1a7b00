/*
 * Serves the editor for free labels and stores what it posts back. A request passes the check of
 * the right, then an optional lookup of the label to edit, then an optional save, and ends with
 * the editor page. The save writes a script that leads the browser elsewhere, and the editor's
 * HTML follows it in the same answer. Reading, testing and writing of rows go through one
 * LabelStore made for type 1, so labels of another kind are out of reach. The flow relies on
 * refusals and alerts ending the request, because no return follows them.
 */
#include "template/templates/LabelAdd.h"

#include "host/core/StringFunctions.h"
#include "host/text/Escape.h"

namespace qw::tmpl {

namespace {

using text::attrEncode;
using text::htmlEncode;

// For a value in a URL that itself stands in a JavaScript string. The browser undoes the string
// escape first and the URL escape second, so they are applied in the opposite order. An ampersand
// in a keyword becomes %26 and cannot start a new parameter.
std::string urlInJs(const std::string& v) { return text::jsEncode(text::urlEncode(v)); }

// The rich text lives in a frame outside the form, so its HTML must be copied into the hidden
// LabelContent before the form is sent. That works in the frame's EDIT mode, which is why another
// mode stops the save. The toolbar calls this function directly, so it submits the form itself.
// LabelStore repeats the tests for name and content on the server.
constexpr const char* kCheckForm =
    "<script language=\"JavaScript\">\n"
    "function CheckForm()\n{\n"
    "\tvar form = document.LabelForm, editor = frames['LabelEditor'];\n"
    "\tif (!editor || editor.CurrMode != 'EDIT') { alert('其他模式下无法保存，请切换到设计模式'); return false; }\n"
    "\tif (form.LabelName.value == '') { alert('请输入标签名称!'); form.LabelName.focus(); return false; }\n"
    "\tform.LabelContent.value = editor.QW_EditArea.document.body.innerHTML;\n"
    "\tif (form.LabelContent.value == '') { alert('请输入标签内容!'); editor.QW_EditArea.focus(); return false; }\n"
    "\tif (form.Description.value.length > 255)\n"
    "\t{ alert('目录名称不能超过125个汉字(255个英文字符)!'); form.Description.focus(); return false; }\n"
    "\tform.submit();\n\treturn true;\n}\n</script>\n";

}  // namespace

void LabelAdd::render() {
  if (!services().allowed(0, "QWTL10002")) services().refuse(Services::Refusal::Back);
  Request& rq = request();
  // The editor form has a field for Page but none for the search. Its empty action posts to the
  // same address, so the search values come back in the query string.
  const Return back{rq.item("KeyWord").text(), rq.item("SearchType").text(), rq.item("StartDate").text(),
                    rq.item("EndDate").text(), rq.item("Page").text()};
  // A post carries two actions: the query's still says how the editor was opened, the form's says
  // what to store. They are read separately so that neither hides the other.
  const std::string queryAction = rq.QueryString("Action").text();
  const std::string folderId = rq.QueryString("FolderID").text();

  LabelStore store(db(), services(), 1);
  std::optional<StoredLabel> label;
  if (queryAction == "EditLabel") {
    // The store finds type 1 only, so the ID of a function label ends here like an unknown one.
    label = store.find(rq.item("LabelId").text());
    if (!label) {
      write("<Script>alert('参数传递出错!');history.back();</Script>");
      response().End();
    }
  }
  const std::string formAction = rq.Form("Action").text();
  if (formAction == "AddNewSubmit" || formAction == "EditSubmit") save(store, formAction, back);
  // The stored folder wins over the query's, which may be another one when the label was opened
  // from a search. The label was read before the save, so the HTML behind a save script shows the
  // values from before it.
  editor(queryAction, label ? label->folderId : folderId, label, back.page);
}

// Order matters here: the ID is confirmed, the fields are cleaned, the cleaned label is tested,
// and then one row is written. The redirect uses the cleaned folder too, so it names the folder
// that was stored.
void LabelAdd::save(LabelStore& store, const std::string& formAction, const Return& back) {
  Request& rq = request();
  std::string labelId;
  if (formAction == "EditSubmit") {
    labelId = trimmedText(rq.Form("LabelID"));
    // The ID comes from the form and may differ from the query's, so it is looked up again, even
    // if render() has already found a label.
    if (!store.find(labelId)) {
      write("<Script>alert('参数传递出错!');history.back();</Script>");
      response().End();
    }
  }
  // The folder is taken from the posted ParentID, not from the hidden FolderID. The posted
  // LabelFlag is not read; the fixed 3 is passed instead.
  const PostedLabel label = LabelStore::clean(rq.Form("LabelName").text(), rq.Form("Description").text(),
                                              rq.Form("LabelContent").text(), rq.Form("ParentID").text(), 3);
  // For a new label labelId is empty. For an edit it lets the label keep its own name without
  // counting as a duplicate.
  if (LabelStore::Fault fault = store.check(label, labelId); fault != LabelStore::Fault::None)
    services().alertBack(LabelStore::message(fault));

  const std::string folder = urlInJs(label.folderId);
  if (formAction == "AddNewSubmit") {
    store.insert(label);
    // Confirming opens another empty editor in the same folder. Declining sends the toolbar frame
    // and the main frame to the folder's listing.
    write("<script>if (confirm('成功提示:\\n\\n添加标签成功,继续添加标签吗?')){location.href='LabelAdd.asp?Action="
          "AddNew&LabelType=1&FolderID=" + folder + "';}else{parent.frames['BottomFrame'].location.href='../Split.asp?"
          "LabelFolderID=" + folder + "&OpStr=标签管理 >> 自由标签&ButtonSymbol=FreeLabel';parent.frames['MainFrame']"
          ".location.href='Label_Main.asp?LabelType=1&FolderID=" + folder + "';}</script>");
    return;
  }
  store.update(labelId, label);
  // An empty keyword means the editor was opened while browsing, so the browser returns to the
  // folder just stored, which is the new one after a move. Otherwise the search is rebuilt from
  // its four fields and the page number.
  if (back.keyWord.empty())
    write("<script>alert('成功提示:\\n\\n标签修改成功!');parent.frames['BottomFrame'].location.href='../Split.asp?"
          "LabelFolderID=" + folder + "&OpStr=标签管理  >> 自由标签&ButtonSymbol=FreeLabel';location.href='Label_main.asp?"
          "Page=" + urlInJs(back.page) + "&LabelType=1&FolderID=" + folder + "';</script>");
  else
    write("<script>alert('成功提示:\\n\\n标签修改成功!');parent.frames['BottomFrame'].location.href='../Split.asp?"
          "OpStr=标签管理 >> <font color=red>搜索自由标签结果</font>&ButtonSymbol=FreeLabelSearch';location.href="
          "'Label_main.asp?Page=" + urlInJs(back.page) + "&LabelType=1&KeyWord=" + urlInJs(back.keyWord) +
          "&SearchType=" + urlInJs(back.searchType) + "&StartDate=" + urlInJs(back.startDate) + "&EndDate=" +
          urlInJs(back.endDate) + "';</script>");
}

void LabelAdd::editor(const std::string& queryAction, const std::string& folderId,
                      const std::optional<StoredLabel>& label, const std::string& page) {
  const bool editing = queryAction == "EditLabel";
  std::string hiddenAction;
  // With another query action no Action field is written, and posting such a form stores nothing.
  if (queryAction.empty() || queryAction == "AddNew")
    hiddenAction = "<input type=\"hidden\" name=\"Action\" value=\"AddNewSubmit\">\n";
  else if (editing)
    hiddenAction = "<input type=\"hidden\" name=\"Action\" value=\"EditSubmit\">\n";
  const std::string cell = "<td width=\"80\" height=\"28\" align=\"right\" class=\"FormLabel\">";
  // The content is HTML but travels as an attribute value, so it is encoded once more: a stored
  // &amp; is written as &amp;amp;, and the browser turns it back into &amp; for the editor frame.
  // The description stands between tags and gets the encoding for text.
  write("<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
        "<title>新建标签</title>\n<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n"
        "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n</head>\n"
        "<body oncontextmenu=\"return false;\" scroll=\"no\" leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" "
        "marginheight=\"0\" style=\"overflow:hidden\">\n"
        "<form accept-charset=\"GB18030\" name=\"LabelForm\" method=\"post\" action=\"\" onSubmit=\"return(CheckForm())\" style=\"margin:0;"
        "height:100%\">\n"
        "<input type=\"hidden\" name=\"LabelContent\" value=\"" + attrEncode(label ? label->content : "") + "\">\n"
        "<input type=\"hidden\" name=\"LabelFlag\" value=\"3\">\n"
        "<input type=\"hidden\" name=\"LabelID\" value=\"" + attrEncode(label ? label->id : "") + "\">\n"
        "<input type=\"hidden\" name=\"FolderID\" value=\"" + attrEncode(folderId) + "\">\n"
        "<input type=\"hidden\" name=\"Page\" value=\"" + attrEncode(page) + "\">\n" + hiddenAction +
        "<table width=\"100%\" height=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\" class=\"FormTable\">\n"
        "<tr><td height=\"26\" colspan=\"2\" class=\"TitleBar\">" + (editing ? "修改自由标签" : "新建自由标签") +
        "</td></tr>\n<tr>" + cell + "标签名称</td><td><input type=\"text\" name=\"LabelName\" "
        "id=\"LabelName\" style=\"width:200px\" value=\"" + attrEncode(label ? label->name : "") + "\"> "
        "<font color=\"red\">例如标签名称：&quot;推荐文章列表&quot;，则在模板中调用：&quot;{LB_推荐文章列表}&quot;（注意英文"
        "大小写及全半角）。</font></td></tr>\n<tr>" + cell + "标签目录</td><td>" +
        services().labelFolderTree(folderId, 1) +
        " <font color=\"red\">请选择标签归属目录，以便日后管理标签</font></td></tr>\n<tr>" + cell +
        "标签描述</td><td><textarea name=\"Description\" id=\"Description\" rows=\"5\" "
        "style=\"width:100%\">" + htmlEncode(label ? label->description : "") + "</textarea></td></tr>\n"
        "<tr><td colspan=\"2\" height=\"100%\"><iframe id=\"LabelEditor\" name=\"LabelEditor\" "
        "src=\"../Editor.asp?ID=LabelContent&amp;style=2\" width=\"100%\" height=\"100%\" scrolling=\"no\" "
        "frameborder=\"0\" style=\"border:0;min-height:260px\"></iframe></td></tr>\n</table>\n</form>\n");
  write(kCheckForm);
  write("</body>\n</html>\n");
}

}  // namespace qw::tmpl
