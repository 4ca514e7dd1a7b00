/*
 * Renders the administrator management page in one of three views: all groups as an icon grid, the
 * administrators of one group, or the administrators found by a search. render() checks the
 * permission, picks the view from the request, writes the head with a button bar or search
 * heading, and then runs the one query that view needs. The grid and table builders walk the
 * recordset to its end and return HTML. Database and request text is encoded where it is inserted,
 * with a different AdminMarkup helper for element text, attributes and script strings.
 */
#include "common/console/User_AdminMain.h"

#include "common/console/AdminAccounts.h"
#include "common/console/AdminMarkup.h"
#include "host/core/StringFunctions.h"

namespace qw::common {

namespace {

using M = AdminMarkup;
// Sets the cells per row, their width and the span of the spacer row, so these change together.
constexpr int kGridColumns = 8;
// A line break inside a tooltip. It is joined on after encoding, since encoding it would show the
// references as text.
constexpr const char* kBreak = "&#13;&#10;";

// One button of the bar; a disabled one has no click action.
std::string button(const char* name, const char* caption, const char* title, const char* call, bool enabled) {
  // The arguments are inserted as they stand, so they must be fixed strings. call sits in a
  // double-quoted attribute and can use only single quotes.
  std::string s = "<input type=\"button\" name=\"" + std::string(name) + "\" value=\"" + caption +
                  "\" title=\"" + title + "\" class=\"button\"";
  if (enabled)
    s += " onClick=\"" + std::string(call) + "\"";
  else
    s += " disabled";
  return s + ">\r\n";
}

// Undoes the four references Common.GotTopic writes, so that the text can
// be encoded once and whole.
std::string plainCut(std::string s) {
  // For example "&lt;b&gt;" becomes "<b>", which M::h() can then encode once; without this step
  // the page would show the references themselves.
  for (auto [from, to] : {std::pair{"&nbsp;", " "}, {"&quot;", "\""}, {"&gt;", ">"}, {"&lt;", "<"}})
    s = Replace(Variant(s), from, to).text();
  return s;
}

// Makes a "contains" pattern in which the user's own wildcards are literal: "a_b" becomes
// "%a\_b%". It works only in a query that names the backslash with ESCAPE.
std::string likePattern(const std::string& keyWord) {
  std::string s = "%";
  for (char ch : keyWord) {
    if (ch == '%' || ch == '_' || ch == '\\') s += '\\';
    s += ch;
  }
  return s + "%";
}

}  // namespace

void User_AdminMain::render() {
  // Comes before any request value is read or any output is written.
  if (!services().allowed(0, "QWUserAdminPower")) services().refuse(Services::Refusal::Back);
  const std::string keyWord = request().item("KeyWord").text();
  const Variant searchTypeField = request().item("SearchType");
  // Without a SearchType the search is by user name, type 0.
  const long searchType = searchTypeField.text().empty() ? 0 : AdminAccounts::number(searchTypeField);
  const std::string groupField = trimmedText(request().QueryString("GroupID"));
  const long groupID = groupField.empty() ? 0 : AdminAccounts::number(groupField);
  // A keyword wins over a GroupID. With neither, or with group 0, the page shows the groups.
  const View view = !keyWord.empty() ? View::Search : groupID == 0 ? View::Overview : View::Group;

  std::string s = head(groupID, keyWord, searchType);
  s += view == View::Search ? searchHeading(keyWord, searchType) : buttonBar(view);
  write(s);

  AdminAccounts acc(services(), db());
  // The LEFT JOIN keeps administrators whose group no longer has a row; an inner join would hide
  // them. The trailing blank is needed because WHERE is appended directly.
  const std::string admins =
      "SELECT a.*, g.GroupName AS GroupName FROM QW_Admin a LEFT JOIN QW_AdminGroup g ON g.GroupID = a.GroupID ";
  // The id comes last to give a fixed order to accounts that share a date.
  const std::string order = " ORDER BY a.SuperTF DESC, a.AddDate DESC, a.AdminID DESC";
  if (view == View::Overview) {
    write(groupGrid(*acc.query("SELECT * FROM QW_AdminGroup ORDER BY SuperTF DESC, AddDate DESC, GroupID DESC")));
  } else if (view == View::Group) {
    write(adminTable(*acc.query(admins + "WHERE a.GroupID = ?" + order, {Variant(groupID)})));
  } else if (searchType == 0 || searchType == 1) {
    // A column name cannot be a bound parameter, so it is picked from two fixed strings, while the
    // keyword itself is bound.
    const std::string column = searchType == 0 ? "a.UserName" : "a.Description";
    write(adminTable(*acc.query(admins + "WHERE " + column + " LIKE ? ESCAPE '\\'" + order, {likePattern(keyWord)})));
  } else {
    // Other search types apply no filter and list every administrator; searchHeading() names no
    // condition for them either.
    write(adminTable(*acc.query(admins + order)));
  }
  write("</body>\r\n</html>\r\n");
}

std::string User_AdminMain::head(long groupID, const std::string& keyWord, long searchType) {
  std::string s =
      "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
      "<title>管理员管理</title>\r\n"
      "<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n";
  // Hands the request state to the page's scripts as globals, defined before the script files
  // below are loaded. groupID is already a number, so it needs no quotes or encoding.
  s += "<script language=\"JavaScript\">\r\nvar GroupID=" + std::to_string(groupID) + ";\r\nvar KeyWord='" +
       M::js(keyWord) + "';\r\nvar SearchParam='KeyWord=" + M::js(keyWord) +
       "&SearchType=" + std::to_string(searchType) + "';\r\n</script>\r\n";
  for (const char* src : {"../JS/Common.js", "../JS/ContextMenu.js", "../JS/SelectElement.js", "../Common/AdminFunction.JS"})
    s += "<script language=\"JavaScript\" src=\"" + std::string(src) + "\"></script>\r\n";
  s += "</head>\r\n<body topmargin=\"2\" leftmargin=\"2\" onclick=\"SelectElement();\" onkeydown=\"GetKeyDown();\" "
       "onselectstart=\"return false;\" scroll=\"no\">\r\n";
  return s;
}

// Buttons that do not fit the view are disabled rather than left out, so the bar looks the same in
// both views. Group commands work in the overview, the password and up buttons inside a group.
std::string User_AdminMain::buttonBar(View view) {
  const bool overview = view == View::Overview;
  const bool super = AdminAccounts::sessionIsSuper(session());
  std::string s = "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"0\" class=\"ButtonBar\"><tr><td>\r\n";
  s += button("CreateFolder", "添管理组", "添加管理组", "CreateGroup();", overview);
  s += button("EditFolder", "改管理组", "编辑管理组", "Edit('');", overview);
  s += button("channeldel", "删管理组", "删除管理组", "Delete('');", overview);
  // Needs both the overview and a super administrator's session; the other group commands need
  // only the overview.
  s += button("channeldel", "设置权限", "设置管理组权限", "SetGroupPower('');", overview && super);
  s += button("SearchButton", "搜索助理", "搜索小助理", "parent.LeftFrame.initializeSearch('Manager');", true);
  s += button("Button1", "设置密码", "设置密码", "SetAdminPassWord();", !overview);
  s += button("channeldel", "回上一级", "返回上一级", "ChangeUp();", !overview);
  return s + "</td></tr></table>\r\n";
}

// The link back also reloads the toolbar frame with its buttons off. The red tag in OpStr is the
// one piece of markup the toolbar's breadcrumb keeps.
std::string User_AdminMain::searchHeading(const std::string& keyWord, long searchType) {
  std::string s =
      "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"0\"><tr><td>"
      "<img src=\"../Images/home.gif\" align=\"absmiddle\"> <span style=\"cursor:pointer\" "
      "onClick=\"SendFrameInfo('User_AdminMain.asp','User_Left.asp','../Split.asp?ButtonSymbol=Disabled&OpStr="
      "管理员管理 >> <font color=red>管理首页</font>')\">管理员首页</span>&gt;&gt;&gt; 搜索结果: ";
  if (searchType == 0) s += "用户名含有 <font color=red>" + M::h(keyWord) + "</font> 的管理员";
  if (searchType == 1) s += "管理员简介含有 <font color=red>" + M::h(keyWord) + "</font> 的管理员";
  return s + "</td></tr></table>\r\n";
}

// listTitle() returns text that already holds character references and perhaps a <br>. The parts
// around the first <br> are decoded and encoded again separately, so that the break stays markup
// and the rest is text.
std::string User_AdminMain::caption(const std::string& name) {
  const std::string cut = services().listTitle(name, 24);
  const auto br = cut.find("<br>");
  if (br == std::string::npos) return M::h(plainCut(cut));
  // The 4 is the length of "<br>".
  return M::h(plainCut(cut.substr(0, br))) + "<br>" + M::h(plainCut(cut.substr(br + 4)));
}

// The outer loop makes rows, but the record moves on in the inner one. Ten groups give a full row
// of eight, then a row of two plus six filler cells. An empty recordset gives a table without
// rows.
std::string User_AdminMain::groupGrid(db::Recordset& rs) {
  const int width = static_cast<int>(Variant(100.0 / kGridColumns).lng());
  std::string s = "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n";
  while (!rs.eof()) {
    s += "<tr>\r\n";
    for (int cell = 0; cell < kGridColumns; ++cell) {
      if (rs.eof()) {
        s += "<td width=\"70\">&nbsp;</td>\r\n";
        // Continues instead of leaving the loop, so that the last row is filled up to its full
        // number of cells.
        continue;
      }
      const std::string name = rs.field("GroupName").text();
      const std::string tip = M::a("组 名 称:" + name) + kBreak + M::a("创建日期:" + rs.field("AddDate").text()) +
                              kBreak + M::a("简要描述:" + rs.field("Description").text());
      s += "<td width=\"" + std::to_string(width) + "%\" align=\"center\" valign=\"top\" title=\"" + tip + "\">";
      // The double-click handler reads the id and name from these attributes, so the name need not
      // be encoded as a script string.
      s += "<div GroupID=\"" + M::a(rs.field("GroupID").text()) + "\" TitleStr=\"" + M::a(name) +
           "\" onmousedown=\"mousedown(this);\" ondblclick=\"OpenTheFolder(this.GroupID,this.TitleStr);\" "
           "style=\"cursor:default\">";
      // The flag is part of the image's file name, so blanks around it have to go: 1 gives
      // AdminGroup1.gif.
      s += "<img src=\"../Images/Folder/AdminGroup" + M::a(trimmedText(rs.field("SuperTF"))) + ".gif\"><br>" +
           caption(name) + "</div></td>\r\n";
      // Must follow the last field read of this cell.
      rs.moveNext();
    }
    s += "</tr>\r\n<tr><td colspan=\"" + std::to_string(kGridColumns) + "\" height=\"8\"></td></tr>\r\n";
  }
  return s + "</table>\r\n";
}

// Serves both the group view and the search. The cells must keep the order of the title row, which
// is all that appears when no record is found.
std::string User_AdminMain::adminTable(db::Recordset& rs) {
  std::string s =
      "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\" class=\"TableList\">\r\n"
      "<tr class=\"TableTitle\"><td>管 理 员</td><td>隶 属 组</td><td>最后登录IP</td><td>最后登录时间</td>"
      "<td>最后登出时间</td><td>登录次数</td><td>锁 定</td></tr>\r\n";
  for (; !rs.eof(); rs.moveNext()) {
    const std::string tip = M::a("姓 名:" + rs.field("RealName").text()) + kBreak +
                            M::a("性 别:" + rs.field("Sex").text()) + kBreak +
                            M::a("添加时间:" + rs.field("AddDate").text()) + kBreak +
                            M::a("简要描述:" + rs.field("Description").text());
    // The row's id is kept on the span, where EditAdmin() picks it up on a double click.
    s += "<tr><td title=\"" + tip + "\"><span AdminID=\"" + M::a(rs.field("AdminID").text()) +
         "\" onmousedown=\"mousedown(this);\" ondblclick=\"EditAdmin('',this.AdminID);\" style=\"cursor:default\">"
         "<img src=\"../Images/Folder/Admin" + M::a(trimmedText(rs.field("SuperTF"))) + ".gif\" align=\"absmiddle\">" +
         M::h(rs.field("UserName").text()) + "</span></td>";
    s += "<td>" + M::h(rs.field("GroupName").text()) + "</td>";
    s += "<td>" + M::h(rs.field("LastLoginIP").text()) + "</td>";
    s += "<td>" + M::h(rs.field("LastLoginTime").text()) + "</td>";
    s += "<td>" + M::h(rs.field("LastLogoutTime").text()) + "</td>";
    s += "<td>" + M::h(rs.field("LoginTimes").text()) + "</td>";
    // Only "1" counts as locked; any other value is shown as normal.
    s += trimmedText(rs.field("Locked")) == "1" ? "<td><font color=red>已锁定</font></td>"
                                                 : "<td><font color=green>正常</font></td>";
    s += "</tr>\r\n";
  }
  return s + "</table>\r\n";
}

}  // namespace qw::common
