/*
 * Shows the article channel's main page: a toolbar, a display mode chooser and one page of folders
 * and articles in one of four layouts. render() gathers the request into a State, turns it into a
 * ListQuery, fetches the rows for the wanted page and passes the mode to showContent(), which
 * picks the layout. Three layouts share grid(), the fourth writes a table of details, and all of
 * them build their entries with item() and end with footer(). The layouts read the State that
 * render() creates, so it has to be filled before they run.
 */
#include "article/items/Article_Main.h"

#include <optional>

#include "article/items/ArticleMarks.h"
#include "cms/ChannelAccess.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/DateFunctions.h"
#include "host/core/Error.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/text/Escape.h"

namespace qw::article {

namespace {

// Carriage return and line feed as character references, which break the line inside a title
// attribute. It is joined on after encoding, since a() would turn its ampersands into visible
// text.
constexpr const char* kBreak = "&#13;&#10;";
// One encoder for each place a value can land: h() for text, a() for attributes, js() for script
// strings and u() for query values. Where places are nested, the inner one is encoded first:
// chooser() builds its query with u() and then puts the whole address through a().
std::string h(const std::string& s) { return text::htmlEncode(s); }
std::string a(const std::string& s) { return text::attrEncode(s); }
std::string js(const std::string& s) { return text::jsEncode(s); }
std::string u(const std::string& s) { return text::urlEncode(s); }

}  // namespace

// Everything one request needs, created anew by each render(). The channel is a member
// initialiser, so requiredOpenChannel() runs as soon as the State is made, ahead of the rights
// check and of any output.
struct Article_Main::State {
  const cms::Channel& channel = cms::requiredOpenChannel(1);
  std::string folderId, parentId, keyWord, searchType, startDate, endDate, verificTF, displayMode;
  // requestedPage is the number asked for and page is the one shown after it has been fitted to
  // the total. perPage and mode are overwritten from the settings and the request before they are
  // used.
  long requestedPage = 1, page = 1, perPage = 20, mode = 1;
  std::string searchParam;
  bool preview = false;
  std::vector<cms::ListRow> rows;
  long long total = 0;
};

// Constructor and destructor are defined here because State is complete only in this file, and the
// pointer that owns it needs the complete type to delete it.
Article_Main::Article_Main() = default;
Article_Main::~Article_Main() = default;

const MemberTable& Article_Main::members() const {
  using M = Members<Article_Main>;
  // Built once, on the first call, on top of the table every page has. showContent is entered with
  // 1 because its wrapper reads args[0]; the layouts take no argument.
  static const MemberTable t(pageMembers(), {M::method("showContent", &Article_Main::MshowContent, 1),
                                              M::method("DisplayByLargePictue", &Article_Main::MLarge, 0),
                                              M::method("DisplayByEvenshop", &Article_Main::MEven, 0),
                                              M::method("DisplayByList", &Article_Main::MList, 0),
                                              M::method("DisplayByDetailList", &Article_Main::MDetail, 0)});
  return t;
}

// Lets the layout be chosen by name with a number. It reads s_ through the layout it calls, so
// render() must have created the State first.
Variant Article_Main::MshowContent(Args args) {
  showContent(CLng(args[0]).lng());
  return {};
}

void Article_Main::render() {
  s_ = std::make_unique<State>();
  State& s = *s_;
  // Nothing below tests the right again, so this depends on refuse() ending the request.
  if (!cms::holdsChannel(*this, s.channel)) services().refuse(Services::Refusal::Back);
  qw::Request& rq = request();
  s.folderId = trimmedText(rq.QueryString("ID"));
  // "0" stands for the root, where the top folders are listed. It has no row of its own, so later
  // steps treat it apart.
  if (s.folderId.empty()) s.folderId = "0";
  s.displayMode = rq.item("DisplayMode").text();
  if (s.displayMode.empty()) s.displayMode = services().config("DisplayMode");
  const Variant page = rq.item("page");
  s.requestedPage = page.text().empty() ? 1 : CInt(page).lng();
  s.keyWord = rq.item("KeyWord").text();
  s.searchType = rq.item("SearchType").text();
  s.startDate = rq.item("StartDate").text();
  s.endDate = rq.item("EndDate").text();
  s.verificTF = rq.QueryString("VerificTF").text();
  // Each value is URL-encoded here, once. The chooser and the pager append this text as it is, so
  // encoding it again for a query would spoil the links.
  s.searchParam = "KeyWord=" + u(s.keyWord) + "&SearchType=" + u(s.searchType) + "&StartDate=" + u(s.startDate) +
                  "&EndDate=" + u(s.endDate) + "&VerificTF=" + u(s.verificTF);
  s.perPage = CLng(Variant(services().config("MaxPerPage"))).lng();
  // perPage sets the size of a page and is the divisor when a page number is fitted to the total,
  // so zero and negative values are turned away before either use.
  if (s.perPage < 1) raise(err::TypeMismatch, "MaxPerPage must be a positive number", "Article_Main");
  s.mode = CLng(Variant(s.displayMode)).lng();

  cms::ListQuery q;
  q.folderId = s.folderId;
  // An approval filter takes precedence: when VerificTF is given, the search text and the dates do
  // not reach the query. The dates count only with a search text, and only when both are present.
  if (!s.verificTF.empty()) {
    q.verific = CLng(Variant(s.verificTF)).lng();
  } else if (!s.keyWord.empty()) {
    q.keyWord = s.keyWord;
    q.searchType = s.searchType.empty() ? 0 : CLng(Variant(s.searchType)).lng();
    if (!s.startDate.empty() && !s.endDate.empty()) {
      q.from = CDate(Variant(s.startDate));
      // The upper bound moves one day on so that the end date is covered to its last hour:
      // 2024-01-31 becomes 2024-02-01, and an article changed in the afternoon of the 31st still
      // lies below it.
      q.to = DateAdd("d", 1, CDate(Variant(s.endDate)));
    }
  }
  // An id from another channel, or one without a row, raises before the first write, so no half
  // page is sent. At the root parentId stays empty.
  if (s.folderId != "0") {
    auto parent = db().query("SELECT TN FROM QW_Class WHERE ID = ? AND ChannelID = 1", {Variant(s.folderId)});
    if (parent->eof()) raise(err::TypeMismatch, "no such folder", "Article_Main");
    s.parentId = parent->field(0).text();
  }
  // Read once here and used by item() for each article, which gets a double-click action only when
  // this is true.
  s.preview = services().allowed(1, s.channel.rights.preview);
  const std::string cutCopy = services().allowed(1, s.channel.rights.paste) ? "True" : "False";
  const std::string showDetail = services().config("ShowDetail");

  // The script block passes the page's state to the browser functions, with request values encoded
  // by js(). Page carries the number asked for, because the fitted one is not known until the list
  // has been counted further down.
  write("<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
        "<title>文章管理主页面</title>\n<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n"
        "<script language=\"JavaScript\">\n"
        " var ClassID='" + js(s.folderId) + "'; // the folder shown\n"
        " var ParentID='" + js(s.parentId) + "'; // its parent\n"
        " var Page='" + std::to_string(s.requestedPage) + "'; // the page asked for\n"
        " var KeyWord='" + js(s.keyWord) + "'; // the search text\n"
        " var SearchParam='" + js(s.searchParam) + "'; // the search as a query\n"
        " var CutCopyPower='" + cutCopy + "'; // may cut, copy and paste\n"
        " var TempStr='" + std::string(s.folderId == "0" ? "频道" : "栏目") + "'; // the folder buttons' noun\n"
        " var ShowDetail='" + js(showDetail) + "'; // details in the left frame\n"
        " var DisplayMode='" + js(s.displayMode) + "'; // the display mode\n"
        "</script>\n"
        "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n"
        "<script language=\"JavaScript\" src=\"../JS/ContextMenu.js\"></script>\n"
        "<script language=\"JavaScript\" src=\"../JS/SelectElement.js\"></script>\n"
        "<script language=\"JavaScript\" src=\"../Common/ArticleFunction.JS\"></script>\n</head>\n"
        "<body scroll=no topmargin=\"0\" leftmargin=\"0\" onclick=\"SendToLeftFrame();SelectElement();\" "
        "onkeydown=\"GetKeyDown();\" onselectstart=\"return false;\">\n");
  write("<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" class=\"sortbutton\">\n<tr><td "
        "height=\"23\">" + toolbar() + chooser() + "</td></tr>\n</table>\n");
  write("<div style=\"height:95%;overflow:auto;width:100%\" align=\"center\">\n");

  cms::ChannelList list(db(), s.channel, q);
  s.total = list.total();
  // With nothing to show, no layout runs, so the page has neither a table nor a pager below the
  // toolbar.
  if (s.total > 0) {
    long p = s.requestedPage < 1 ? 1 : s.requestedPage;
    // Fits the page to the total. With 45 items at 20 a page, page 9 would start at 160, so it
    // becomes (45 + 19) / 20 = 3 and skips 40. With 40 items, page 3 would start exactly at 40,
    // passes this test and is set to 1 below. The widening comes before the multiplication, so a
    // huge page number is multiplied in long long.
    if (static_cast<long long>(p - 1) * s.perPage > s.total) p = static_cast<long>((s.total + s.perPage - 1) / s.perPage);
    long long skip = 0;
    if (p != 1) {
      if (static_cast<long long>(p - 1) * s.perPage < s.total)
        skip = static_cast<long long>(p - 1) * s.perPage;
      else
        p = 1;
    }
    // page and rows must both be stored before showContent(), since the layout reads the rows and
    // its footer prints the page.
    s.page = p;
    s.rows = list.rows(skip, s.perPage);
    showContent(s.mode);
  }
  write("</div>\n</body>\n</html>\n");
}

// Returns one of two bars. During a search it is a line that describes the search, with a link
// back to the start; otherwise it is the row of buttons.
std::string Article_Main::toolbar() {
  State& s = *s_;
  if (!s.keyWord.empty()) {
    std::string out = "<img src=\"../Images/home.gif\" align=\"absmiddle\"><span style=\"cursor:hand\" "
                      "onclick=\"location.href='Article_Main.asp';\">文章首页</span>&gt;&gt;&gt; 搜索结果: ";
    if (!s.startDate.empty() && !s.endDate.empty())
      out += "文章更新日期在 <font color=red>" + h(s.startDate) + "</font> 至 <font color=red> " + h(s.endDate) +
             "</font>&nbsp;&nbsp;&nbsp;&nbsp;";
    static constexpr const char* kPhrases[] = {"标题中含有 <font color=red>", "内容中含有 <font color=red>",
                                               "关键字中含有<font color=red>", "作者含有<font color=red>",
                                               "录入者含有<font color=red>"};
    const long type = s.searchType.empty() ? 0 : CLng(Variant(s.searchType)).lng();
    // The range test guards the array index. With another type the line simply ends without a
    // phrase, and an empty type counts as 0, the title search.
    if (type >= 0 && type <= 4) out += kPhrases[type] + h(s.keyWord) + "</font> 的文章";
    return out;
  }
  const std::string noun = s.folderId == "0" ? "频道" : "栏目";
  // At the root the buttons that need an open folder are written disabled; those for folders,
  // search and comments stay active.
  const bool root = s.folderId == "0";
  // The strings go into the tag without encoding, so callers may pass only fixed text, as all
  // calls below do; noun is one of two literals.
  auto button = [](const char* name, const std::string& title, const std::string& caption, const char* click,
                   bool disabled) {
    return std::string("<input name=\"") + name + "\" type=\"button\" class=\"buttonstyle\" title=\"" + title +
           "\" value=\"" + caption + "\" onClick=\"" + click + "\"" + (disabled ? " disabled" : "") + ">";
  };
  return button("CreateFolder", "添加" + noun, "添加" + noun, "CreateFolder();", false) +
         button("EditFolder", "编辑" + noun, "编辑" + noun, "Edit('Folder');", false) +
         button("channeldel", "删除" + noun, "删除" + noun, "Delete('Folder')", false) +
         button("Submit", "搜索小助理", "搜索助理", "parent.frames['LeftFrame'].initializeSearch('Article')", false) +
         button("CommentButton", "评论管理", "评论管理", "Comment();", false) +
         button("AddTojs", "加入自由JS", "加入JS", "AddToJS();", root) +
         button("AddToSpecial", "加入专题", "加入专题", "AddToSpecial();", root) +
         button("Verific", "批量审核文章", "批量审核", "Verific(1);", root) +
         button("Verific", "批量取消文章审核", "取消审核", "Verific(0);", root) +
         button("NVerificButton", "列出当前栏目未审核的文章", "未审文章", "ViewByVerific(0);", root) +
         button("VerificButton", "列出当前栏目已审核的文章", "已审文章", "ViewByVerific(1);", root) +
         button("back", "返回到上一级栏目", "回上一级", "ChangeUp();event.cancelBubble=true;", root);
}

// Each option holds a complete address that keeps the folder and the search and changes only the
// mode. A mode outside 1 to 4 leaves no option marked as selected.
std::string Article_Main::chooser() {
  State& s = *s_;
  static constexpr const char* kCaptions[] = {"&nbsp;&nbsp;图 标", "&nbsp;&nbsp;平 铺", "&nbsp;&nbsp;列 表",
                                              "&nbsp;&nbsp;详细列表"};
  std::string out = "<span style=\"border:1px solid black;position:absolute;top:4px;right:8px\"><select "
                    "name=\"DisplayModeSelect\" style=\"margin:-2px\" "
                    "onchange=\"ChangeDisplayMode(options[selectedIndex].value);\">";
  for (int m = 1; m <= 4; ++m)
    out += "<option value=\"" +
           a("Article_Main.asp?DisplayMode=" + std::to_string(m) + "&ID=" + u(s.folderId) + "&" + s.searchParam) +
           "\"" + (s.mode == m ? " selected" : "") + ">" + kCaptions[m - 1] + "</option>";
  return out + "</select></span>";
}

// The default covers mode 1 and every number without a layout of its own, so an odd DisplayMode
// still gives a page with large icons.
void Article_Main::showContent(long mode) {
  switch (mode) {
    case 2: DisplayByEvenshop(); break;
    case 3: DisplayByList(); break;
    case 4: DisplayByDetailList(); break;
    default: DisplayByLargePictue(); break;
  }
}

// Articles are always shown; a folder needs a right whose code is the folder's own id. The test
// comes after paging, so a page can hold fewer entries than perPage while the pager's total is not
// reduced.
bool Article_Main::shown(const cms::ListRow& r) {
  return !r.folder || services().allowed(1, trimmedText(Variant(r.id)));
}

// Builds the TITLE attribute in single quotes, with each stored value passed through a(). Folders
// get name, date and creator, the two list layouts a short article text, and the two icon layouts
// a longer one.
std::string Article_Main::tooltip(const cms::ListRow& r, bool listModes) {
  const std::string verific = r.verific == 1 ? "已审核" : "未审核";
  if (r.folder)
    return " TITLE='" + a("名 称:" + r.title) + kBreak + a("日 期:" + r.date) + kBreak + a("创 建:" + r.input) + "'";
  if (listModes)
    return " TITLE='" + a("名 称:" + r.title) + kBreak + a("日 期:" + r.date) + kBreak + a("录 入:" + r.input) +
           kBreak + "审 核:" + verific + "'";
  std::string sub;
  // The subtitle line appears only for a title search whose type was sent as exactly "0", and a
  // blank subtitle is shown as 无.
  if (s_->searchType == "0" && !s_->keyWord.empty()) {
    const std::string t = trimmedText(Variant(r.subTitle));
    sub = std::string(kBreak) + a("副标题:" + (t.empty() ? std::string("无") : r.subTitle));
  }
  return " TITLE='" + a("标 题:" + r.title) + sub + kBreak + a("日 期:" + r.date) + kBreak + "审 核:" + verific +
         kBreak + a("录 入:" + r.input) + "'";
}

// Picks the image from the layout, the kind of entry and, for articles, the approval state. Modes
// 3 and 4 share the small images.
std::string Article_Main::icon(const cms::ListRow& r, int mode) {
  static constexpr const char* kTop[] = {"bigdomain.gif", "Superdomain.gif", "domain.gif"};
  static constexpr const char* kFolder[] = {"folder.gif", "TheSuperFolder.gif", "SmallFolder.gif"};
  static constexpr const char* kPic[] = {"ThePicNews", "TheSuperPicNews", "TheSmallPicNews"};
  static constexpr const char* kWord[] = {"TheWordNews", "TheSuperWordNews", "TheSmallWordNews"};
  const int k = mode == 1 ? 0 : mode == 2 ? 1 : 2;
  // Folder names are complete, but article names still need the approval number: an approved
  // picture article in mode 1 gives ThePicNews1.gif, while a top folder in mode 2 gives
  // Superdomain.gif.
  const std::string file = r.folder ? (r.parent == "0" ? kTop[k] : kFolder[k])
                                    : std::string(r.picture == 1 ? kPic[k] : kWord[k]) +
                                          std::to_string(r.verific) + ".gif";
  std::string attrs;
  if (mode == 1) attrs = r.folder ? "" : " border=0 align=\"absmiddle\"";
  else if (mode == 2) attrs = std::string(" align=\"top\" style=\"display:block;float:left\"") + (r.folder ? "" : " border=0");
  else attrs = std::string(" align=\"absmiddle\"") + (r.folder ? "" : " border=0");
  return "<img src=\"../Images/Folder/" + file + "\"" + attrs + ">";
}

// Returns one finished cell for an entry. In mode 4 it is just the first column, and
// DisplayByDetailList() adds the other five and closes the row.
std::string Article_Main::item(const cms::ListRow& r, int mode) {
  // The entry carries its id as a FolderID or ArticleID attribute, which the double-click handler
  // reads back from the element. Folders can always be opened; articles get the handler only with
  // the preview right.
  const std::string key = r.folder ? "FolderID=\"" + a(r.id) + "\" OnDblClick=\"OpenTheFolder(this.FolderID)\""
                                   : "ArticleID=\"" + a(r.id) + "\"" +
                                         (s_->preview ? " OnDblClick=\"ViewArticle(this.ArticleID)\"" : "");
  if (mode == 1)
    return "<td width=\"12%\" style=\"cursor:default\" align=\"center\"" + tooltip(r, false) +
           "><span onmousedown=\"mousedown(this);\" " + key + " style=\"POSITION:relative;\">" + icon(r, 1) +
           "<span style=\"display:block;height:16;padding:0px 0px 0px 0px;margin:1px;width:80%;cursor:default\">" +
           services().listCaption(r.title, 24) + "</span></span></td>\n";
  if (mode == 2) {
    const std::string kind = r.folder ? (r.parent == "0" ? "频 道&nbsp;&nbsp;" : "文章栏目")
                                      : (r.picture == 1 ? "图片文章" : "普通文章");
    return "<td width=\"25%\" style=\"cursor:default\"" + tooltip(r, false) + "><span onmousedown=\"mousedown(this);\" " + key +
           " style=\"POSITION:relative;\">" + icon(r, 2) + "<span style=\"width:90%;cursor:default\">" +
           services().listCaption(r.title, 24) + "<span style=\"display:block;color:gray;\"><span "
           "style=\"display:block;\">" + h(r.date) + "</span>" + kind + "</span></span></span></td>\n";
  }
  return "<td height=\"25\"" + tooltip(r, true) + ">&nbsp;<span onmousedown=\"mousedown(this);\" " + key + ">" + icon(r, mode) +
         "<span style=\"cursor:default\">" + services().topicCaption(r.title, 30) + "</span></span></td>\n";
}

// Writes the pager as a last table row and leaves the table open for the caller to close. A
// colspan of 0 means the attribute is left out.
std::string Article_Main::footer(int mode, int colspan) {
  State& s = *s_;
  const std::string params = "DisplayMode=" + std::to_string(mode) +
                             "&ID=" + u(s.folderId) + "&" + s.searchParam;
  // params keeps the mode, the folder and the search, so moving to another page does not lose
  // them; the page number itself is passed separately.
  return "<tr><td" + (colspan ? " colspan=" + std::to_string(colspan) : std::string()) + " align=\"right\">" +
         services().pager(s.total, s.perPage, "Article_main.asp", true, "个项目", s.page, params) + "</td></tr>\n";
}

// Lays out the rows perRow at a time. With cells set, each line becomes a table of its own, padded
// to that many cells; with cells 0 the entries go straight into the outer table without padding.
void Article_Main::grid(int perRow, int cells, const std::string& open, const std::string& spacer, int mode) {
  std::string out = open;
  const auto& rows = s_->rows;
  // The loop header has no step because the inner loop moves at forward, so perRow must be at
  // least 1 or this would never end.
  for (size_t at = 0; at < rows.size();) {
    std::string line;
    int written = 0;
    // n counts the rows looked at, not those written, so a hidden folder uses up its place and the
    // line gets shorter.
    for (int n = 0; n < perRow && at < rows.size(); ++n, ++at)
      if (shown(rows[at])) {
        line += item(rows[at], mode);
        ++written;
      }
    if (cells == 0) {
      out += "<tr>" + line + "</tr>\n";
      continue;
    }
    // Fills the line up to a fixed width. In mode 1, five remaining rows with one hidden folder
    // write 4 cells and then 5 blanks to reach 9, so a short last line keeps the column widths of
    // a full one.
    for (; written < cells; ++written) line += "<td width=70>&nbsp;</td>";
    out += "<tr><td><table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr>" + line + "</tr>" +
           spacer + "</table></td></tr>\n";
  }
  // Without inner tables the pager shares columns with the entries and spans them; with inner
  // tables the outer table has a single column and needs no span.
  write(out + footer(mode, cells == 0 ? 6 : 0) + "</table>\n");
}

void Article_Main::DisplayByLargePictue() {
  // Eight cells of 12% take 96% of the line, and the ninth, blank cell takes what is left.
  grid(8, 9,
       "<table width=\"100%\" height=\"25\" border=\"0\" cellpadding=\"0\" cellspacing=\"1\">\n<tr><td "
       "height=\"6\"></td></tr>\n",
       "<tr><td colspan=8 height=10></td></tr>", 1);
}

void Article_Main::DisplayByEvenshop() {
  grid(4, 5,
       "<table width=\"98%\" height=\"25\" border=\"0\" cellpadding=\"0\" cellspacing=\"1\">\n<tr><td "
       "height=\"6\"></td></tr>\n",
       "<tr><td colspan=4 height=10></td></tr>", 2);
}

void Article_Main::DisplayByList() {
  // Three entries to a row and no padding, so a last row can have fewer cells.
  grid(3, 0, "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n", "", 3);
}

// Writes one row of six columns for each visible entry. The heading, both kinds of row and the
// footer's colspan must agree on that number.
void Article_Main::DisplayByDetailList() {
  std::string out =
      "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n<tr align=\"center\">"
      "<td class=\"sort\" height=\"23\" width=\"250\">标 题</td><td class=\"sort\" width=\"120\">录 入</td>"
      "<td class=\"sort\" width=\"150\">修改日期</td><td class=\"sort\" width=\"80\"> 类 型 </td>"
      "<td class=\"sort\" width=\"80\"> 审 核 </td><td class=\"sort\" width=\"130\"> 属 性 </td></tr>\n";
  for (const cms::ListRow& r : s_->rows) {
    if (!shown(r)) continue;
    out += "<tr>" + item(r, 4);
    if (r.folder) {
      out += "<td align=\"center\">" + h(r.input) + "</td><td align=\"center\">" + h(r.date) +
             "</td><td align=\"center\">" + (r.parent == "0" ? "文章频道" : "文章栏目") +
             "</td><td align=\"center\">---</td><td align=\"center\">---</td></tr>\n";
      // Folders have no approval state or marks, so both columns show dashes and the article part
      // is skipped.
      continue;
    }
    std::string marks;
    for (int i = 0; i < 5; ++i) {
      if (r.marks[i] != 1) continue;
      // marks and kArticleMarks are read with the same index, so their orders must match or a sign
      // would appear for the wrong property.
      const ArticleMark& m = kArticleMarks[i];
      // The separator follows every sign except the fifth. The first and fifth set give a blank,
      // the first sign, &nbsp; and the fifth sign; the first alone keeps its trailing &nbsp;.
      marks += std::string(i == 0 ? " " : "") + "<span title=\"" + m.title + "\" style=\"cursor:default\"><font color=\"" +
               m.colour + "\">" + m.mark + "</font></span>" + (i == 4 ? "" : "&nbsp;");
    }
    out += "<td align=\"center\">" + h(r.input) + "</td><td align=\"center\">" + h(r.date) +
           "</td><td align=\"center\">" + (r.picture == 1 ? " 图片文章 " : " 普通文章 ") +
           "</td><td align=\"center\">" + (r.verific == 1 ? "已审核" : "<font color=red>未审核</font>") +
           "</td><td align=\"center\">" + (marks.empty() ? "---" : marks) + "</td></tr>\n";
  }
  write(out + footer(4, 6) + "</table>\n");
}

}  // namespace qw::article
