/*
 * Turns one request into a browser page: render checks rights, parses the request into a State,
 * maps that to a ListQuery, writes the head and toolbar, then reads one page of rows and hands
 * them to the drawing method of the display mode. The drawing methods take rows, total and page
 * from State through s_, so they work only once render has filled it. Three modes share grid and
 * the detailed list builds its own table, but both get an entry's markup from item and the paging
 * bar from footer. What differs by channel comes from channel_ and look_.
 */
#include "cms/ChannelBrowser.h"

#include "cms/ChannelAccess.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/DateFunctions.h"
#include "host/core/Error.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/text/Escape.h"

namespace qw::cms {

// How a channel's browser draws its entries: what differs between the
// channels beyond their descriptor rows.
struct BrowserLook {
  int channel;
  // Written by item as an attribute of the entry's span and read back by the double-click call, so
  // both uses must keep the same name.
  const char* itemKey;       // the entry attribute of an item's key ("ArticleID")
  const char* viewFunction;  // the preview's client function ("ViewArticle")
  // Item icons of modes 1, 2 and 3-4 (the Verific digit and ".gif" follow),
  // for an item without and with the list's picture mark.
  const char* icons[2][3];
  // Index 0 is for an item without the picture mark and 1 for one with it, as in icons.
  const char* tileKinds[2];    // an item's kind under its tile (mode 2)
  const char* detailKinds[2];  // an item's kind in the detailed list
  const char* nameHeader;      // the detailed list's first header
  bool tips;                   // items show a tips table and their thumbnail on hover
  bool addToSpecial;           // the toolbar offers 加入专题
  // Selects the branch readRequest parses with, and lets render go on when the folder is unknown.
  bool lenient;                // values that are no number read as absent
  struct Mark {
    // The array order is the drawing order and need not follow the index: channel 2 draws index 2
    // last.
    int index;  // into ListRow::marks (Recommend, Popular, Strip, Rolls, Slide)
    const char* title;
    const char* colour;
    const char* mark;
  } marks[5];
};

namespace {

// Each row spells out all five marks. One left out would get index 0 and null texts, so an entry
// with the first mark set would append a null pointer to a string.
constexpr BrowserLook kLooks[] = {
    {1, "ArticleID", "ViewArticle",
     {{"TheWordNews", "TheSuperWordNews", "TheSmallWordNews"}, {"ThePicNews", "TheSuperPicNews", "TheSmallPicNews"}},
     {"普通文章", "图片文章"}, {" 普通文章 ", " 图片文章 "}, "标 题", false, true, false,
     {{0, "推荐文章", "green", "荐"},
      {1, "热门文章", "red", "热"},
      {2, "今日头条", "#0000ff", "头"},
      {3, "滚动文章", "#F709F7", "滚"},
      {4, "幻灯片文章", "black", "幻"}}},
    {2, "PictureID", "ViewPicture",
     {{"Picture", "TheSuperPicture", "TheSmallPicture"}, {"Picture", "TheSuperPicture", "TheSmallPicture"}},
     {"图片组", "图片组"}, {"图片组", "图片组"}, "名 称", true, false, true,
     {{0, "推荐图片", "green", "荐"},
      {1, "热门图片", "red", "热"},
      {3, "滚动图片", "#F709F7", "滚"},
      {4, "幻灯片图片", "black", "幻"},
      {2, "今日头条图片", "blue", "头"}}},
    // Downloads have two marks; the list selects 0 for the other three.
    {3, "DownID", "ViewDown",
     {{"Down", "TheSuperDown", "TheSmallDown"}, {"Down", "TheSuperDown", "TheSmallDown"}},
     {"下载项", "下载项"}, {"下载项", "下载项"}, "名 称", false, false, true,
     {{0, "推荐下载", "green", "荐"},
      {1, "热门下载", "red", "热"},
      {2, "", "", ""},
      {3, "", "", ""},
      {4, "", "", ""}}},
};

// The reference points into a static table, so a page can keep it for its whole life. A channel
// number without a row raises an error while the page is being constructed.
const BrowserLook& lookOf(const Channel& channel) {
  for (const BrowserLook& l : kLooks)
    if (l.channel == channel.number) return l;
  raise(err::InvalidProcedureCall, "channel " + std::to_string(channel.number) + " has no browser", "ChannelBrowser");
}

// Already a pair of character references, so it is joined between encoded values and not passed
// through a() itself.
constexpr const char* kBreak = "&#13;&#10;";
std::string h(const std::string& s) { return text::htmlEncode(s); }
std::string a(const std::string& s) { return text::attrEncode(s); }
std::string js(const std::string& s) { return text::jsEncode(s); }
std::string u(const std::string& s) { return text::urlEncode(s); }

// A whole number of at most nine digits (an optional "-" first).
bool wholeNumber(const std::string& s) {
  // Nine digits keep the value at or below 999999999, which fits a 32-bit long, so std::stol
  // cannot overflow after this test. An empty text and a lone "-" both fail because no digit
  // follows the start position.
  const size_t from = !s.empty() && s[0] == '-' ? 1 : 0;
  if (s.size() == from || s.size() - from > 9) return false;
  for (size_t i = from; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

}  // namespace

// What one run of render works on; the drawing methods read it instead of taking parameters.
struct ChannelBrowser::State {
  std::string folderId, parentId, keyWord, searchType, startDate, endDate, verificTF, displayMode;
  // requestedPage is the number asked for, while page is the one really shown after render has
  // limited it to the list. type is the parsed searchType.
  long requestedPage = 1, page = 1, perPage = 20, mode = 1, type = 0;
  std::string searchParam;
  bool preview = false, dated = false;
  std::vector<ListRow> rows;
  long long total = 0;
};

// Only a reference to the descriptor is kept, so the Channel must outlive the page.
ChannelBrowser::ChannelBrowser(const Channel& channel) : channel_(channel), look_(lookOf(channel)) {}
// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares that type.
ChannelBrowser::~ChannelBrowser() = default;

const MemberTable& ChannelBrowser::members() const {
  using M = Members<ChannelBrowser>;
  // Built on the first call and shared by all browsers after that, so nothing in it may depend on
  // one channel.
  static const MemberTable t(pageMembers(), {M::method("showContent", &ChannelBrowser::MshowContent, 1),
                                              M::method("DisplayByLargePictue", &ChannelBrowser::MLarge, 0),
                                              M::method("DisplayByEvenshop", &ChannelBrowser::MEven, 0),
                                              M::method("DisplayByList", &ChannelBrowser::MList, 0),
                                              M::method("DisplayByDetailList", &ChannelBrowser::MDetail, 0)});
  return t;
}

Variant ChannelBrowser::MshowContent(Args args) {
  showContent(CLng(args[0]).lng());
  return {};
}

// Fills State from the request and the site settings. The lenient branch replaces what it can't
// read and returns early; the strict one lets the conversions raise their errors.
void ChannelBrowser::readRequest() {
  State& s = *s_;
  qw::Request& rq = request();
  s.folderId = trimmedText(rq.QueryString("ID"));
  // "0" stands for the root; a missing or blank ID therefore opens the top level.
  if (s.folderId.empty()) s.folderId = "0";
  s.displayMode = rq.item("DisplayMode").text();
  const std::string page = rq.item("page").text();
  s.keyWord = rq.item("KeyWord").text();
  s.searchType = rq.item("SearchType").text();
  s.startDate = rq.item("StartDate").text();
  s.endDate = rq.item("EndDate").text();
  s.verificTF = rq.QueryString("VerificTF").text();
  // Each value is URL-encoded here once, so chooser and footer append the result as it is.
  // Encoding it again would turn its "&" and "=" into data.
  s.searchParam = "KeyWord=" + u(s.keyWord) + "&SearchType=" + u(s.searchType) + "&StartDate=" + u(s.startDate) +
                  "&EndDate=" + u(s.endDate) + "&VerificTF=" + u(s.verificTF);
  const std::string perPage = services().config("MaxPerPage");
  if (look_.lenient) {
    // What is no whole number reads as absent.
    if (!wholeNumber(s.displayMode)) s.displayMode = services().config("DisplayMode");
    s.requestedPage = wholeNumber(page) ? std::stol(page) : 1;
    // The digit test comes first, so std::stol sees only text it can convert. "50" gives 50, while
    // "0", "-5" and "many" give 20.
    s.perPage = wholeNumber(perPage) && std::stol(perPage) >= 1 ? std::stol(perPage) : 20;
    // The setting that replaced a bad DisplayMode may be no number either, hence the second test
    // with large icons as the last resort.
    s.mode = wholeNumber(s.displayMode) ? std::stol(s.displayMode) : 1;
    // An empty type means 0, "3" means 3, and "abc" means -1, which keeps an unreadable type apart
    // from a title search.
    s.type = s.searchType.empty() ? 0 : wholeNumber(s.searchType) ? std::stol(s.searchType) : -1;
    // Once cleared, the value no longer counts as a filter, and render goes on to look at the
    // search text.
    if (s.verificTF != "0" && s.verificTF != "1") s.verificTF.clear();
    // Both ends are tested here so that the CDate calls in render have dates to convert.
    s.dated = !s.startDate.empty() && !s.endDate.empty() && IsDate(Variant(s.startDate)) &&
              IsDate(Variant(s.endDate));
    return;
  }
  if (s.displayMode.empty()) s.displayMode = services().config("DisplayMode");
  s.requestedPage = page.empty() ? 1 : CInt(Variant(page)).lng();
  s.perPage = CLng(Variant(perPage)).lng();
  // The paging arithmetic in render relies on at least one row a page; the lenient branch puts 20
  // here instead.
  if (s.perPage < 1) raise(err::TypeMismatch, "MaxPerPage must be a positive number", className_);
  s.mode = CLng(Variant(s.displayMode)).lng();
  s.type = s.searchType.empty() ? 0 : CLng(Variant(s.searchType)).lng();
  // Called only for the error it raises: the result is dropped, and render converts the text again
  // when it builds the query.
  if (!s.verificTF.empty()) CLng(Variant(s.verificTF));
  // The texts are not tested as dates here; CDate in render does that, still before the first
  // write.
  s.dated = !s.startDate.empty() && !s.endDate.empty();
}

// Rights, request values and the folder are checked before the first write, so a request that
// fails one of these checks leaves no half-written page behind.
void ChannelBrowser::render() {
  // A new State for each run, so no rows or search values of an earlier one remain.
  s_ = std::make_unique<State>();
  State& s = *s_;
  // No return follows refuse, here or below, so these checks rely on it ending the request.
  if (!holdsChannel(*this, channel_)) services().refuse(Services::Refusal::Back);
  // KeyWord is read straight from the request because readRequest has not run yet and State is
  // still empty.
  if (channel_.searchNeedsRight && !request().item("KeyWord").text().empty() &&
      !services().allowed(channel_.number, channel_.rights.search))
    services().refuse(Services::Refusal::Back);
  readRequest();

  ListQuery q;
  q.folderId = s.folderId;
  // The verification filter wins: when it is set, the search text and its dates do not reach the
  // query. Dates count only together with a search text.
  if (!s.verificTF.empty()) {
    q.verific = CLng(Variant(s.verificTF)).lng();
  } else if (!s.keyWord.empty()) {
    q.keyWord = s.keyWord;
    q.searchType = s.type;
    if (s.dated) {
      q.from = CDate(Variant(s.startDate));
      // The upper bound moves on by one day so that entries timed during the end day still lie
      // before it: an end on the 5th becomes the 6th at midnight.
      q.to = DateAdd("d", 1, CDate(Variant(s.endDate)));
    }
  }
  // The root is not looked up, so its ParentID stays empty. The channel number in the condition
  // keeps a folder of another channel from being found.
  if (s.folderId != "0") {
    auto parent = db().query("SELECT TN FROM QW_Class WHERE ID = ? AND ChannelID = ?",
                             {Variant(s.folderId), Variant(channel_.number)});
    if (!parent->eof()) s.parentId = parent->field(0).text();
    else if (!look_.lenient) raise(err::TypeMismatch, "no such folder", className_);
  }
  // Kept in State because item needs it for every item row, which saves asking for the same right
  // each time.
  s.preview = services().allowed(channel_.number, channel_.rights.preview);
  const std::string cutCopy = services().allowed(channel_.number, channel_.rights.paste) ? "True" : "False";
  const std::string showDetail = services().config("ShowDetail");
  const std::string word(channel_.itemWord);

  // Request text passes through js() because it stands inside quoted script strings; numbers and
  // fixed words need no encoding. The channel's script name drops the last character of the
  // prefix, so "Article_" loads ArticleFunction.JS.
  write("<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
        "<title>" + word + "管理主页面</title>\n<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n"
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
        "<script language=\"JavaScript\" src=\"../Common/ChannelFunction.JS\"></script>\n"
        "<script language=\"JavaScript\" src=\"../Common/" +
            std::string(channel_.pagePrefix.substr(0, channel_.pagePrefix.size() - 1)) + "Function.JS\"></script>\n"
        "</head>\n<body scroll=no topmargin=\"0\" leftmargin=\"0\" onclick=\"SendToLeftFrame();SelectElement();\" "
        "onkeydown=\"GetKeyDown();\" onselectstart=\"return false;\">\n");
  // Written outside the scrolling div that follows, so the buttons and the mode chooser stay in
  // place while the list scrolls.
  write("<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" class=\"sortbutton\">\n<tr><td "
        "height=\"23\">" + toolbar() + chooser() + "</td></tr>\n</table>\n");
  write("<div style=\"height:95%;overflow:auto;width:100%\" align=\"center\">\n");

  ChannelList list(db(), channel_, q);
  s.total = list.total();
  // An empty list draws no table and no paging bar; only the toolbar and an empty div remain.
  if (s.total > 0) {
    long p = s.requestedPage < 1 ? 1 : s.requestedPage;
    // Limits a page beyond the end to the last one. With 45 rows, 20 a page and page 9 asked for,
    // 160 is more than 45, so p becomes (45 + 19) / 20 = 3 and skip becomes 40. The cast before
    // the multiplication matters: a large page number times the page size can exceed a 32-bit
    // long.
    if (static_cast<long long>(p - 1) * s.perPage > s.total) p = static_cast<long>((s.total + s.perPage - 1) / s.perPage);
    long long skip = 0;
    if (p != 1) {
      if (static_cast<long long>(p - 1) * s.perPage < s.total)
        skip = static_cast<long long>(p - 1) * s.perPage;
      else
        p = 1;
    }
    // Stored before drawing, because footer passes it to the pager as the current page.
    s.page = p;
    s.rows = list.rows(skip, s.perPage);
    showContent(s.mode);
  }
  write("</div>\n</body>\n</html>\n");
}

// With a search text this is a heading that describes the search and links back to the channel's
// start, without buttons; otherwise it is the row of buttons for the folder.
std::string ChannelBrowser::toolbar() {
  State& s = *s_;
  const std::string word(channel_.itemWord);
  if (!s.keyWord.empty()) {
    std::string out = "<img src=\"../Images/home.gif\" align=\"absmiddle\"><span style=\"cursor:hand\" "
                      "onclick=\"location.href='" + channel_.pageName("Main") + "';\">" + word +
                      "首页</span>&gt;&gt;&gt; 搜索结果: ";
    if (s.dated)
      out += word + "更新日期在 <font color=red>" + h(s.startDate) + "</font> 至 <font color=red> " + h(s.endDate) +
             "</font>&nbsp;&nbsp;&nbsp;&nbsp;";
    // Indexed by search type: 0 title, 1 content, 2 keywords, 3 author, 4 the person who entered
    // it.
    static constexpr const char* kPhrases[] = {"标题中含有 <font color=red>", "内容中含有 <font color=red>",
                                               "关键字中含有<font color=red>", "作者含有<font color=red>",
                                               "录入者含有<font color=red>"};
    // The range test guards the array: -1 from the lenient branch or a type above 4 leaves the
    // phrase out.
    if (s.type >= 0 && s.type <= 4) out += kPhrases[s.type] + h(s.keyWord) + "</font> 的" + word;
    return out;
  }
  const std::string noun = s.folderId == "0" ? "频道" : "栏目";
  const bool root = s.folderId == "0";
  // Writes its arguments without encoding, so they must be fixed texts free of double quotes. That
  // is why the search call below quotes with single ones.
  auto button = [](const char* name, const std::string& title, const std::string& caption, const char* click,
                   bool disabled) {
    return std::string("<input name=\"") + name + "\" type=\"button\" class=\"buttonstyle\" title=\"" + title +
           "\" value=\"" + caption + "\" onClick=\"" + click + "\"" + (disabled ? " disabled" : "") + ">";
  };
  // A named string, so that the pointer from c_str() stays valid until the whole button row has
  // been built.
  const std::string search = "parent.frames['LeftFrame'].initializeSearch('" + std::string(channel_.name) + "')";
  // The last argument disables a button. Those given root are off at the top level, among them
  // both verification actions, both verification filters and the step up to the parent.
  return button("CreateFolder", "添加" + noun, "添加" + noun, "CreateFolder();", false) +
         button("EditFolder", "编辑" + noun, "编辑" + noun, "Edit('Folder');", false) +
         button("channeldel", "删除" + noun, "删除" + noun, "Delete('Folder')", false) +
         button("Submit", "搜索小助理", "搜索助理", search.c_str(), false) +
         button("CommentButton", "评论管理", "评论管理", "Comment();", false) +
         button("AddTojs", "加入自由JS", "加入JS", "AddToJS();", root) +
         (look_.addToSpecial ? button("AddToSpecial", "加入专题", "加入专题", "AddToSpecial();", root) : "") +
         button("Verific", "批量审核" + word, "批量审核", "Verific(1);", root) +
         button("Verific", "批量取消" + word + "审核", "取消审核", "Verific(0);", root) +
         button("NVerificButton", "列出当前栏目未审核的" + word, "未审" + word, "ViewByVerific(0);", root) +
         button("VerificButton", "列出当前栏目已审核的" + word, "已审" + word, "ViewByVerific(1);", root) +
         button("back", "返回到上一级栏目", "回上一级", "ChangeUp();event.cancelBubble=true;", root);
}

// Each option's value is a complete address that keeps the folder and the search but names no
// page, and a request without a page reads as page 1. The address is attribute-encoded as a whole,
// on top of the URL encoding of its parts.
std::string ChannelBrowser::chooser() {
  State& s = *s_;
  static constexpr const char* kCaptions[] = {"&nbsp;&nbsp;图 标", "&nbsp;&nbsp;平 铺", "&nbsp;&nbsp;列 表",
                                              "&nbsp;&nbsp;详细列表"};
  std::string out = "<span style=\"border:1px solid black;position:absolute;top:4px;right:8px\"><select "
                    "name=\"DisplayModeSelect\" style=\"margin:-2px\" "
                    "onchange=\"ChangeDisplayMode(options[selectedIndex].value);\">";
  for (int m = 1; m <= 4; ++m)
    out += "<option value=\"" +
           a(channel_.pageName("Main") + "?DisplayMode=" + std::to_string(m) + "&ID=" + u(s.folderId) + "&" +
             s.searchParam) +
           "\"" + (s.mode == m ? " selected" : "") + ">" + kCaptions[m - 1] + "</option>";
  return out + "</select></span>";
}

// Mode 1 and any number outside 2 to 4 draw large icons, so an odd DisplayMode still gives a
// usable list.
void ChannelBrowser::showContent(long mode) {
  switch (mode) {
    case 2: DisplayByEvenshop(); break;
    case 3: DisplayByList(); break;
    case 4: DisplayByDetailList(); break;
    default: DisplayByLargePictue(); break;
  }
  // One hidden box serves all entries; the hover calls written by tips fill it on the client.
  if (look_.tips)
    write("<div id=\"mytips\" style=\"position:absolute;width:280px;height:16px;border:1px solid black;"
          "font-size:9pt;color:black;background-color:#F8F8F5;display:none\"></div>\n");
}

// Items pass without a test; a folder needs the right named by its own trimmed key. Callers must
// skip a rejected row themselves, since it stays in rows.
bool ChannelBrowser::shown(const ListRow& r) {
  return !r.folder || services().allowed(channel_.number, trimmedText(Variant(r.id)));
}

// The order of the tests matters: folders come first and so keep a TITLE even in a channel with
// hover tables, whose items return an empty text here because tips describes them.
std::string ChannelBrowser::tooltip(const ListRow& r, bool listModes) {
  const std::string verific = r.verific == 1 ? "已审核" : "未审核";
  if (r.folder)
    return " TITLE='" + a("名 称:" + r.title) + kBreak + a("日 期:" + r.date) + kBreak + a("创 建:" + r.input) + "'";
  if (look_.tips) return "";
  if (listModes)
    return " TITLE='" + a("名 称:" + r.title) + kBreak + a("日 期:" + r.date) + kBreak + a("录 入:" + r.input) +
           kBreak + "审 核:" + verific + "'";
  std::string sub;
  // Compares the raw text, so the subtitle line appears only when type "0" was really sent, not
  // when a missing type was read as 0.
  if (s_->searchType == "0" && !s_->keyWord.empty()) {
    const std::string t = trimmedText(Variant(r.subTitle));
    sub = std::string(kBreak) + a("副标题:" + (t.empty() ? std::string("无") : r.subTitle));
  }
  return " TITLE='" + a("标 题:" + r.title) + sub + kBreak + a("日 期:" + r.date) + kBreak + "审 核:" + verific +
         kBreak + a("录 入:" + r.input) + "'";
}

// The hover table of an item and the calls that show it with the item's
// thumbnail (the list's second column).
std::string ChannelBrowser::tips(const ListRow& r) {
  if (!look_.tips || r.folder) return "";
  auto line = [](const char* caption, const std::string& value) {
    return std::string("<tr><td>") + caption + "</td><td>" + h(value) + "</td></tr>";
  };
  // Encoded twice on purpose: h() for the cell text, then a() because the table stands in an
  // attribute. A title "<b>" becomes "&lt;b&gt;" and then "&amp;lt;b&amp;gt;"; the browser undoes
  // the outer layer, and the script receives valid table markup.
  const std::string table = "<table>" + line("名 称:", r.title) + line("日 期:", r.date) +
                            line("审 核:", r.verific == 1 ? "已审核" : "未审核") + line("录 入:", r.input) +
                            "</table>";
  // Encoding runs from the inside out: js() for the quoted script string, then a() for the
  // attribute around the call.
  return " tips=\"" + a(table) + "\" onmouseover=\"" + a("show(this.tips,1,'" + js(r.subTitle) + "')") +
         "\" onmouseout=\"show(this.tips,0)\"";
}

std::string ChannelBrowser::icon(const ListRow& r, int mode) {
  static constexpr const char* kTop[] = {"bigdomain.gif", "Superdomain.gif", "domain.gif"};
  static constexpr const char* kFolder[] = {"folder.gif", "TheSuperFolder.gif", "SmallFolder.gif"};
  const int k = mode == 1 ? 0 : mode == 2 ? 1 : 2;
  // A folder directly under the root gets a domain icon, a deeper one a folder icon. For items the
  // name is put together: a verified article with a picture in mode 2 gives "TheSuperPicNews" +
  // "1" + ".gif". Any verific value other than 1 counts as 0.
  const std::string file = r.folder ? (r.parent == "0" ? kTop[k] : kFolder[k])
                                    : std::string(look_.icons[r.picture == 1 ? 1 : 0][k]) +
                                          std::to_string(r.verific == 1 ? 1 : 0) + ".gif";
  std::string attrs;
  if (mode == 1) attrs = r.folder ? "" : " border=0 align=\"absmiddle\"";
  else if (mode == 2) attrs = std::string(" align=\"top\" style=\"display:block;float:left\"") + (r.folder ? "" : " border=0");
  else attrs = std::string(" align=\"absmiddle\"") + (r.folder ? "" : " border=0");
  return "<img src=\"../Images/Folder/" + file + "\"" + attrs + ">";
}

// Returns one table cell, and the caller writes the row around it. The key attributes sit on the
// span that takes the mouse events, where the client scripts find them as properties of this.
std::string ChannelBrowser::item(const ListRow& r, int mode) {
  // For articles this gives "ViewArticle(this.ArticleID)". Without the preview right the
  // double-click handler is left out altogether.
  const std::string view = std::string(look_.viewFunction) + "(this." + look_.itemKey + ")";
  const std::string key = r.folder ? "FolderID=\"" + a(r.id) + "\" OnDblClick=\"OpenTheFolder(this.FolderID)\""
                                   : std::string(look_.itemKey) + "=\"" + a(r.id) + "\"" +
                                         (s_->preview ? " OnDblClick=\"" + view + "\"" : "") + tips(r);
  if (mode == 1)
    return "<td width=\"12%\" style=\"cursor:default\" align=\"center\"" + tooltip(r, false) +
           "><span onmousedown=\"mousedown(this);\" " + key + " style=\"POSITION:relative;\">" + icon(r, 1) +
           "<span style=\"display:block;height:16;padding:0px 0px 0px 0px;margin:1px;width:80%;cursor:default\">" +
           services().listCaption(r.title, 24) + "</span></span></td>\n";
  if (mode == 2) {
    const std::string kind = r.folder ? (r.parent == "0" ? "频 道&nbsp;&nbsp;" : std::string(channel_.itemWord) + "栏目")
                                      : look_.tileKinds[r.picture == 1 ? 1 : 0];
    return "<td width=\"25%\" style=\"cursor:default\"" + tooltip(r, false) + "><span onmousedown=\"mousedown(this);\" " +
           key + " style=\"POSITION:relative;\">" + icon(r, 2) + "<span style=\"width:90%;cursor:default\">" +
           services().listCaption(r.title, 24) + "<span style=\"display:block;color:gray;\"><span "
           "style=\"display:block;\">" + h(r.date) + "</span>" + kind + "</span></span></span></td>\n";
  }
  // Modes 3 and 4 share this cell; in mode 4 it is only the first column, and DisplayByDetailList
  // adds the other five.
  return "<td height=\"25\"" + tooltip(r, true) + ">&nbsp;<span onmousedown=\"mousedown(this);\" " + key + ">" +
         icon(r, mode) + "<span style=\"cursor:default\">" + services().topicCaption(r.title, 30) + "</span></span></td>\n";
}

// The links carry the mode being drawn, so turning the page keeps it. A colspan of 0 leaves the
// attribute out.
std::string ChannelBrowser::footer(int mode, int colspan) {
  State& s = *s_;
  const std::string params = "DisplayMode=" + std::to_string(mode) + "&ID=" + u(s.folderId) + "&" + s.searchParam;
  return "<tr><td" + (colspan ? " colspan=" + std::to_string(colspan) : std::string()) + " align=\"right\">" +
         services().pager(s.total, s.perPage, std::string(channel_.pagePrefix) + "main.asp", true, "个项目", s.page,
                          params) +
         "</td></tr>\n";
}

// Cuts the rows into lines of perRow entries. The inner loop advances at, so perRow must be at
// least 1 or the outer loop would not end. With perRow 8, cells 9 and 10 rows, the first line has
// 8 entries and 1 filler, the second 2 entries and 7 fillers.
void ChannelBrowser::grid(int perRow, int cells, const std::string& open, const std::string& spacer, int mode) {
  std::string out = open;
  const auto& rows = s_->rows;
  for (size_t at = 0; at < rows.size();) {
    std::string line;
    int written = 0;
    // A hidden folder uses up its place in the line but adds no cell, so written can be lower than
    // n.
    for (int n = 0; n < perRow && at < rows.size(); ++n, ++at)
      if (shown(rows[at])) {
        line += item(rows[at], mode);
        ++written;
      }
    // Without a cell count the line is a plain row of the outer table, with neither fillers nor
    // spacer.
    if (cells == 0) {
      out += "<tr>" + line + "</tr>\n";
      continue;
    }
    // Fillers bring a short line to the same number of cells as a full one, as each line is a
    // table of its own and shares no column widths with the others.
    for (; written < cells; ++written) line += "<td width=70>&nbsp;</td>";
    out += "<tr><td><table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr>" + line + "</tr>" +
           spacer + "</table></td></tr>\n";
  }
  // With nested line tables the outer table has a single column, so the paging row needs a colspan
  // only in the plain list.
  write(out + footer(mode, cells == 0 ? 6 : 0) + "</table>\n");
}

void ChannelBrowser::DisplayByLargePictue() {
  // Eight cells of 12% take 96% of the width, which leaves room for the ninth, so even a full line
  // ends in a filler.
  grid(8, 9,
       "<table width=\"100%\" height=\"25\" border=\"0\" cellpadding=\"0\" cellspacing=\"1\">\n<tr><td "
       "height=\"6\"></td></tr>\n",
       "<tr><td colspan=8 height=10></td></tr>", 1);
}

void ChannelBrowser::DisplayByEvenshop() {
  grid(4, 5,
       "<table width=\"98%\" height=\"25\" border=\"0\" cellpadding=\"0\" cellspacing=\"1\">\n<tr><td "
       "height=\"6\"></td></tr>\n",
       "<tr><td colspan=4 height=10></td></tr>", 2);
}

void ChannelBrowser::DisplayByList() {
  // Three entries a line, all in one table, so the columns line up without fillers.
  grid(3, 0, "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n", "", 3);
}

// Writes six columns per row, and the header, both row forms and the footer's colspan must agree
// on that number.
void ChannelBrowser::DisplayByDetailList() {
  const std::string word(channel_.itemWord);
  std::string out =
      "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n<tr align=\"center\">"
      "<td class=\"sort\" height=\"23\" width=\"250\">" + std::string(look_.nameHeader) +
      "</td><td class=\"sort\" width=\"120\">录 入</td>"
      "<td class=\"sort\" width=\"150\">修改日期</td><td class=\"sort\" width=\"80\"> 类 型 </td>"
      "<td class=\"sort\" width=\"80\"> 审 核 </td><td class=\"sort\" width=\"130\"> 属 性 </td></tr>\n";
  for (const ListRow& r : s_->rows) {
    if (!shown(r)) continue;
    out += "<tr>" + item(r, 4);
    // Folders have no verification state or marks to show, so those two columns hold dashes.
    if (r.folder) {
      out += "<td align=\"center\">" + h(r.input) + "</td><td align=\"center\">" + h(r.date) +
             "</td><td align=\"center\">" + word + (r.parent == "0" ? "频道" : "栏目") +
             "</td><td align=\"center\">---</td><td align=\"center\">---</td></tr>\n";
      continue;
    }
    std::string marks;
    bool first = true;
    for (const BrowserLook::Mark& m : look_.marks) {
      // m.index picks the flag and must stay within ListRow::marks. An article with flags 0 and 4
      // set shows 荐 and 幻, joined by a hard space.
      if (r.marks[m.index] != 1) continue;
      marks += std::string(first ? " " : "&nbsp;") + "<span title=\"" + m.title +
               "\" style=\"cursor:default\"><font color=\"" + m.colour + "\">" + m.mark + "</font></span>";
      first = false;
    }
    out += "<td align=\"center\">" + h(r.input) + "</td><td align=\"center\">" + h(r.date) +
           "</td><td align=\"center\">" + look_.detailKinds[r.picture == 1 ? 1 : 0] + "</td><td align=\"center\">" +
           (r.verific == 1 ? "已审核" : "<font color=red>未审核</font>") + "</td><td align=\"center\">" +
           (marks.empty() ? "---" : marks) + "</td></tr>\n";
  }
  write(out + footer(4, 6) + "</table>\n");
}

}  // namespace qw::cms
