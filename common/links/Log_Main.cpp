/*
 * Describes the login log as a constant record of texts, columns, query and row function, and
 * leaves the page itself to ConventionList. A change to the list is made in that record and in
 * logRow, which must stay in step.
 */
#include "common/links/Log_Main.h"

#include "common/links/ConventionList.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

std::string logRow(Page&, db::Recordset& rs) {
  using text::htmlEncode;
  const bool ok = rs.field("ResultTF").text() == "1";
  // Takes finished HTML, so text must be encoded before it is passed in; for a successful login it
  // returns it unchanged.
  auto red = [ok](const std::string& html) { return ok ? html : "<font color=red>" + html + "</font>"; };
  std::string s = "<tr title=\"" + text::attrEncode("登录路径:" + rs.field("ScriptName").text()) +
                  "\">\r\n<td><span LogID=\"" + text::attrEncode(rs.field("ID").text()) +
                  "\" onmousedown=\"mousedown(this);\" style=\"cursor:default\"><img src=\"../Images/Log.gif\" "
                  "width=\"16\" height=\"16\" align=\"absmiddle\"> " +
                  red(htmlEncode(rs.field("UserName").text())) + "</span></td>\r\n<td align=\"center\">" +
                  (ok ? std::string("成功") : red("失败")) + "</td>\r\n";
  // These four cells must keep the order of the last four headings in kColumns.
  for (const char* column : {"LoginTime", "LoginIP", "LoginOS", "Description"})
    s += "<td align=\"center\">" + red(htmlEncode(rs.field(column).text())) + "</td>\r\n";
  return s + "</tr>\r\n";
}

constexpr ListKind::Column kColumns[] = {{"管理员", "15%"}, {"操作结果", "12%"}, {"登录时间", "16%"},
                                         {"登录IP", "16%"}, {"操作系统", "16%"}, {"描 述", ""}};
// The query must select each field that logRow reads by name, including ScriptName, which appears
// only in the row's tooltip.
constexpr ListKind kList{"QWCT10003", "后台日志", "LogFunction.JS", "LOG_Main.asp", kColumns, "QW_Log",
                         "SELECT ID, UserName, ResultTF, LoginTime, LoginIP, LoginOS, ScriptName, Description FROM QW_Log "
                         "ORDER BY LoginTime DESC, ID DESC",
                         &logRow};

}  // namespace

void Log_Main::render() { ConventionList::render(*this, kList); }

}  // namespace qw::common
