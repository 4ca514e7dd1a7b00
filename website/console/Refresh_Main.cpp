/*
 * Answers with a fixed page that has no values of its own, once the right to the section has been
 * tested.
 */
#include "website/console/Refresh_Main.h"

#include "host/page/Services.h"

namespace qw::site {

void Refresh_Main::render() {
  // The test comes before the first write(), so none of the page has gone out when a refusal is
  // made.
  if (!services().allowed(0, "QWRefreshPower")) services().refuseInMainFrame(Services::ToolbarStep::System);
  write("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
        "<title>站点发布中心</title>\r\n<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
        "</head>\r\n<body topmargin=\"2\" leftmargin=\"2\">\r\n"
        "<table width=\"100%\" border=\"0\" cellpadding=\"4\" cellspacing=\"1\" class=\"TableList\" id=\"RefreshCentre\">\r\n"
        "<tr><th>站点发布中心</th></tr>\r\n"
        "<tr><td>请在左侧的“站点发布管理”菜单中选择要发布的内容：站点首页、文章、图片和下载中心的内容页与栏目页、"
        "专题、系统JS和通用页面。发布时请勿关闭或刷新发布页面。</td></tr>\r\n"
        "</table>\r\n</body>\r\n</html>\r\n");
}

}  // namespace qw::site
