/*
 * Publishes the site's home page within a single request: the template is fetched, its labels are
 * expanded and the result is saved. Each stage reports by a text that is empty on success, and a
 * later stage runs only while that text is empty. Whatever the outcome after the rights check,
 * resultPage() writes the answer.
 */
#include "common/publishing/RefreshIndex.h"

#include "common/generator/GenerationContext.h"
#include "common/publishing/LabelPasses.h"
#include "common/publishing/RunValues.h"
#include "host/com/Dispatch.h"
#include "host/core/DateFunctions.h"
#include "host/page/Server.h"
#include "host/page/Services.h"
#include "host/text/Escape.h"
#include "host/text/StoredAddress.h"

namespace qw::common {

void RefreshIndex::render() {
  if (!services().allowed(0, "QWRF10001")) services().refuseInMainFrame();
  // Taken before any work, so the time shown includes fetching the template.
  const std::string start = publishing::secondsNow();
  GenerationContext generation(context());
  // Both values are set before the generator is called, so they are in place for the template and
  // the label passes.
  generation.set(gen::kRefreshType, Variant(std::string(gen::kPageIndex)));
  generation.set(gen::kRefreshFolderID, Variant("0"));

  const std::string home = services().config("InstallDir") + services().config("FsoIndex");
  const std::string address = services().siteAddress();
  const std::string homeAddress = address + services().config("FsoIndex");
  Variant generator(server().CreateObject("QW_Common.Refresh"));
  Variant page = qw::call(generator, "GetTemplateContent", Variant(0));
  // An empty template ends here, before anything is saved, so an existing home page is not
  // overwritten with nothing.
  if (page.text().empty()) return resultPage("数据库中找不到首页模板", true, start, homeAddress);

  std::string failure = publishing::expandLabels(generator, page);
  // A site installed in a sub-folder may not have published there yet.
  const std::string installDir = services().config("InstallDir");
  // The tests stand in this order so that the folder is created only after the labels succeeded
  // and only for a site outside the root "/".
  if (failure.empty() && installDir != "/" && !services().createListFolder(installDir))
    failure = "安装目录无法创建";
  // Comes after the folder step, because the file is saved below the installation folder.
  if (failure.empty()) failure = publishing::savePage(generator, page, home);
  if (!failure.empty()) return resultPage(failure, true, start, homeAddress);
  resultPage("网站首页发布成功", false, start, homeAddress);
}

void RefreshIndex::resultPage(std::string_view message, bool failed, const std::string& start, const std::string& homeAddress) {
  // Done on success and failure alike, since both come through here.
  services().clearListCaches();
  std::string s =
      "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>网站首页发布管理</title>\n"
      "<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\">\n</head>\n"
      "<body leftmargin=\"0\" topmargin=\"0\" oncontextmenu=\"return false;\">\n"
      "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\" class=\"TableList\">\n"
      "<tr><th class=\"TableTitle\">发布网站首页</th></tr>\n<tr><td>&nbsp;</td></tr>\n<tr><td>&nbsp;</td></tr>\n"
      "<tr><td align=\"center\" id=\"ResultLine\">" + text::htmlEncode(message) + "！总费时:<font color=\"red\">" +
      publishing::elapsedText(start) + "</font>秒</td></tr>\n</table>\n"
      "<table width=\"60%\" border=\"0\" align=\"center\" cellpadding=\"3\" cellspacing=\"1\">\n"
      "<tr><td align=\"right\" width=\"40%\">操作结果:</td><td>" + (failed ? "失败" : "成功") + "</td></tr>\n"
      "<tr><td align=\"right\">当前时间:</td><td>" + text::htmlEncode(Now().text()) + "</td></tr>\n";
  // The link is left out after a failure, when the address may show an old page or none.
  if (!failed)
    s += "<tr><td align=\"right\">点击浏览:</td><td>" +
         text::StoredAddress::link(homeAddress, "<font color=\"red\">浏览首页</font>", "target=\"_blank\"") +
         "</td></tr>\n";
  write(s + "</table>\n</body>\n</html>\n");
}

}  // namespace qw::common
