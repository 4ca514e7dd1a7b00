/*
 * Checks a posted snippet form, stores it as a row, has its file written and answers with a script
 * that moves the browser on. render() runs the checks in order, and a failed one ends the request
 * in refuse() or alertBack(), so the INSERT or UPDATE stands behind them. Publishing gets just the
 * snippet's stored name, which is why the row has to be written first. The way back is built by
 * backToList() around the address from listUrl().
 */
#include "website/snippets/AddJSSave.h"

#include "cms/PageName.h"
#include "cms/RecordKey.h"
#include "cms/SnippetFile.h"
#include "cms/SnippetKinds.h"
#include "cms/SnippetPublish.h"
#include "host/core/DateFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/AsciiText.h"
#include "host/text/Escape.h"

namespace qw::site {

namespace {

struct Browser {
  const char* right;
  const char* symbol;
  const char* crumb;
};
// Indexed by JSType, 0 for system and 1 for free, so the order of the rows matters.
constexpr Browser kBrowsers[] = {
    {"QWTL10003", "SysJSList", "JS管理 >> <font color=red>系统JS管理</font>"},
    {"QWTL10004", "FreeJSList", "JS管理 >> <font color=red>自由JS管理</font>"},
};

constexpr const char* kSearchFields[] = {"KeyWord", "SearchType", "StartDate", "EndDate"};

// Makes a quoted script literal. Parts of an address are URL-encoded before they come here; this
// step then escapes for the script, so & comes out as \x26.
std::string js(std::string_view s) { return "'" + text::jsEncode(s) + "'"; }

}  // namespace

bool AddJSSave::folderExists(const std::string& folderId, int folderType) {
  if (folderId == "0") return true;
  return !db().query("SELECT 1 FROM QW_LabelFolder WHERE ID = ? AND FolderType = ?",
                     {Variant(folderId), Variant(folderType)})
              ->eof();
}

// The column name goes into the SQL as text, so callers pass literals; the value is bound. An edit
// passes its own JSID so that keeping its name is no clash, while a new snippet has no key to
// leave out.
bool AddJSSave::taken(const char* column, const std::string& value, const std::string& exceptJsid) {
  return !db().query(std::string("SELECT 1 FROM QW_JSFile WHERE ") + column + " = ? AND JSID <> ?",
                     {Variant(value), Variant(exceptJsid)})
              ->eof();
}

std::string AddJSSave::listUrl(int jsType, const std::string& folderId) {
  std::string url = "../JS_Main.asp?JSType=" + std::to_string(jsType) + "&FolderID=" + text::urlEncode(folderId) +
                    "&Page=" + text::urlEncode(formField("Page"));
  // Without a keyword the other search fields are dropped, even if they were posted.
  if (!formField("KeyWord").empty())
    for (const char* name : kSearchFields) url += std::string("&") + name + "=" + text::urlEncode(formField(name));
  return url;
}

std::string AddJSSave::backToList(int jsType, const std::string& folderId) {
  // The editor stands in the frame "JSFrame" of the editor frame page in
  // MainFrame: that page goes back to the browser, and the toolbar below
  // to the browser's buttons.
  const Browser& b = kBrowsers[jsType];
  // Both addresses are resolved against this page's location before they are assigned, because the
  // target frames may stand in other folders. The try block lets the move to the list go through
  // when the toolbar frame can't be reached.
  return "var w=(window.name=='JSFrame'&&parent!=window)?parent:window;"
         "w.location.href=new URL(" +
         js(listUrl(jsType, folderId)) +
         ",location.href).href;"
         "try{var c=w.parent;if(c!=w&&c.frames['BottomFrame'])c.frames['BottomFrame'].location.href=new URL(" +
         js(std::string("../../Split.asp?ButtonSymbol=") + b.symbol + "&OpStr=" + text::urlEncode(b.crumb)) +
         ",location.href).href;}catch(e){}";
}

void AddJSSave::render() {
  const std::string type = formField("JSType");
  // Must come before kBrowsers is indexed, which has rows for 0 and 1 alone.
  if (type != "0" && type != "1") services().refuse(Services::Refusal::Back);
  const int jsType = type == "0" ? 0 : 1;
  if (!services().allowed(0, kBrowsers[jsType].right)) services().refuse(Services::Refusal::Back);

  const std::string action = text::asciiLower(formField("Action"));
  const std::string fileUrl = formField("FileUrl");
  // FileUrl ends up in the answer's location.href, so a full address or a script there has to be
  // turned away.
  if ((action != "add" && action != "edit") || !cms::isBarePageName(fileUrl))
    services().alertBack("错误提示:\n\n参数传递出错!");

  const std::string config = formField("JSConfig");
  // The faulty cases have no break: they rely on alertBack() not returning.
  switch (cms::checkSnippetConfig(config, jsType)) {
    case cms::ConfigFault::None: break;
    case cms::ConfigFault::UnknownKind: services().alertBack("错误提示:\n\nJS参数不正确!");
    case cms::ConfigFault::WrongCount:
      services().alertBack("错误提示:\n\nJS参数个数不正确,属性值中不能含有逗号(,)!");
    case cms::ConfigFault::Empty: services().alertBack("错误提示:\n\n请输入JS内容!");
  }
  const std::string name = formField("JSName");
  if (name.empty()) services().alertBack("错误提示:\n\n请输入JS名称!");
  std::string folderId = formField("ParentID");
  if (folderId.empty()) folderId = "0";
  // A system snippet (0) needs a folder of type 2, a free one (1) a folder of type 3.
  if (!folderExists(folderId, jsType + 2)) services().alertBack("错误提示:\n\n所选的存放目录不存在!");
  // Uniqueness is tested on this wrapped form, since the column holds it: 公告条 becomes {JS_公告条}.
  const std::string jsName = "{JS_" + name + "}";
  const std::string description = formField("Descript");

  if (action == "add") {
    const std::string fileName = formField("JSFileName");
    if (fileName.empty()) services().alertBack("错误提示:\n\n请输入JS文件名");
    if (!cms::isSnippetFileName(fileName))
      services().alertBack("错误提示:\n\nJS文件名必须以.js结尾,且不能含有路径和\\/:*?\"<>|等特殊符号!");
    if (taken("JSName", jsName, "")) services().alertBack("错误提示:\n\nJS名称已存在!");
    if (taken("JSFileName", fileName, "")) services().alertBack("错误提示:\n\nJS文件名已存在!");
    const std::string jsid = cms::newYearKey(db(), "QW_JSFile", "JSID", 12);
    db().execute(
        "INSERT INTO QW_JSFile (JSID, JSName, JSFileName, JSType, JSConfig, FolderID, Description, AddDate, OrderID) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)",
        {Variant(jsid), Variant(jsName), Variant(fileName), Variant(jsType), Variant(config), Variant(folderId),
         Variant(description), Now()});
  } else {
    const std::string jsid = formField("JSID");
    auto rs = db().query("SELECT JSType FROM QW_JSFile WHERE JSID = ?", {Variant(jsid)});
    // The right was tested for the posted type, so the stored type must match it; otherwise the
    // right to one type would open rows of the other.
    if (rs->eof() || rs->field(0).text() != type) services().alertBack("错误提示:\n\n参数传递出错!");
    rs->close();
    if (taken("JSName", jsName, jsid)) services().alertBack("错误提示:\n\nJS名称已存在!");
    db().execute("UPDATE QW_JSFile SET JSName = ?, JSConfig = ?, FolderID = ?, Description = ? WHERE JSID = ?",
                 {Variant(jsName), Variant(config), Variant(folderId), Variant(description), Variant(jsid)});
  }

  std::string script;
  // The row is already stored when this fails, so the message says saved but not written, and the
  // user is still sent back to the list.
  if (!cms::publishSnippet(*this, jsName))
    script = "alert(" + js("错误提示:\n\nJS已保存,但JS文件未能写入,请检查JS存放目录!") + ");" + backToList(jsType, folderId);
  else if (action == "add")
    script = "if(confirm(" + js("成功提示:\n\n添加JS成功,继续添加吗?") + ")){location.href=" +
             js(fileUrl + "?FolderID=" + text::urlEncode(folderId) + "&Page=" + text::urlEncode(formField("Page"))) +
             ";}else{" + backToList(jsType, folderId) + "}";
  else
    script = "alert(" + js("成功提示:\n\n修改JS成功!") + ");" + backToList(jsType, folderId);
  write("<script language=\"JavaScript\">" + script + "</script>");
}

}  // namespace qw::site
