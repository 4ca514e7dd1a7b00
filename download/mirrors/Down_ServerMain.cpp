/*
 * Counts the mirror servers, settles which page to show and writes it as one HTML table. The
 * output is gathered in a string and written once at the end. The page number is settled before
 * the head is built, because the script variable Page, the row offset and the pager all use it. An
 * empty table yields just the column headings, without a second query or a pager.
 */
#include "download/mirrors/Down_ServerMain.h"

#include "cms/ListPaging.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/text/Escape.h"

namespace qw::download {

namespace {
constexpr long kPageSize = 20;
}

void Down_ServerMain::render() {
  if (!services().allowed(3, "QWD20004")) services().refuseInMainFrame();
  long page = cms::requestedPage(request().item("page").text());
  const long total = db().query("SELECT COUNT(*) FROM QW_DownServer")->field(0).lng();
  // Brings a page past the end back into range: with 21 rows and 20 a page, a request for page 3
  // shows page 2. Without rows the requested number stays as it is and is only written into the
  // script variable.
  if (total > 0) page = cms::shownPage(page, total, kPageSize);
  std::string out =
      "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
      "<title>镜像服务器管理</title>\n<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n"
      "<script language=\"JavaScript\">var Page='" + std::to_string(page) + "';</script>\n"
      "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n"
      "<script language=\"JavaScript\" src=\"../JS/ContextMenu.js\"></script>\n"
      "<script language=\"JavaScript\" src=\"../JS/SelectElement.js\"></script>\n"
      "<script language=\"JavaScript\" src=\"../Common/DictionaryFunction.JS\"></script>\n"
      "<script language=\"JavaScript\" src=\"../Common/DownServerFunction.JS\"></script>\n</head>\n"
      "<body topmargin=\"2\" leftmargin=\"2\" onclick=\"SelectElement();\" onkeydown=\"GetKeyDown();\" "
      "onselectstart=\"return false;\">\n"
      "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n"
      "<tr class=\"ButtonListLeft\"><td height=\"26\">服务器名称</td><td>服务器地址</td><td>添加时间</td>"
      "<td>是否启用</td></tr>\n";
  if (total > 0) {
    // ID settles the order of rows with equal AddDate; without it such rows could change places
    // between two requests and show up on two pages or on none. Page 2 gives OFFSET 20, so the
    // first twenty rows are skipped.
    auto rs = db().query("SELECT ID, ServerName, ServerUrl, AddDate, Hidden FROM QW_DownServer ORDER BY AddDate DESC, "
                         "ID DESC LIMIT ? OFFSET ?",
                         {Variant(kPageSize), Variant(static_cast<long>((page - 1) * kPageSize))});
    for (; !rs->eof(); rs->moveNext()) {
      const std::string id = rs->field(0).text(), name = rs->field(1).text();
      // The span carries the key in its own DownServerID attribute, which the double click passes
      // to EditDownServer. The title holds the full name, while the cell shows what gotTopic makes
      // of it with 45.
      out += "<tr class=\"TdBgColor\"><td height=\"22\"><span DownServerID=\"" + text::attrEncode(id) +
             "\" onmousedown=\"mousedown(this);\" ondblclick=\"EditDownServer('',this.DownServerID)\" title=\"" +
             text::attrEncode(name) + "\" style=\"position:relative;display:inline-block;width:100%\"><img src=\"../Images/sys.gif\" width=\"16\" height=\"16\" align=\"absmiddle\">" +
             services().gotTopic(name, 45) + "</span></td><td>" + text::htmlEncode(rs->field(2).text()) +
             "</td><td><font color=red>" + text::htmlEncode(rs->field(3).text()) + "</font></td><td>" +
             (rs->field(4).lng() == 0 ? "<font color=red>开启</font>" : "关闭") + "</td></tr>\n";
    }
    out += "<tr><td colspan=\"4\">" + services().pager(total, kPageSize, "Down_ServerMain.asp", true, "台", page) +
           "</td></tr>\n";
  }
  write(out + "</table>\n</body>\n</html>\n");
}

}  // namespace qw::download
