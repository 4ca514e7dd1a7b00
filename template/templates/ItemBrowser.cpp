/*
 * Builds an icon browser page from one constant row of texts and SQL and the values of one
 * request. state() reads and tests the request once and keeps the result, and the writing methods
 * work from that. render() writes the head, then either a toolbar or a search heading, then the
 * grid. showContent() treats folders and items as one continuous list, counts both, and reads just
 * the slice that the page needs. cell() turns each entry into markup that the client scripts can
 * act on.
 */
#include "template/templates/ItemBrowser.h"

#include <vector>

#include "cms/LabelFolders.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::tmpl {

// One browser: its page, words, client script, search texts and SQL. The
// SQL pieces are constants; a request chooses among them, never adds to them.
struct BrowserKind {
  // The constants below fill this struct by position, so a new field must go into both rows at the
  // same place.
  const char* className;
  const char* page;
  const char* title;
  // Serves both as the query parameter's name and as the name of the script variable.
  const char* typeKey;
  // The browser type is added to it: labels use folder types 0 and 1, snippets 2 and 3. The sum
  // also selects the right to test.
  int folderTypeBase;  // the folder type of browser type 0
  bool labels;         // the label browser (icon codes, its own tooltips and spans)
  bool trimFolderId;
  const char* clientScript;
  const char* addFolderCall;
  // Indexed by browser type, like home and typeNames.
  const char* searchKinds[2];
  // The target of the link that leads from search results back to the start page of the type.
  struct Home {
    const char* caption;
    const char* main;
    const char* toolbar;
  } home[2];
  // Ends inside an open font tag, which searchHeading() closes after the start date.
  const char* datePhrase;
  // Indexed by SearchType, in step with searchColumns. Each phrase leaves a font tag open for
  // resultWord to close.
  const char* searchPhrases[3];
  const char* resultWord;
  const char* namePrefix;
  const char* typeNames[2];
  // The items of the type (key, name, description, icon code), narrowed by
  // conditions: the folder in browse mode, the keyword and dates in search
  // mode. The folder rows of a level come from kFolderSql.
  const char* countItems;
  // Must select four columns in the order key, name, description, icon code, because showContent()
  // reads them by position. It ends in a WHERE clause so that further conditions can be appended.
  const char* listItems;
  // The key after OrderID settles ties, so equal OrderIDs cannot make an item appear on two pages
  // or on none. LIMIT and OFFSET must stay the last two parameters.
  const char* itemOrder;
  // A request picks a column only by its index here, so no column name comes from outside.
  const char* searchColumns[3];
};

constinit const BrowserKind kLabelBrowser{
    "Label_Main",
    "Label_Main.asp",
    "标签列表",
    "LabelType",
    0,
    true,
    false,
    "../Common/LabelFunction.JS",
    "AddFolder();",
    {"SysLabel", "FreeLabel"},
    {{"系统标签首页", "Label_Main.asp?LabelType=0",
      "../Split.asp?ButtonSymbol=FunctionLabel&OpStr=标签管理 >> <font color=red>系统函数标签</font>"},
     {"自由标签首页", "Label_Main.asp?LabelType=1",
      "../Split.asp?ButtonSymbol=FunctionLabel&OpStr=标签管理 >> <font color=red>自由标签</font>"}},
    "标签更新日期在 <font color=red>",
    {"名称含有 <font color=red>", "描述中含有 <font color=red>", "内容中含有 <font color=red>"},
    "</font> 的标签",
    "{LB_",
    {"系统函数标签", "自定义标签"},
    "SELECT COUNT(*) FROM QW_Label WHERE LabelType = ?",
    "SELECT ID, LabelName, Description, LabelFlag FROM QW_Label WHERE LabelType = ?",
    " ORDER BY OrderID, ID LIMIT ? OFFSET ?",
    {"LabelName", "Description", "LabelContent"},
};

// Snippets have no icon code, so the list selects a constant 0 to keep the four columns. The third
// search looks in the file name, where the label browser looks in the content.
constinit const BrowserKind kSnippetBrowser{
    "JS_Main",
    "JS_Main.asp",
    "JS列表",
    "JSType",
    2,
    false,
    true,
    "../Common/JSFunction.JS",
    "CreateFolder();",
    {"SysJS", "FreeJS"},
    {{"系统JS首页", "JS_Main.asp?JSType=0",
      "../Split.asp?ButtonSymbol=SysJSList&OpStr=JS管理 >> <font color=red>系统JS管理</font>"},
     {"自由JS首页", "JS_Main.asp?JSType=1",
      "../Split.asp?ButtonSymbol=FreeJSList&OpStr=JS管理 >> <font color=red>自由JS管理</font>"}},
    "JS更新日期在 <font color=red>",
    {"名称含有 <font color=red>", "描述中含有 <font color=red>", "文件名中含有 <font color=red>"},
    "</font> 的JS",
    "{JS_",
    {"系统JS", "自由JS"},
    "SELECT COUNT(*) FROM QW_JSFile WHERE JSType = ?",
    "SELECT JSID, JSName, Description, 0 FROM QW_JSFile WHERE JSType = ?",
    " ORDER BY OrderID, JSID LIMIT ? OFFSET ?",
    {"JSName", "Description", "JSFileName"},
};

namespace {

// Twelve full rows of kColumns cells.
constexpr long kPerPage = 96;

// The folders of one level of a tree, folders first in every browser.
constexpr const char* kCountFolders = "SELECT COUNT(*) FROM QW_LabelFolder WHERE FolderType = ? AND ParentID = ?";
// Has the same four columns as listItems, so one reader serves both; the limit comes before the
// offset here too.
constexpr const char* kListFolders =
    "SELECT ID, FolderName, Description, 0 FROM QW_LabelFolder WHERE FolderType = ? AND ParentID = ? ORDER BY ID "
    "LIMIT ? OFFSET ?";
constexpr int kColumns = 8;
// A line break inside a tooltip, already written as character references. It must be joined on
// after the escaping, since attrEncode would turn its ampersands into visible text.
constexpr const char* kBreak = "&#13;&#10;";

std::string js(const std::string& s) { return text::jsEncode(s); }
std::string url(const std::string& s) { return text::urlEncode(s); }

}  // namespace

// What one request asks the browser for.
struct ItemBrowser::Request {
  int type = 0;
  std::string folderId, parentId;
  std::string keyWord, searchType, startDate, endDate;
  // writeHead() passes this number on unchanged, while showContent() corrects a copy of its own.
  long page = 1;  // as read
  bool dated = false;
  Variant from, to;  // the date range: StartDate through the day after EndDate
  // The search as a piece of an address, shared by the script variable and the pager links so that
  // both carry the same search.
  std::string searchParam() const {
    return "KeyWord=" + url(keyWord) + "&SearchType=" + url(searchType) + "&StartDate=" + url(startDate) +
           "&EndDate=" + url(endDate);
  }
};

// Keeps only a reference, so the kind must outlive the page; the two rows do, being constants at
// namespace scope.
ItemBrowser::ItemBrowser(const BrowserKind& kind) : kind_(kind) {}
// Defined here because Request is complete only in this file, and unique_ptr needs the complete
// type to delete it.
ItemBrowser::~ItemBrowser() = default;

const MemberTable& ItemBrowser::members() const {
  using M = Members<ItemBrowser>;
  // Built on the first call and then shared by the objects of both kinds, as it holds nothing that
  // depends on the kind.
  static const MemberTable t(pageMembers(), {M::method("showContent", &ItemBrowser::MshowContent, 0)});
  return t;
}

std::string_view ItemBrowser::className() const { return kind_.className; }

Variant ItemBrowser::MshowContent(Args) {
  showContent();
  return {};
}

// The first call does the reading and testing, later calls return the kept result. Since
// showContent() also starts here, calling it on its own passes the same tests as the whole page.
const ItemBrowser::Request& ItemBrowser::state() {
  if (state_) return *state_;
  qw::Request& rq = request();
  auto r = std::make_unique<Request>();
  r->keyWord = rq.item("KeyWord").text();
  r->searchType = rq.item("SearchType").text();
  r->startDate = rq.item("StartDate").text();
  r->endDate = rq.item("EndDate").text();

  // Compared as text, so "01" or a 1 with a blank before it is refused as well.
  const std::string type = rq.QueryString(kind_.typeKey).text();
  if (type != "" && type != "0" && type != "1") services().refuse(Services::Refusal::Back);
  r->type = type == "1" ? 1 : 0;
  if (!services().allowed(0, cms::LabelFolders::right(kind_.folderTypeBase + r->type)))
    services().refuse(Services::Refusal::Back);

  const Variant page = rq.item("page");
  r->page = page.text().empty() ? 1 : CLng(page).lng();
  r->folderId = kind_.trimFolderId ? trimmedText(rq.item("FolderID")) : rq.item("FolderID").text();
  // "0" stands for the top of the tree, where topBar() disables the button that goes up.
  if (r->folderId.empty()) r->folderId = "0";
  // Converting it now, before any output, means the later conversions of the same text cannot fail
  // in a half-written page.
  if (!r->searchType.empty()) CLng(Variant(r->searchType));  // a SearchType must be a whole number
  // The dates count only in a search and only as a pair. With one of them missing, neither is
  // converted or applied.
  if (!r->keyWord.empty() && !r->startDate.empty() && !r->endDate.empty()) {
    r->dated = true;
    r->from = CDate(Variant(r->startDate));
    // An EndDate on the 5th gives midnight of the 6th, so an item dated the 5th at 15:00 still
    // falls within the range.
    r->to = DateAdd("d", 1, CDate(Variant(r->endDate)));
  }
  // A folder without a row leaves parentId empty.
  auto parent = db().query("SELECT ParentID FROM QW_LabelFolder WHERE ID = ?", {Variant(r->folderId)});
  if (!parent->eof()) r->parentId = parent->field(0).text();
  // Stored last, so a request that fails on the way leaves no partly read state behind.
  state_ = std::move(r);
  return *state_;
}

void ItemBrowser::render() {
  // Must come before the first write, because the type and the right are tested in it.
  const Request& r = state();
  writeHead(r);
  write(topBar(r));
  write("<div style=\"width:100%;height:92%;overflow:auto\">\n");
  showContent();
  write("</div>\n</body>\n</html>\n");
}

void ItemBrowser::writeHead(const Request& r) {
  // SearchParam is escaped twice on purpose: its values for an address, then the whole for the
  // script string.
  std::string vars = "var FolderID='" + js(r.folderId) + "';\nvar ParentID='" + js(r.parentId) + "';\nvar Page='" +
                     std::to_string(r.page) + "';\nvar KeyWord='" + js(r.keyWord) + "';\nvar SearchParam='" +
                     js(r.searchParam()) + "';\n";
  if (!kind_.labels) vars += "var Action='" + js(request().item("Action").text()) + "';\nvar JSID='';\n";
  // Written without quotes, as a number; state() has limited it to 0 or 1.
  vars += std::string("var ") + kind_.typeKey + "=" + std::to_string(r.type) + ";\n";
  write(std::string("<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
                    "<title>") + kind_.title + "</title>\n"
        "<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n"
        "<script language=\"JavaScript\">\n" + vars + "</script>\n"
        "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n"
        "<script language=\"JavaScript\" src=\"../JS/ContextMenu.js\"></script>\n"
        "<script language=\"JavaScript\" src=\"../JS/SelectElement.js\"></script>\n"
        "<script language=\"JavaScript\" src=\"../Common/ItemBrowser.JS\"></script>\n"
        "<script language=\"JavaScript\" src=\"" + kind_.clientScript + "\"></script>\n</head>\n"
        "<body scroll=\"no\" topmargin=\"0\" leftmargin=\"0\" style=\"overflow:hidden\" onclick=\"SelectElement();\" "
        "onkeydown=\"GetKeyDown();\" onselectstart=\"return false;\">\n");
}

std::string ItemBrowser::topBar(const Request& r) {
  std::string out =
      "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n<tr><td height=\"26\" "
      "class=\"sortbutton\" nowrap>";
  // A search replaces the folder buttons with its heading, as its results belong to no single
  // folder.
  if (!r.keyWord.empty()) return out + searchHeading(r) + "</td></tr>\n</table>\n";
  // Puts its texts into the markup unescaped, so pass it constants only, as the calls below do.
  auto button = [](const char* name, const char* caption, const char* title, const std::string& click,
                   bool enabled = true) {
    return std::string("<input type=\"button\" name=\"") + name + "\" id=\"" + name + "\" value=\"" + caption +
           "\" title=\"" + title + "\" class=\"buttonstyle\" onClick=\"" + click + "\"" + (enabled ? "" : " disabled") +
           ">&nbsp;";
  };
  out += button("button1", "添加目录", "添加目录", kind_.addFolderCall);
  out += button("button2", "编辑目录", "编辑目录", "Edit('Folder');");
  out += button("button3", "删除目录", "删除目录", "Delete('Folder');");
  out += button("Submit", "搜索助理", "搜索小助理",
                std::string("parent.frames['LeftFrame'].initializeSearch('") + kind_.searchKinds[r.type] + "');");
  out += button("button4", "回上一级", "返回到上一级栏目", "ChangeUp();", r.folderId != "0");
  return out + "</td></tr>\n</table>\n";
}

// The home link's script is put together first and then escaped as a whole for the attribute,
// because the toolbar address in it contains tags and ampersands.
std::string ItemBrowser::searchHeading(const Request& r) {
  const BrowserKind::Home& home = kind_.home[r.type];
  std::string out = "<img src=\"../Images/home.gif\" align=\"absmiddle\"> <span style=\"cursor:pointer\" onClick=\"" +
                    text::attrEncode(std::string("SendFrameInfo('") + home.main + "','Template_Left.asp','" +
                                     home.toolbar + "');") +
                    "\">" + home.caption + "</span>&gt;&gt;&gt; 搜索结果: ";
  // Shows the dates as typed, so the reader sees EndDate and not the following day that the query
  // uses.
  if (r.dated)
    out += std::string(kind_.datePhrase) + text::htmlEncode(r.startDate) + "</font> 至 <font color=red> " +
           text::htmlEncode(r.endDate) + "</font>&nbsp;&nbsp;&nbsp;&nbsp;";
  // An empty SearchType means 0, the name. Keep this reading the same as in showContent(), or the
  // heading would describe another search than the one run.
  const long searchType = r.searchType.empty() ? 0 : CLng(Variant(r.searchType)).lng();
  if (searchType >= 0 && searchType <= 2)
    out += std::string(kind_.searchPhrases[searchType]) + text::htmlEncode(r.keyWord) + kind_.resultWord;
  return out;
}

// Folders and items are numbered as one list, folders first. With 10 folders, page 1 holds them
// and 86 items, and page 2 skips 96 rows, that is, the folders and those 86 items.
void ItemBrowser::showContent() {
  const Request& r = state();
  // The level's folders (none in a search), then the items, counted and
  // read a page at a time each.
  std::vector<Variant> folderParams, itemParams{Variant(r.type)};
  // Each condition added here needs its parameter appended at the same point, since the
  // placeholders are bound by order: type, then folder or keyword, then the two dates.
  std::string conditions;
  if (r.keyWord.empty()) {
    folderParams = {Variant(kind_.folderTypeBase + r.type), Variant(r.folderId)};
    conditions = " AND FolderID = ?";
    itemParams.emplace_back(r.folderId);
  } else {
    const long searchType = r.searchType.empty() ? 0 : CLng(Variant(r.searchType)).lng();
    // Another number adds no keyword condition, just as the heading then leaves out its phrase.
    if (searchType >= 0 && searchType <= 2) {
      conditions += std::string(" AND ") + kind_.searchColumns[searchType] + " LIKE ?";
      itemParams.emplace_back(std::string("%") + r.keyWord + "%");
    }
    if (r.dated) {
      conditions += " AND AddDate >= ? AND AddDate <= ?";
      itemParams.push_back(r.from);
      itemParams.push_back(r.to);
    }
  }
  // No folder parameters means a search. The count is then 0, which also keeps the folder query
  // below from running.
  const long long folders = folderParams.empty() ? 0 : db().query(kCountFolders, folderParams)->field(0).lng();
  const long long rows = folders + db().query(kind_.countItems + conditions, itemParams)->field(0).lng();
  // An empty list writes nothing at all, neither a table nor a pager.
  if (rows == 0) return;

  long page = r.page < 1 ? 1 : r.page;
  // Brings a page far past the end back to the last one: with 200 rows, page 9 would skip 768, so
  // it becomes 3 and skips 192.
  if ((page - 1) * kPerPage > rows) page = static_cast<long>((rows + kPerPage - 1) / kPerPage);
  long long skip = 0;
  if (page != 1) {
    if ((page - 1) * kPerPage < rows)
      skip = (page - 1) * kPerPage;
    else
      page = 1;
  }

  std::vector<Entry> entries;
  // Takes the parameters by value, so adding limit and offset leaves the caller's list as it was.
  auto read = [&](const std::string& sql, std::vector<Variant> params, long long offset, bool folder) {
    // The limit is what remains of the page at the time of the call, so the items fill the places
    // the folders left free.
    params.emplace_back(static_cast<long long>(kPerPage) - static_cast<long long>(entries.size()));
    params.emplace_back(offset);
    for (auto rs = db().query(sql, params); !rs->eof(); rs->moveNext())
      entries.push_back({rs->field(0).text(), rs->field(1).text(), rs->field(2).text(), rs->field(3).text(), folder});
  };
  // With 100 folders and 50 items, page 2 skips 96, reads the last 4 folders, and then up to 92
  // items from offset 0.
  if (skip < folders) read(kListFolders, folderParams, skip, true);
  if (static_cast<long>(entries.size()) < kPerPage)
    read(kind_.listItems + conditions + kind_.itemOrder, itemParams, skip > folders ? skip - folders : 0, false);

  const int width = static_cast<int>(CLng(Variant(100.0 / kColumns)).lng());
  std::string out = "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n";
  for (size_t at = 0; at < entries.size();) {
    out += "<tr>\n";
    // The inner loop runs on past the last entry to complete the row: 10 entries give two rows,
    // the second with six blank cells. This also ends the outer loop.
    for (int column = 0; column < kColumns; ++column, ++at)
      out += at < entries.size() ? "<td width=\"" + std::to_string(width) +
                                       "%\" align=\"center\" valign=\"top\" style=\"cursor:default\"" +
                                       cell(entries[at], r)
                                 : std::string("<td width=\"70\">&nbsp;</td>\n");
    // The 8 in colspan repeats kColumns and must change with it.
    out += "</tr>\n<tr><td colspan=\"8\" height=\"10\"></td></tr>\n";
  }
  out += "</table>\n";
  // Carries type, folder and search into the pager's links, so that turning the page keeps the
  // same list.
  const std::string parameters = std::string(kind_.typeKey) + "=" + std::to_string(r.type) +
                                 "&FolderID=" + url(r.folderId) + "&" + r.searchParam();
  // The pager gets the corrected page and the joint count of folders and items.
  out += "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr><td align=\"right\">" +
         services().pager(rows, kPerPage, kind_.page, true, "个", page, parameters) + "</td></tr></table>\n";
  write(out);
}

// The rest of a cell from its opening "<td ...": the tooltip, the span
// the client scripts act on, the icon and the caption.
std::string ItemBrowser::cell(const Entry& e, const Request& r) {
  // Starts with the title attribute because showContent() has left the cell's opening tag
  // unfinished; the tag is closed here after the tooltip.
  const std::string &id = e.id, &stored = e.name;
  const bool folder = e.folder;
  // {LB_News} becomes News. Only an item's caption uses this; folder captions and tooltips show
  // the name as stored.
  const std::string bare = Replace(Replace(Variant(stored), kind_.namePrefix, ""), "}", "").text();
  std::string tip, span, icon;
  if (kind_.labels) {
    tip = text::attrEncode("名 称:" + stored) + kBreak + "类 型:" +
          (folder ? "标签目录" : kind_.typeNames[r.type]);
    if (folder) {
      // The key stands in an attribute of its own and the handler reads it from there, so it needs
      // attribute escaping only and is not placed inside script text. The other spans work the
      // same way.
      span = "FolderID=\"" + text::attrEncode(id) + "\" ondblclick=\"OpenLabelFolder(this.FolderID)\"";
      icon = "../Images/Folder/folder.gif";
    } else {
      span = "LabelID=\"" + text::attrEncode(id) + "\" ondblclick=\"EditLabel('',this.LabelID);\"";
      // Free labels share one icon. A function label's icon follows its stored code, so code 2
      // shows Label2.gif.
      icon = r.type == 1 ? "../Images/Label/Label3.gif"
                         : "../Images/Label/Label" + text::attrEncode(e.flag) + ".gif";
    }
  } else {
    // The pieces are escaped separately so that the line breaks between them stay intact.
    tip = text::attrEncode("名 称:" + stored) + kBreak + "类 型:" + kind_.typeNames[r.type] + kBreak +
          text::attrEncode("描 述:" + e.description);
    if (folder) {
      span = "FolderID=\"" + text::attrEncode(id) + "\" ondblclick=\"OpenFolder(this.FolderID);\"";
      icon = "../Images/Folder/folder.gif";
    } else {
      span = "JSID=\"" + text::attrEncode(id) + "\" ondblclick=\"Edit('');\"";
      icon = "../Images/Label/JS" + std::to_string(r.type) + ".gif";
    }
  }
  return " title=\"" + tip + "\"><span " + span +
         " onmousedown=\"mousedown(this);\" style=\"position:relative;display:inline-block;width:100%\">"
         "<img src=\"" + icon + "\" border=\"0\"><div style=\"height:16px;width:80%;margin:0 auto\">" +
         services().listCaption(folder ? stored : bare, 24) + "</div></span></td>\n";
}

}  // namespace qw::tmpl
