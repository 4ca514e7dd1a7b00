/*
 * Writes the welcome page from the Session's login name and one row of the administrator table.
 * render first gathers the name, the password dialog's address and the identity line, then writes
 * the fixed head and the body. Without a login, or without a matching row, the identity paragraph
 * stays empty and the page still shows.
 */
#include "common/console/Main.h"

#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

constexpr const char* kHead = R"(<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<link href="Inc/Admin_Style.CSS" rel="stylesheet" type="text/css">
<script language="JavaScript" src="JS/Common.js"></script>
<title>后台操作区</title>
<style type="text/css">body { background-color: #ffffff; }</style>
</head>
<body background="Images/MainBg.gif" leftmargin="0" topmargin="0" marginwidth="0" marginheight="0" scroll="no" class="WelcomeBody" onselectstart="return false;" oncontextmenu="return false;">
)";

}  // namespace

std::string Main::identityLine(const std::string& name) {
  // Nobody logged in: no identity, and no row is read for the empty name.
  if (!loggedIn()) return "";
  auto rs = db().query("SELECT LoginTimes, LastLoginTime FROM QW_Admin WHERE UserName = ?", {Variant(name)});
  std::string line;
  if (!rs->eof()) {
    // Only the exact text "0" reads as an ordinary administrator; any other value, even an empty
    // one, shows the super role.
    bool ordinary = session().get("SuperTF").text() == "0";
    line = std::string("后台身份： ") + (ordinary ? "普通管理员" : "超级管理员") + " 登录次数：" +
           text::htmlEncode(rs->field("LoginTimes").text()) + "次 本次登录时间：" +
           text::htmlEncode(rs->field("LastLoginTime").text());
  }
  rs->close();
  closeDb();
  return line;
}

void Main::render() {
  std::string name = session().get("Name").text();
  // The name is encoded for the query string here; the whole address is then encoded for the
  // script literal and last for the onClick attribute, innermost layer first.
  std::string dialog = "User/UserFrame.asp?Url=EditAdminPass.asp&PageTitle=修改后台登录密码&AdminID=" +
                       text::urlEncode(name);
  // Runs before the first write, so a failing query raises before any of the page is output.
  std::string identity = identityLine(name);
  write(kHead);
  write("<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" class=\"WelcomeBar\">\n<tr><td>"
        "<input type=\"button\" class=\"buttonstyle\" name=\"button12\" title=\"修改后台登录密码\" value=\"修改密码\" "
        "onClick=\"OpenWindow('" + text::attrEncode(text::jsEncode(dialog)) + "',360,160,window);\">"
        "</td></tr>\n</table>\n"
        "<div class=\"WelcomeText\">\n<p><font color=\"red\">" + text::htmlEncode(name) +
        "</font> 您好，今天是：<script language=\"JavaScript\" src=\"js/date.js\"></script></p>\n"
        "<p>" + identity + "</p>\n</div>\n</body>\n</html>\n");
}

}  // namespace qw::common
