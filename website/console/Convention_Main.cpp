/*
 * Renders a table with one row per entry of kParts, each pairing fixed text with a number counted
 * afresh from the site database. The right is tested before the connection is used, and the markup
 * is gathered in one string and written at the end, so a query that throws leaves no half-written
 * table.
 */
#include "website/console/Convention_Main.h"

#include "host/db/Connection.h"
#include "host/db/Recordset.h"

namespace qw::site {

namespace {

// The texts go into the page unescaped and must therefore be valid HTML as they stand.
struct Part {
  const char* caption;
  const char* what;
  const char* count;  // a statement of one number
  const char* unit;
};

constexpr Part kParts[] = {
    {"友情链接", "管理友情链接类别和站点，审核前台访客提交的友情链接申请。",
     "SELECT COUNT(*) FROM QW_Link WHERE Verific = 0", "个待审核申请"},
    {"站点公告", "发布、修改和删除网站公告，可将一条公告设为最新。", "SELECT COUNT(*) FROM QW_Announce", "条公告"},
    {"站内链接", "维护站内链接词典：保存文章和公告时，启用的词语自动加上链接。", "SELECT COUNT(*) FROM QW_InnerLink", "条站内链接"},
    {"后台日志", "查看管理员登录记录；昨天和今天的记录不会被清除。", "SELECT COUNT(*) FROM QW_Log", "条登录记录"},
};

}  // namespace

void Convention_Main::render() {
  if (!services().allowed(0, "QWConventionPower")) services().refuseInMainFrame(Services::ToolbarStep::System);
  std::string s =
      "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n<title>常规管理</title>\r\n"
      "<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n</head>\r\n"
      "<body topmargin=\"2\" leftmargin=\"2\">\r\n<table width=\"100%\" border=\"0\" cellpadding=\"4\" cellspacing=\"1\" "
      "class=\"TableList\" id=\"ConventionParts\">\r\n<tr><th colspan=\"3\">常规管理 模块简介</th></tr>\r\n";
  db::Connection& conn = db();
  for (const Part& p : kParts) {
    // COUNT(*) yields one row even for an empty table, with 0 in it, so the field is read without
    // testing for the end of the rows.
    const std::string n = conn.query(p.count)->field(0).text();
    s += "<tr><td width=\"90\" align=\"center\"><b>" + std::string(p.caption) + "</b></td><td>" + p.what +
         "</td><td width=\"140\" align=\"center\">" + n + " " + p.unit + "</td></tr>\r\n";
  }
  write(s + "</table>\r\n</body>\r\n</html>\r\n");
}

}  // namespace qw::site
