/*
 * Builds whole HTML message pages from one table of fixed lines. Each public method is a list of
 * indexes into that table, and page() joins the lines in that order, putting the message into the
 * one message cell of the list. The indexes are bare positions, so a line inserted in the middle
 * of the table shifts the lists and the 15/16 test in page().
 */
#include "collect/engine/CollectMessages.h"

#include <initializer_list>
#include <vector>

namespace qw::collect {

namespace {

// The lines the pages are made of; a message goes between the two parts of
// lines 15 and 16.
const char* const kLines[] = {
    "",
    "<html><head><title>错误信息</title><meta http-equiv='Content-Type' content='text/html; charset=gb2312'>",
    "<html><head><title>成功信息</title><meta http-equiv='Content-Type' content='text/html; charset=gb2312'>",
    "<link href='../inc/Admin_STYLE.CSS' rel='stylesheet' type='text/css'></head><body oncontextmenu='return false'>",
    "<link href='../inc/Admin_STYLE.CSS' rel='stylesheet' type='text/css'></head><body>",
    R"(<table width="100%" border="0" align="center" cellpadding="0" cellspacing="1" class="sortbutton">)",
    "<tr> ",
    R"(<td  height="22" align="center" nowrap><strong>错 误 信 息</strong></td>)",
    R"(<td  height="22" align="center" nowrap><strong>成 功 信 息</strong></td>)",
    "</tr>",
    "</table>",
    "</table><br>",
    "<table cellpadding=2 cellspacing=1 border=0 width=400 class='border' align=center>",
    "  <tr align='center' class='title'><td height='22'><strong></strong></td></tr>",
    "  <tr align='center' class='title'><td height='22'><strong>恭喜你！</strong></td></tr>",
    "  <tr ><td height='80' valign='top'>",
    "  <tr><td height='100' valign='top' align='center'>",
    "  <tr align='center'><td><input type='button' onclick='javascript:history.go(-1)' value='&lt;&lt; 返回上一页'/></td></tr>",
    R"(  <tr align='center'><td><input type='button' onclick='location.href="collect_main.asp";' value='进入项目管理中心'></td></tr>)",
    R"(  <tr align='center'><td><input type='button' onclick='location.href="Collect_ItemStart.asp";parent.frames["BottomFrame"].location.href="../split.asp?OpStr=信息采集管理 >> <font color=red>数据采集</font>&ButtonSymbol=DataCollect";' value='返回采集中心'></td></tr>)",
    "</body></html>",
};

std::string page(std::initializer_list<int> lines, std::string_view message) {
  std::string out;
  for (int n : lines) {
    out += kLines[n];
    if (n == 15 || n == 16) {
      out += message;
      out += "</td></tr>";
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace

// Index 10 appears twice: first it closes the title table, then the message table opened by 12.
std::string CollectMessages::errorPage(std::string_view m) {
  return page({1, 3, 5, 6, 7, 9, 10, 12, 13, 15, 17, 10, 20}, m);
}
std::string CollectMessages::successPage(std::string_view m) {
  return page({2, 4, 5, 6, 8, 9, 11, 12, 14, 16, 18, 10, 20}, m);
}
std::string CollectMessages::runFinishedPage(std::string_view m) {
  return page({2, 4, 5, 11, 12, 14, 16, 19, 10, 20}, m);
}
// Without 14 and a button line, the page offers no heading and no way on.
std::string CollectMessages::barePage(std::string_view m) { return page({2, 4, 5, 11, 12, 16, 10, 20}, m); }

}  // namespace qw::collect
