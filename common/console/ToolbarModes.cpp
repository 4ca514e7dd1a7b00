/*
 * Holds the fixed table that decides what the three toolbar buttons say and do, and turns a button
 * into the JavaScript its click runs. The toolbar page first looks up a row by symbol with find(),
 * then passes each of the row's buttons to clickStatements() and sets the captions itself. The
 * table is constant and lives as long as the program, so the pointers handed out stay valid. The
 * only request text that enters the generated statements is the folder id of a cancel button.
 */
#include "common/console/ToolbarModes.h"

#include <iterator>

#include "host/text/Escape.h"

namespace qw::common {

namespace {

using K = ToolbarButton::Kind;

// target must be a full statement with its semicolon, because it is placed directly after the
// main-frame prefix: "SubmitFun();" becomes "window.parent.frames['MainFrame'].SubmitFun();".
constexpr ToolbarButton call(const char* caption, const char* target) { return {K::Call, caption, target, ""}; }
// The empty caption is not written to the page, since the toolbar sets no caption on a disabled
// button.
constexpr ToolbarButton off() { return {K::Disabled, "", "", ""}; }
// Needs no address: the click steps back through the browser history.
constexpr ToolbarButton back(const char* caption) { return {K::Back, caption, "", ""}; }
// Both addresses must end where the folder id belongs, as in "?ID=", because it is appended to
// each.
constexpr ToolbarButton cancel(const char* main, const char* toolbar) { return {K::Cancel, "取消返回", main, toolbar}; }

// One row per mode, with the buttons in the order Button1 to Button3. Names must be upper case and
// separated by single blanks; if a name stood in two rows, the earlier would win. Spell out all
// three buttons, using off() for an unused one: an omitted entry would default to Kind::Keep,
// leaving the article caption on a button whose click does nothing. The toolbar falls back on the
// DISABLED row for unknown symbols, so that row has to stay.
const ToolbarMode kModes[] = {
    {"VIEWFOLDER", {call("添加文章", "CreateNews('Article/');"), call("编辑文章", "Edit('Article/');"), call("删除文章", "Delete('Article/');")}},
    {"VIEWPICTUREFOLDER", {call("添加图片", "CreateNews('Picture/');"), call("编辑图片", "Edit('Picture/');"), call("删除图片", "Delete('Picture/');")}},
    {"VIEWDOWNFOLDER", {call("添加下载", "CreateNews('DownLoad/');"), call("编辑下载", "Edit('DownLoad/');"), call("删除下载", "Delete('DownLoad/');")}},
    {"ARTICLESEARCH", {off(), call("编辑文章", "Edit('Article/');"), call("删除文章", "Delete('Article/');")}},
    {"PICTURESEARCH", {off(), call("编辑图片", "Edit('Picture/');"), call("删除图片", "Delete('Picture/');")}},
    {"DOWNSEARCH", {off(), call("编辑下载", "Edit('DownLoad/');"), call("删除下载", "Delete('DownLoad/');")}},
    {"ADDARTICLE", {call("保存文章", "SubmitFun();"), cancel("Article/Article_Main.asp?ID=", "Split.asp?ButtonSymBol=ViewFolder&FolderID="), off()}},
    {"ADDPICTURE", {call("保存图片", "SubmitFun();"), cancel("Picture/Picture_Main.asp?ID=", "Split.asp?ButtonSymBol=ViewPictureFolder&FolderID="), off()}},
    {"ADDDOWN", {call("保存下载", "SubmitFun();"), cancel("DownLoad/Down_Main.asp?ID=", "Split.asp?ButtonSymBol=ViewDownFolder&FolderID="), off()}},
    {"KEYWORDPAGE", {call("增关键字", "KeyWordAdd('Article/');"), call("改关键字", "KeyWordControl('Article/',1);"), call("删关键字", "KeyWordControl('Article/',2);")}},
    {"PICTUREKEYWORDPAGE", {call("增关键字", "KeyWordAdd('Picture/');"), call("改关键字", "KeyWordControl('Picture/',1);"), call("删关键字", "KeyWordControl('Picture/',2);")}},
    {"DOWNKEYWORDPAGE", {call("增关键字", "KeyWordAdd('DownLoad/');"), call("改关键字", "KeyWordControl('DownLoad/',1);"), call("删关键字", "KeyWordControl('DownLoad/',2);")}},
    {"ORIGINPAGE", {call("新增来源", "OriginAdd('Article/');"), call("修改来源", "OriginControl('Article/',1);"), call("删除来源", "OriginControl('Article/',2);")}},
    {"PICTUREORIGINPAGE", {call("新增来源", "OriginAdd('Picture/');"), call("修改来源", "OriginControl('Picture/',1);"), call("删除来源", "OriginControl('Picture/',2);")}},
    {"DOWNORIGINPAGE", {call("新增来源", "OriginAdd('DownLoad/');"), call("修改来源", "OriginControl('DownLoad/',1);"), call("删除来源", "OriginControl('DownLoad/',2);")}},
    {"AUTHORPAGE", {call("新增作者", "AuthorAdd('Article/');"), call("修改作者", "AuthorControl('Article/',1);"), call("删除作者", "AuthorControl('Article/',2);")}},
    {"PICTUREAUTHORPAGE", {call("新增作者", "AuthorAdd('Picture/');"), call("修改作者", "AuthorControl('Picture/',1);"), call("删除作者", "AuthorControl('Picture/',2);")}},
    {"DOWNAUTHORPAGE", {call("新增作者", "AuthorAdd('DownLoad/');"), call("修改作者", "AuthorControl('DownLoad/',1);"), call("删除作者", "AuthorControl('DownLoad/',2);")}},
    {"EDITORPAGE", {call("新增责任", "EditorAdd('Article/');"), call("修改责任", "EditorControl('Article/',1);"), call("删除责任", "EditorControl('Article/',2);")}},
    {"FARSERVERPAGE", {call("添服务器", "DownServerAdd('DownLoad/');"), call("改服务器", "DownServerControl('DownLoad/',1);"), call("删服务器", "DownServerControl('DownLoad/',2);")}},
    {"TEMPLATE", {call("导入模板", "frames['TemplateListFrame'].AddTemplate('Template/');"), call("编辑模板", "frames['TemplateListFrame'].TemplateControl('Template/',1);"), call("删除模板", "frames['TemplateListFrame'].TemplateControl('Template/',2);")}},
    {"TEMPLATEADD", {call("保存模板", "frames['AddTemplateFrame'].CheckForm();"), off(), off()}},
    {"FREELABEL FUNCTIONLABEL", {call("新建标签", "AddLabel('Template/');"), call("修改标签", "Edit('Template/');"), call("删除标签", "Delete('Template/');")}},
    {"FREELABELSEARCH SYSLABELSEARCH", {off(), call("修改标签", "Edit('Template/');"), call("删除标签", "Delete('Template/');")}},
    {"LABELADD", {call("保存标签", "CheckForm();"), off(), off()}},
    {"LABELFOLDERADD", {call("保存目录", "frames['CreateLabelFolderFrame'].CheckForm();"), off(), off()}},
    {"SYSJSLIST FREEJSLIST", {call("新建 JS", "AddJS('Template/');"), call("修改 JS", "Edit('Template/');"), call("删除 JS", "Delete('Template/');")}},
    {"SYSJSSEARCH FREEJSSEARCH", {off(), call("修改 JS", "Edit('Template/');"), call("删除 JS", "Delete('Template/');")}},
    {"JSADD", {call("确定增加", "frames['JSFrame'].CheckForm();"), back("取消返回"), off()}},
    {"JSEDIT", {call("确定修改", "frames['JSFrame'].CheckForm();"), off(), off()}},
    {"VIEWSPECIALARTICLE", {call("删除文章", "Delete('Special/');"), off(), off()}},
    {"SPECIALSEARCH", {call("编辑专题", "Edit('Special/');"), call("删除专题", "Delete('Special/');"), off()}},
    {"VIEWMANAGER", {call("添管理员", "Create('User/');"), call("改管理员", "Edit('User/');"), call("删管理员", "Delete('User/');")}},
    {"MANAGERSEARCH", {off(), call("改管理员", "Edit('User/');"), call("删管理员", "Delete('User/');")}},
    {"SETPOWER", {call("保存设置", "CheckForm();"), back("取消返回"), off()}},
    {"ANNOUNCELIST", {call("添加公告", "AnnounceAdd('Convention/');"), call("编辑公告", "AnnounceControl('Convention/',1);"), call("删除公告", "AnnounceControl('Convention/',2);")}},
    {"INNERLINKLIST", {call("添加链接", "InnerAdd('Convention/');"), call("编辑链接", "InnerControl('Convention/',1);"), call("删除链接", "InnerControl('Convention/',2);")}},
    {"VIEWLINK", {call("添加链接", "CreateLink('Convention/');"), call("编辑链接", "Edit('Convention/');"), call("删除链接", "Delete('Convention/');")}},
    {"LINKSEARCH", {off(), call("编辑链接", "Edit('Convention/');"), call("删除链接", "Delete('Convention/');")}},
    {"LOGLIST", {call("删除日志", "DelLog('Convention/');"), call("全部清除", "DelAllLog('Convention/');"), off()}},
    {"COLLECTHISTORY", {call("删除记录", "DelRecords('Collect/');"), call("全部清除", "DelAllRecords('Collect/');"), off()}},
    {"DATACOLLECT", {call("开始采集", "Collect(1);"), off(), off()}},
    {"SETSYSTEM SETDOWNPARAM", {call("保存设置", "CheckForm();"), off(), off()}},
    {"EDITORADDSAVE AUTHORADDSAVE ORIGINADDSAVE KEYWORDADDSAVE ANNOUNCEADDSAVE INNERADDSAVE DOWNSERVERADDSAVE FILTERSADD",
     {call("确定增加", "CheckForm();"), back("取消返回"), off()}},
    {"EDITOREDIT AUTHOREDIT ORIGINEDIT KEYWORDEDIT ANNOUNCEEDIT INNEREDIT DOWNSERVEREDIT FILTERSEDIT",
     {call("确定修改", "CheckForm();"), back("取消返回"), off()}},
    {"DISABLED", {off(), off(), off()}},
};

// Compares whole names only: in "FREELABEL FUNCTIONLABEL" both names match, but "LABEL" does not,
// and neither does the full list with its blank.
bool names(const char* list, std::string_view want) {
  std::string_view l(list);
  while (!l.empty()) {
    size_t sp = l.find(' ');
    // For the last name sp is npos, and substr() then takes the rest of the list, so that name is
    // compared as well.
    if (l.substr(0, sp) == want) return true;
    // Without this break, npos + 1 would wrap to 0, nothing would be removed and the loop would
    // not end.
    if (sp == std::string_view::npos) break;
    l.remove_prefix(sp + 1);
  }
  return false;
}

}  // namespace

const ToolbarMode* ToolbarModes::find(std::string_view upperSymbol) {
  // An absent symbol has no mode; asking names() could match an empty piece if a list ever held
  // two blanks in a row.
  if (upperSymbol.empty()) return nullptr;
  // A plain scan in table order. The result points into the table, so the caller neither frees nor
  // copies it.
  for (const auto& m : kModes)
    if (names(m.names, upperSymbol)) return &m;
  return nullptr;
}

// The result becomes the body of a ClickButton function, so it may hold several statements but no
// enclosing braces.
std::string ToolbarModes::clickStatements(const ToolbarButton& b, std::string_view folderId) {
  const std::string mainFrame = "window.parent.frames['MainFrame'].";
  switch (b.kind) {
    case K::Call: return mainFrame + b.target;
    // The first statement moves the main frame back, the second the toolbar's own frame, so that
    // the two stay in step.
    case K::Back: return mainFrame + "location.href='javascript:history.back()';history.back(-1);";
    case K::Cancel: {
      // Encoded once for both addresses, so that an id such as "x y&z" stays one parameter:
      // "x+y%26z".
      std::string id = text::urlEncode(folderId);
      // For folder 12 in ADDARTICLE the main frame goes to 'Article/Article_Main.asp?ID=12' and
      // the toolbar to 'Split.asp?ButtonSymBol=ViewFolder&FolderID=12'. The toolbar's own address
      // comes last because it replaces the page this script belongs to.
      return mainFrame + "location.href='" + b.target + id + "';location.href='" + b.toolbar + id + "';";
    }
    case K::Keep:
    case K::Disabled: break;
  }
  // Empty statements still give the toolbar a valid function with nothing in it.
  return "";
}

}  // namespace qw::common
