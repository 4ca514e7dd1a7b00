/*
 * Builds the whole menu page as one string and writes it once at the end. Constant tables hold the
 * groups and entries, and render() walks them in order while small helpers produce the cells of
 * each row. The browser script ties rows together through the AllParentID and ParentID attributes,
 * so a group's id has to be the same in its header's click call and in its child rows. Rights
 * change only the click handlers and the greying: the same entries come out whatever the caller
 * holds.
 */
#include "template/templates/Template_Left.h"

#include <iterator>
#include <string>

namespace qw::tmpl {

namespace {

// The leading space lets this follow the class attribute directly. Its class names must stay in
// step with the LeftMouseOut class that the cells start with.
constexpr const char* kHover =
    " onMouseOver=\"this.className='LeftMouseOver'\" onMouseOut=\"this.className='LeftMouseOut'\"";

// The label and snippet entries: one right each.
struct ListEntry {
  // Matched against the loop index over kListGroups in render(), so a number without a group there
  // would drop the entry from the page without any error.
  int group;  // 0 labels, 1 snippets
  const char* caption;
  const char* right;
  // Pasted unescaped into a single-quoted script string inside a double-quoted attribute, so it
  // may contain neither kind of quote. That is why the font tag's colour is unquoted.
  const char* crumb;
  const char* symbol;
  const char* page;
};
// Table order is display order within a group, and the last entry of a group gets the closing
// branch icon. Entries of one group need not be adjacent, because render() filters by group.
constexpr ListEntry kListEntries[] = {
    {0, "系统函数标签", "QWTL10001", "标签管理 >> <font color=red>系统函数标签</font>", "FunctionLabel",
     "Label_Main.asp?LabelType=0"},
    {0, "自由标签", "QWTL10002", "标签管理 >> <font color=red>自由标签</font>", "FreeLabel",
     "Label_Main.asp?LabelType=1"},
    {1, "系统JS管理", "QWTL10003", "JS管理 >> <font color=red>系统JS管理</font>", "SysJSList", "JS_Main.asp?JSType=0"},
    {1, "自由JS管理", "QWTL10004", "JS管理 >> <font color=red>自由JS管理</font>", "FreeJSList", "JS_Main.asp?JSType=1"},
};

struct ListGroup {
  const char* caption;
  // Serves as the header's ClassID, as the argument of its fold click and as the parent id of the
  // entry rows.
  const char* id;
};
// Positions here are the values of ListEntry::group, and render() gives position 0 the extra
// Type="LabelList" attribute, so reordering needs changes in both places.
constexpr ListGroup kListGroups[] = {{"标签管理", "QW_LabelManage"}, {"JS管理", "QW_JSManage"}};

// The template subgroups, in the order of the tree.
struct SubGroup {
  const char* caption;
  const char* id;
  // Also written into script as document.<name>.src, so it must be a valid script identifier and
  // unique on the page.
  const char* image;     // name of the fold icon
  bool end;              // the last subgroup: the End* fold icons
  bool rowPerEntry;      // each entry in a row of its own (else one row holds all)
  bool hover;            // entries light up under the mouse
};
// TemplateEntry::group refers to these positions. Inserting a subgroup anywhere but at the end
// means renumbering the entries, and the end flag belongs on the final one.
constexpr SubGroup kSubGroups[] = {
    {"网站通用模板", "TemplateLastCommon", "CommonImg", false, false, true},
    {"文章中心模板", "TemplateLastArticle", "ArticleImg", false, false, true},
    {"图片管理模板", "TemplateLastPic", "PicImg", false, true, false},
    {"下载管理模板", "TemplateLastDown", "DownImg", false, true, false},
    {"专题模板", "TemplateLastSpecial", "SpecialImg", true, true, true},
};

struct TemplateEntry {
  int group;  // index into kSubGroups
  const char* caption;
  const char* crumb;
  // Follows "Template_Main.asp?" directly, so it has no question mark of its own. Entries without
  // a ChannelID leave that filter empty on the work page.
  const char* query;
};
constexpr TemplateEntry kTemplateEntries[] = {
    {0, "网站首页模板", "模板标签管理 >> 网站首页模板", "TemplateType=0"},
    {0, "公告内容页模板", "模板标签管理 >> 公告内容页模板", "TemplateType=7"},
    {0, "友情链接页模板", "模板标签管理 >> 友情链接页模板", "TemplateType=8"},
    {0, "通用页面模板", "模板标签管理 >> 通用页面模板", "TemplateType=9"},
    {1, "频道首页模板", "模板标签管理 >> 文章中心模板 >> 频道首页模板", "ChannelID=1&TemplateType=1"},
    {1, "栏目模板", "模板标签管理 >> 文章中心模板 >> 栏目模板", "ChannelID=1&TemplateType=2"},
    {1, "内容页模板", "模板标签管理 >> 文章中心模板 >> 内容页模板", "ChannelID=1&TemplateType=3"},
    {2, "频道首页模板", "模板标签管理 >> 图片中心模板 >> 频道首页模板", "ChannelID=2&TemplateType=1"},
    {2, "栏目模板", "模板标签管理 >> 图片中心模板 >> 栏目模板", "ChannelID=2&TemplateType=2"},
    {2, "内容页模板", "模板标签管理 >> 图片中心模板 >> 内容页模板", "ChannelID=2&TemplateType=3"},
    {3, "频道首页模板", "模板标签管理 >> 下载中心模板 >> 频道首页模板", "ChannelID=3&TemplateType=1"},
    {3, "栏目模板", "模板标签管理 >> 下载中心模板 >> 栏目模板", "ChannelID=3&TemplateType=2"},
    {3, "内容页模板", "模板标签管理 >> 下载中心模板 >> 内容页模板", "ChannelID=3&TemplateType=3"},
    {4, "专题首页模板", "模板标签管理 >> 专题首页模板", "TemplateType=4"},
    {4, "频道专题汇总模板", "模板标签管理 >> 频道专题汇总模板", "TemplateType=5"},
    {4, "专题页模板", "模板标签管理 >> 专题页模板", "TemplateType=6"},
};

// The name goes in unescaped, so callers pass literal file names.
std::string img(std::string_view name) { return "<img src=\"../Images/Folder/" + std::string(name) + "\">"; }

// The caption cell of an entry: a click opens its page in MainFrame with
// its toolbar; a greyed entry has no handler.
std::string entryCaption(const char* caption, const char* crumb, const char* symbol, const std::string& page,
                         bool enabled, bool hover) {
  std::string out = std::string("<td class=\"LeftMouseOut\"") + (hover ? kHover : "") + "><span";
  // Cursor style and click handler are added together, so a greyed caption gets neither. The hover
  // effect depends on its own argument and stays even on greyed entries.
  if (enabled)
    out += std::string(" style=\"cursor:hand\" onClick=\"SelectObjItem(this,'") + crumb + "','" + symbol + "','" +
           page + "');\"";
  // The leading ">" closes the span tag left open above, whether or not attributes were added to
  // it.
  return out + ">" + caption + "</span></td>\n";
}

// The picture cells of an entry: indentation, branch, junction, page.
std::string entryPictures(int indent, bool last) {
  std::string out;
  // Label and snippet entries pass 0 and get no blank cell; template entries sit one level deeper
  // and pass 1.
  for (int i = 0; i < indent; ++i) out += "<td width=\"16\">" + img("blank.gif") + "</td>";
  return out + "<td width=\"16\">" + img("HR.gif") + "</td><td width=\"16\">" +
         img(last ? "lastnode.gif" : "Node.gif") + "</td><td width=\"20\">" + img("doc.gif") + "</td>\n";
}

// Opens a table that the code using it must close; the closing tags are written separately each
// time.
constexpr const char* kInnerTable = "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\n";

// A group header: fold icon, folder icon, caption. `clickCaption` is the
// caption's own click (empty for none).
std::string groupHeader(const std::string& rowAttrs, const std::string& foldSrc, const std::string& foldName,
                        const std::string& id, bool open, const std::string& captionAttrs,
                        const std::string& caption) {
  // With "CommonImg" this gives name="CommonImg" id="CommonImg", which lets the caption's click
  // reach the icon as document.CommonImg. An empty name leaves out both attributes.
  std::string name = foldName.empty() ? "" : " name=\"" + foldName + "\" id=\"" + foldName + "\"";
  // Both attribute strings are joined straight to the tag name, so they must be empty or start
  // with a space. The open flag picks only the folder icon, so the caller has to pass a matching
  // fold icon. Cancelling the bubble keeps a click on the icon from reaching handlers of enclosing
  // elements.
  return "<tr" + rowAttrs + ">\n<td>\n" + kInnerTable + "<tr>\n<td width=\"16\"><img src=\"" + foldSrc + "\"" +
         name + " style=\"cursor:hand\" onClick=\"ClickImgEvent(this,'" + id +
         "');event.cancelBubble=true;\"></td>\n<td width=\"20\">" +
         img(open ? "folderopen.gif" : "folderclosed.gif") + "</td>\n<td" + captionAttrs + ">" + caption +
         "</td>\n</tr>\n</table>\n</td>\n</tr>\n";
}

}  // namespace

void Template_Left::render() {
  std::string out =
      "<html lang=\"zh-cn\">\n<head>\n<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>模板标签管理</title>\n"
      "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n"
      "<script language=\"JavaScript\" src=\"../JS/TreeList.js\"></script>\n"
      "<script language=\"JavaScript\" src=\"../JS/SetFocus.js\"></script>\n"
      "<link href=\"../Inc/ManageMent.css\" rel=\"stylesheet\" type=\"text/css\">\n"
      "<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n</head>\n"
      "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\" bgcolor=\"#F1FAFA\">\n"
      "<div style=\"height:96%;width:151px;overflow:auto\">\n"
      "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\" id=\"TreeTable\">\n"
      "<tr AllParentID=\"0\" ParentID=\"0\">\n<td><img src=\"../Images/sys.gif\"> 模板标签管理</td>\n</tr>\n";

  // Labels and snippets: one right per entry, four calls in table order.
  for (size_t g = 0; g < std::size(kListGroups); ++g) {
    const ListGroup& group = kListGroups[g];
    const std::string id = group.id;
    // These groups start unfolded: open icon, open folder, and entry rows without display:none.
    // The three have to change together.
    out += groupHeader(" AllParentID=\"0\" ParentID=\"0\" ClassID=\"" + id + "\"", "../Images/Folder/Open.gif", "",
                       id, true, g == 0 ? " Type=\"LabelList\"" : "", group.caption);
    // The entries are counted first so that the last one is known when it is reached: with two
    // entries seen becomes 1, then 2, and only the second equals count.
    int count = 0, seen = 0;
    for (const ListEntry& e : kListEntries) count += e.group == static_cast<int>(g);
    for (const ListEntry& e : kListEntries) {
      if (e.group != static_cast<int>(g)) continue;
      // Asked once per entry and used for both the row's Disabled mark and the caption's handler,
      // so the two cannot disagree.
      bool enabled = services().allowed(0, e.right);
      out += "<tr AllParentID=\"" + id + "\" ParentID=\"" + id + "\"" + (enabled ? "" : " Disabled") + ">\n<td>\n" +
             kInnerTable + "<tr>\n" + entryPictures(0, ++seen == count) +
             entryCaption(e.caption, e.crumb, e.symbol, e.page, enabled, true) + "</tr>\n</table>\n</td>\n</tr>\n";
    }
  }

  // Templates: the whole subtree hangs on one right.
  out += groupHeader(" AllParentID=\"0\"", "../Images/Folder/EndOpen.gif", "TemplateManageImg", "QW_TemplateManage",
                     true, "", "模板管理");
  // One answer drives the greyed row, the subgroup captions and every template entry below.
  const bool templates = services().allowed(0, "QWTL10005");
  // This single row wraps the whole subtree, and its inner table stays open until after the loop.
  // The capital DISABLED differs from the entries' spelling only for text searches such as the
  // tests', since HTML ignores the case of attribute names.
  out += std::string("<tr AllParentID=\"QW_TemplateManage\" ParentID=\"QW_TemplateManage\"") +
         (templates ? "" : " DISABLED") + ">\n<td>\n" + kInnerTable;
  for (size_t g = 0; g < std::size(kSubGroups); ++g) {
    const SubGroup& sg = kSubGroups[g];
    const std::string id = sg.id;
    const std::string openIcon = sg.end ? "../Images/Folder/EndOpen.gif" : "../Images/Folder/Open.gif";
    const std::string closedIcon = sg.end ? "../Images/Folder/EndClose.gif" : "../Images/Folder/Close.gif";
    std::string captionAttrs = " class=\"LeftMouseOut\"" + std::string(kHover);
    std::string caption = sg.caption;
    // With the right, a caption click selects an item with empty arguments, sets the fold icon to
    // open and shows the children. Without it the caption stays plain text.
    if (templates)
      caption = std::string("<span style=\"cursor:hand\" onClick=\"SelectObjItem(this,'','','');document.") +
                sg.image + ".src='" + openIcon + "';ShowChildClass('" + id + "');\">" + sg.caption + "</span>";
    // Closed icon and closed folder match the display:none on the child rows built next.
    out += groupHeader(" AllParentID=\"QW_TemplateManage\" ParentID=\"QW_TemplateManage\"", closedIcon, sg.image, id,
                       false, captionAttrs, caption);

    // Used once for a shared row or once per entry, depending on rowPerEntry.
    const std::string rowOpen =
        "<tr AllParentID=\"" + id + "\" ParentID=\"" + id + "\" style=\"display:none\">\n<td>\n";
    int count = 0, seen = 0;
    for (const TemplateEntry& e : kTemplateEntries) count += e.group == static_cast<int>(g);
    // Opened here and closed after the loop under the same condition; changing one without the
    // other unbalances the tables.
    if (!sg.rowPerEntry) out += rowOpen + kInnerTable;
    for (const TemplateEntry& e : kTemplateEntries) {
      if (e.group != static_cast<int>(g)) continue;
      std::string cells = "<tr>\n" + entryPictures(1, ++seen == count) +
                          entryCaption(e.caption, e.crumb, "Template", std::string("Template_Main.asp?") + e.query,
                                       templates, sg.hover) +
                          "</tr>\n";
      out += sg.rowPerEntry ? rowOpen + kInnerTable + cells + "</table>\n</td>\n</tr>\n" : cells;
    }
    if (!sg.rowPerEntry) out += "</table>\n</td>\n</tr>\n";
  }
  // Closes the subtree's inner table, cell and row first, then the outer TreeTable.
  out += "</table>\n</td>\n</tr>\n</table>\n</div>\n</body>\n</html>\n";
  write(out);
}

}  // namespace qw::tmpl
