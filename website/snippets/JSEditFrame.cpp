/*
 * Writes a page with a bar of buttons above a frame that shows one snippet editor. render()
 * settles the type and its right, then picks the kind from the stored snippet's definition or from
 * the Kind parameter; both ways end in an entry of the kinds table. That entry gives the frame's
 * address and the state of the bar, and a short script sets the console toolbar to match. The
 * browser's folder, page and search travel along in the addresses, so they survive a change of
 * editor.
 */
#include "website/snippets/JSEditFrame.h"

#include "cms/SnippetKinds.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::site {

namespace {

// Indexed by JSType, like kTypeCrumbs below; render() lets just 0 and 1 through before using them.
constexpr const char* kRights[] = {"QWTL10003", "QWTL10004"};
constexpr const char* kTypeCrumbs[] = {"JS管理 >> <font color=red>系统JS管理</font>",
                                       "JS管理 >> <font color=red>自由JS管理</font>"};
constexpr const char* kHandedOn[] = {"FolderID", "Page", "KeyWord", "SearchType", "StartDate", "EndDate"};

// The first editor of a snippet type.
const cms::SnippetKind& firstKind(int jsType) {
  // Table order decides: the first entry of a type is its default editor. A type with no entry
  // gets the table's first one, so the table must not be empty.
  for (const auto& k : cms::snippetKinds())
    if (k.jsType == jsType) return k;
  return cms::snippetKinds().front();
}

}  // namespace

void JSEditFrame::render() {
  const std::string type = trimmedText(request().QueryString("JSType"));
  if (type != "0" && type != "1") services().refuse(Services::Refusal::Back);
  const int jsType = type == "0" ? 0 : 1;
  if (!services().allowed(0, kRights[jsType])) services().refuse(Services::Refusal::Back);

  const std::string jsid = trimmedText(request().QueryString("JSID"));
  const cms::SnippetKind* kind = nullptr;
  std::string name;
  if (!jsid.empty()) {
    auto rs = db().query("SELECT JSName, JSType, JSConfig FROM QW_JSFile WHERE JSID = ?", {Variant(jsid)});
    if (rs->eof() || rs->field("JSType").text() != type) services().alertBack("参数传递出错!");
    name = rs->field("JSName").text();
    // The leading token of the definition is enough to find the editor; the values after it play
    // no part here.
    kind = cms::snippetKind(cms::snippetConfigToken(rs->field("JSConfig").text()));
  } else {
    kind = cms::snippetKindOfEditor(trimmedText(request().QueryString("Kind")));
  }
  // Catches an unknown kind as well as one of the other type: JSType 0 with Kind AddWordJS.asp
  // opens AddClassJS.asp. From here on kind is not null.
  if (!kind || kind->jsType != jsType) kind = &firstKind(jsType);

  // The editor's address: its page from the kinds table, the keys it reads.
  std::string src = std::string(kind->editor) + "?JSID=" + text::urlEncode(jsid);
  // The values are URL-encoded here and the whole address is escaped again for the attribute when
  // it is written. A FolderID of 2024"x becomes 2024%22x.
  for (const char* key : kHandedOn)
    src += std::string("&") + key + "=" + text::urlEncode(request().QueryString(key).text());

  std::string bar;
  if (jsid.empty()) {
    bar = "新建JS：";
    for (const auto& k : cms::snippetKinds()) {
      if (k.jsType != jsType) continue;
      std::string url = "JSEditFrame.asp?JSType=" + type + "&Kind=" + std::string(k.editor);
      for (const char* key : kHandedOn)
        url += std::string("&") + key + "=" + text::urlEncode(request().QueryString(key).text());
      // The current editor's button is found by comparing pointers, so the lookups must return
      // entries of this same table. The URL is escaped for the script string first and for the
      // attribute last, the reverse of the order in which the browser undoes them.
      bar += "<input type=\"button\" class=\"buttonstyle\" name=\"" + std::string(k.editor) + "\" value=\"" +
             std::string(k.caption) + "\"" + (&k == kind ? " disabled" : "") + " onClick=\"location.href='" +
             text::attrEncode(text::jsEncode(url)) + "';\"> ";
    }
  } else {
    bar = "修改JS：" + text::htmlEncode(name) + " (" + std::string(kind->caption) + ")";
    // Of the stored snippets, just word lists get the button to their articles.
    if (kind->editor == std::string_view("AddWordJS.asp"))
      bar += " <input type=\"button\" class=\"buttonstyle\" name=\"ViewArticles\" value=\"查看JS中的文章\""
             " onClick=\"location.href='../JSFreeView.asp?JSID=" +
             text::attrEncode(text::jsEncode(text::urlEncode(jsid))) + "';\">";
  }

  const std::string toolbar = std::string("../../Split.asp?ButtonSymbol=") + (jsid.empty() ? "JSADD" : "JSEDIT") +
                              "&OpStr=" + text::urlEncode(std::string(kTypeCrumbs[jsType]) + " >> " +
                                                          (jsid.empty() ? "新建JS" : "修改JS"));
  // The toolbar's address is made absolute from this page's location before it goes to the other
  // frame. The script does nothing when the page stands alone.
  write("<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>" +
        std::string(jsid.empty() ? "新建JS" : "修改JS") +
        "</title>\n<link href=\"../../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n</head>\n"
        "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\" scroll=\"no\" style=\"overflow:hidden\">\n"
        "<table width=\"100%\" height=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n"
        "<tr><td height=\"26\" class=\"sortbutton\" id=\"JSKinds\">&nbsp;" +
        bar +
        "</td></tr>\n<tr><td><iframe name=\"JSFrame\" id=\"JSFrame\" src=\"" + text::addressEncode(src) +
        "\" width=\"100%\" height=\"100%\" frameborder=\"0\" scrolling=\"auto\"></iframe></td></tr>\n</table>\n"
        "<script language=\"JavaScript\">try{if(parent!=window&&parent.frames['BottomFrame'])"
        "parent.frames['BottomFrame'].location.href=new URL('" +
        text::jsEncode(toolbar) + "',location.href).href;}catch(e){}</script>\n</body>\n</html>\n");
}

}  // namespace qw::site
