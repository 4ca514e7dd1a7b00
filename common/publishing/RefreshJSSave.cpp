#include "common/publishing/RefreshJSSave.h"

#include <vector>

#include "common/publishing/RunValues.h"
#include "host/com/Dispatch.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/page/Server.h"
#include "host/page/Services.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

constexpr const char* kBack =
    "<input name=\"button1\" type=\"button\" class=\"buttonstyle\" onclick=\"location='RefreshJS.asp';\" value=\" 返 回 \">";

}  // namespace

void RefreshJSSave::render() {
  if (!services().allowed(0, "QWRF10007")) services().refuse(Services::Refusal::Back);
  const std::string flag = trimmedText(request().QueryString("RefreshFlag"));
  const auto newsNo = publishing::wholeNumber(field("NewsNo"), 0);
  std::string start = field("StartRefreshTime");
  if (start.empty()) start = publishing::secondsNow();
  if (!newsNo || !publishing::plainNumber(start)) return messagePage("参数传递出错!");
  if (flag != "Folder" && flag != "All")
    return messagePage("对不起，您没有选择要发布的系统JS目录&nbsp;&nbsp;<font color=\"red\"><a href=\"RefreshJS.ASP\">返回</a></font>");

  const std::string folderList = flag == "Folder" ? field("FolderID") : "";
  std::string where = " FROM QW_JSFile WHERE JSType = 0";
  std::vector<Variant> params;
  if (flag == "Folder") {
    params = publishing::folderIds(folderList);
    if (params.empty()) return messagePage(std::string("没有要刷新的系统JS&nbsp;&nbsp;<br>") + kBack);
    where += " AND FolderID IN (" + publishing::placeholders(params.size()) + ")";
  }
  const long long total = db().query("SELECT COUNT(*)" + where, params)->field(0).int64();
  if (total == 0) return messagePage(std::string("没有要刷新的系统JS&nbsp;&nbsp;<br>") + kBack);
  const std::string count = "<font color=red><b>" + std::to_string(total) + "</b></font>";
  if (*newsNo >= total)
    return messagePage("刷新系统JS结束！总费时:<font color=red>" + publishing::elapsedText(start) + "</font> 秒<br><br>总共刷新了 " +
                       count + " 个系统JS <br><br>" +
                       "<input name=\"button1\" type=\"button\" class=\"buttonstyle\" onclick=\"location='RefreshJS.ASP';\" value=\" 返 回 \">");

  params.emplace_back(*newsNo);
  auto rs = db().query("SELECT JSName" + where + " ORDER BY AddDate, JSID LIMIT 1 OFFSET ?", params);
  if (rs->eof()) return messagePage("刷新系统JS结束！总费时:<font color=red>" + publishing::elapsedText(start) + "</font> 秒");
  Variant generator(server().CreateObject("QW_Common.Refresh"));
  qw::call(generator, "RefreshJS", rs->field("JSName"));  // a failure: the host's error report
  const long long done = *newsNo + 1;
  write("<meta http-equiv=\"refresh\" content=\"0;url='" +
        text::attrEncode("RefreshJSSave.asp?StartRefreshTime=" + text::urlEncode(start) + "&NewsNo=" + std::to_string(done) +
                         "&FolderID=" + text::urlEncode(folderList) + "&RefreshFlag=" + text::urlEncode(flag)) +
        "'\">\n");
  messagePage("总共需要刷新 " + count + " 个系统JS<br><br>正在刷新第 <font color=red><b>" + std::to_string(done - 1) +
              "</b></font> 个系统JS,请稍候... <font color=red><b>在此过程中请勿刷新此页面！！！</b></font><br>");
}

void RefreshJSSave::messagePage(std::string_view message) {
  write("<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>系统信息</title>\n"
        "<link href=\"../Inc/Admin_Style.css\" rel=\"stylesheet\">\n</head>\n<body oncontextmenu=\"return false;\">\n"
        "<table width=\"80%\" height=\"50%\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\n"
        "<tr><td align=\"center\">" + std::string(message) + "</td></tr>\n</table>\n</body>\n</html>\n");
}

}  // namespace qw::common
