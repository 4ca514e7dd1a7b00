/*
 * Builds the top bar in one pass: render refuses a request without a Referer, then joins the
 * status script, the click script, the title row and the button row into one write. Two tables
 * drive it, kButtons for what the server draws and tests, kClicks for what the browser does on a
 * click, and they meet only through the button's index. That number is the argument of Td_Click,
 * the case label in the script and the icon's file name, so a change to one table needs the same
 * change in the other.
 */
#include "common/console/Head.h"

#include <vector>

#include "cms/Channel.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

// How a button's right is tested: a module key, or a channel's Session
// right (named by its descriptor) together with the channel's status; the
// last button never is.
struct Button {
  const char* caption;
  const char* moduleKey;  // Services::allowed(0, key)
  int channel;            // the QW_Channel row whose status 0 disables; 0 for none
  int rightOf;            // the channel whose Session right, 0 or missing, disables
};

// The shop has no Session right of its own: its button follows the
// download channel's.
const Button kButtons[] = {
    {"系统管理", "QWSystemPower", 0, 0},    {"站点发布", "QWRefreshPower", 0, 0},
    {"文章管理", nullptr, 1, 1},            {"图片管理", nullptr, 2, 2},
    {"下载管理", nullptr, 3, 3},            {"商城管理", nullptr, 4, 3},
    {"专题管理", "QWSPPower", 0, 0},        {"采集管理", "QWCLPower", 0, 0},
    {"用户管理", "QWUserAdminPower", 0, 0}, {"模板标签", "QWTemplatePower", 0, 0},
    {"常规管理", "QWConventionPower", 0, 0}, {"退出系统", nullptr, 0, 0},
};

// Where a click sends the frames. Pairs are (SuperTF 0, any other SuperTF);
// a single value serves both; nullptr leaves the variable empty.
struct Click {
  const char* left;
  // In this array and the two below it, an entry left out of the initialiser is null, which pick
  // reads as "the first value serves both".
  const char* main[2];
  const char* opStr[2];
  const char* symbol[2];
  const char* area;
};

// Row i belongs to button i of kButtons, so order and length must match. Row 5, the shop, has "#"
// as its left address, which the script treats as "no section to open".
const Click kClicks[] = {
    {"System/System_left.asp", {"main.asp"}, {"<font color=red> 系统管理中心</font>"}, {"Disabled"}, nullptr},
    {"Refresh/Refresh_left.asp", {"main.asp", "Refresh/Refresh_main.asp"}, {"站点发布 >> <font color=red>站点发布中心</font>"}, {"Disabled"}, nullptr},
    {"Article/Article_left.asp", {"Article/Article_main.asp"}, {"文章管理 >> <font color=red>浏览频道</font>"}, {"Disabled"}, "Article"},
    {"Picture/Picture_left.asp", {"Picture/Picture_Main.asp"}, {"图片管理 >> <font color=red>浏览频道</font>"}, {"Disabled"}, "Picture"},
    {"DownLoad/Down_left.asp", {"DownLoad/Down_Main.asp"}, {"下载管理 >> <font color=red>浏览频道</font>"}, {"Disabled"}, "DownLoad"},
    {"#", {nullptr}, {nullptr}, {nullptr}, nullptr},
    {"Special/Special_left.asp", {"main.asp", "Special/Special_main.asp"}, {"<font color=red> 专题管理中心</font>", "专题管理 >> <font color=red>管理首页</font>"}, {"Disabled"}, "Special"},
    {"Collect/Collect_Left.asp", {"main.asp", "Collect/Collect_main.asp"}, {"<font color=red> 信息采集中心</font>", "信息采集中心 >> <font color=red>管理首页</font>"}, {"Disabled"}, nullptr},
    {"User/User_left.asp", {"main.asp", "User/User_AdminMain.asp"}, {"<font color=red> 用户管理中心</font>", "管理员管理 >> <font color=red>所有管理员组</font>"}, {"Disabled"}, "Manager"},
    {"Template/Template_left.asp", {"main.asp", "Template/Label_main.asp"}, {"<font color=red> 模板标签管理中心 </font>", "标签管理 >> <font color=red> 系统函数标签</font>"}, {"Disabled", "FunctionLabel"}, "SysLabel"},
    {"Convention/Convention_left.asp", {"main.asp", "Convention/Convention_Main.asp"}, {"<font color=red> 常规管理中心</font>", " 常规管理 >> <font color=red> 模块简介</font>"}, {"Disabled", "LinkList"}, nullptr},
    {"LoginOut.asp", {"about:blank"}, {nullptr}, {nullptr}, nullptr},
};

// Null becomes the empty literal '', so the result can always stand on the right of an assignment.
std::string js(const char* s) { return "'" + text::jsEncode(s ? s : "") + "'"; }

// "X" or "(SuperTF==0)?X:Y" for a pair.
std::string pick(const char* const (&v)[2]) {
  if (!v[1]) return js(v[0]);
  return "(SuperTF==0)?" + js(v[0]) + ":" + js(v[1]);
}

// TempButtonName holds the clicked cell itself, not its name, which is why the handlers compare it
// with Obj. Td_Click finds the old selection by class, so it also clears the cell that buttonRow
// marked before any click. The loop runs backwards because getElementsByClassName gives a live
// list, and changing a className removes that cell from it. The text stops inside an open switch,
// for clickScript to fill with cases.
constexpr const char* kButtonScript = R"(var TempButtonName='';
function Td_Over(Obj)
{
	Obj.className=(Obj==TempButtonName)?'HeaderSelect':'TdOver';
}
function Td_Out(Obj)
{
	Obj.className=(Obj==TempButtonName)?'HeaderSelect':'TdOut';
}
function Td_Down(Obj)
{
	Obj.className='TdDown';
}
function Td_Click(Obj,Num)
{
	var Selected=document.getElementsByClassName('HeaderSelect');
	for (var i=Selected.length-1;i>=0;i--) Selected[i].className='TdOut';
	TempButtonName=Obj;
	Obj.className='HeaderSelect';
	var LeftUrl='',MainUrl='',OpStr='',ButtonSymbol='',SearchArea;
	switch (Num)
	{
)";

// Closes the switch and then moves the frames. For "#" it blanks the main frame and returns,
// leaving the left and bottom frames as they were. SearchArea has no initial value, so a section
// without an area passes undefined, and that call is made only while the left frame's openTF is
// true.
constexpr const char* kClickTail = R"(	}
	if (LeftUrl=='#')
	{
		parent.frames['MainFrame'].location.href='about:blank';
		return;
	}
	var Left=parent.frames['LeftFrame'];
	Left.frames['LeftInfoFrame'].location.href=LeftUrl;
	parent.frames['MainFrame'].location.href=MainUrl;
	parent.frames['BottomFrame'].location.href='Split.asp?ButtonSymbol='+ButtonSymbol+'&OpStr='+OpStr;
	if (Left.openTF) Left.initialSearchAreaOption(SearchArea);
}
)";

}  // namespace

// The server sets this from its ConsoleNewsUrl setting.
std::string Head::newsUrl() { return trimmedText(application().get("ConsoleNewsUrl")); }

// A missing row raises an error instead of counting as closed, which ends the whole bar.
bool Head::channelOpen(int channel) {
  auto rs = db().query("SELECT ChannelStatus FROM QW_Channel WHERE ChannelID = ?", {Variant(channel)});
  if (rs->eof()) raise(err::General, "channel " + std::to_string(channel) + " is missing", "Head");
  const Variant& status = rs->field("ChannelStatus");
  // Only a numeric 0 closes the channel: NULL, 1 or text that is no number leave it open.
  return status.isNull() || !(IsNumeric(status) && status.dbl() == 0);
}

// The channel's descriptor gives the name of the Session value to read. Empty text and "0" mean no
// right; "1", "2" or text that is not a number grant it.
bool Head::channelRight(int channel) {
  const std::string t = sessionText(cms::openChannel(channel)->sessionRight);
  if (t.empty()) return false;
  return !(IsNumeric(Variant(t)) && Variant(t).dbl() == 0);
}

std::string Head::statusScript() {
  std::string ip = request().ServerVariables("REMOTE_ADDR").text();  // the visitor's, forwarded or not
  // Name and address sit inside a single-quoted script literal, so both are encoded to keep a
  // quote in them from ending it.
  return "<script language=\"JavaScript\">\nwindow.parent.defaultStatus='当前用户：" +
         text::jsEncode(sessionText("Name")) + "  IP地址：" + text::jsEncode(ip) + "';\n</script>\n";
}

std::string Head::clickScript() {
  Variant super(sessionText("SuperTF"));
  // The value is written into the script without quotes, so empty or non-numeric text becomes 0,
  // which selects the first value of each pair.
  std::string superTF = IsNumeric(super) ? super.text() : "0";
  std::string s = "<script language=\"JavaScript\">\nvar SuperTF=" + superTF + ";\n" + kButtonScript;
  for (size_t i = 0; i < std::size(kClicks); ++i) {
    const Click& c = kClicks[i];
    s += "\tcase " + std::to_string(i) + ":\n\t\tLeftUrl=" + js(c.left) + ";";
    // A null first value writes no assignment, and the '' set at the top of Td_Click stands. Case
    // 5 therefore consists of LeftUrl='#' and the break alone.
    if (c.main[0]) s += "MainUrl=" + pick(c.main) + ";";
    if (c.opStr[0]) s += "OpStr=" + pick(c.opStr) + ";";
    if (c.symbol[0]) s += "ButtonSymbol=" + pick(c.symbol) + ";";
    if (c.area) s += "SearchArea=" + js(c.area) + ";";
    s += "\n\t\tbreak;\n";
  }
  return s + kClickTail + "</script>\n";
}

std::string Head::buttonRow() {
  bool showDisabled = [&] {
    // Only a numeric 0 shows disabled buttons; an empty or non-numeric setting leaves them out.
    Variant style(trimmedText(services().config("NonPowerShowStyle")));
    return IsNumeric(style) && style.dbl() == 0;
  }();
  // Filled with one entry per row of kButtons, in the same order, because the drawing loop below
  // reads it by the same index.
  std::vector<bool> enabled;
  for (const Button& b : kButtons) {
    if (b.moduleKey) {
      enabled.push_back(services().allowed(0, b.moduleKey));
    } else if (b.channel) {
      // Both tests run before they are combined, so a missing channel row raises an error even
      // when the right is already lacking. The shop is the row where the two numbers differ: right
      // of channel 3, status of channel 4.
      bool right = channelRight(b.rightOf);
      bool open = channelOpen(b.channel);
      enabled.push_back(right && open);
    } else {
      enabled.push_back(true);
    }
  }
  std::string row = "<table width=\"100%\" height=\"30\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" "
                    "class=\"HeaderStyle\">\n<tr>\n";
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    // Skipping a button does not renumber the rest: with only 7, 8 and 11 enabled, the cells still
    // call Td_Click with 7, 8 and 11.
    if (!enabled[i] && !showDisabled) continue;
    std::string n = std::to_string(i);
    // The first section starts out selected, matching the System menu that the left column loads
    // first.
    std::string cls = i == 0 ? "HeaderSelect" : "TdOut";
    std::string content = "<img src=\"Images/TopButton/" + n + ".gif\" align=\"absmiddle\">&nbsp;" +
                          kButtons[i].caption;
    if (enabled[i])
      row += "<td class=\"" + cls + "\" width=\"100\" align=\"center\" nowrap onMouseDown=\"Td_Down(this);\" "
             "onMouseOver=\"Td_Over(this);\" onMouseOut=\"Td_Out(this);\" onClick=\"Td_Click(this," + n + ");\">" +
             content + "</td>\n";
    else
      row += "<td class=\"" + cls + "\" width=\"100\" align=\"center\" nowrap onClick=\"\" disabled "
             "title=\"小提示：&#13;对此模块的操作权限已被系统管理员屏蔽\">" + content + "</td>\n";
  }
  return row + "<td class=\"HeaderFill\">&nbsp;</td>\n</tr>\n</table>\n";
}

void Head::render() {
  response().setBuffer(true);
  if (trimmedText(request().ServerVariables("HTTP_REFERER")).empty()) {
    write("<br><p align=\"center\"><font color=\"red\">对不起，为了系统安全，不允许直接输入地址访问本系统的后台管理页面。"
          "</font></p>");
    // End stops the page here, so none of the markup below follows the refusal.
    response().End();
  }
  // Encoded once, since the same text goes into both the title element and the title row.
  std::string title = text::htmlEncode(services().config("WebName") + "---网站后台管理");
  std::string news = newsUrl();
  std::string head = "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
                     "<link href=\"Inc/ManageMent.css\" rel=\"stylesheet\" type=\"text/css\">\n" +
                     statusScript() + clickScript() +
                     "<script language=\"JavaScript\" src=\"JS/SetFocus.js\"></script>\n<title>" + title +
                     "</title>\n</head>\n";
  std::string body = "<body scroll=\"no\" class=\"HeadBody\">\n"
                     "<table width=\"100%\" height=\"25\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" "
                     "background=\"Images/b01.gif\" class=\"HeaderTitle\">\n<tr>\n"
                     "<td width=\"200\" nowrap><img src=\"Images/Title.gif\" align=\"absmiddle\"></td>\n"
                     "<td align=\"right\" nowrap class=\"HeaderSiteName\">" + title + "&nbsp;</td>\n";
  if (!news.empty())
    body += "<td height=\"22\" width=\"320\"><iframe name=\"ShowAnnounce\" id=\"ShowAnnounce\" src=\"" +
            text::addressEncode(news) + "\" width=\"100%\" height=\"22\" scrolling=\"no\" frameborder=\"0\" "
            "allowtransparency=\"true\" style=\"background:transparent\"></iframe></td>\n";
  body += "</tr>\n</table>\n";
  // The row is built before anything is written, so an error from a missing channel comes up
  // before any part of the bar is output.
  std::string row = buttonRow();
  write(head + body + row + "</body>\n</html>\n");
}

}  // namespace qw::common
