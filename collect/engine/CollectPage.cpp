/*
 * Gives the collector's pages their shared steps: a lazily taken collector connection, checked
 * query counters, HTML pieces written straight to the response, and the set-up of one run step. A
 * step reads its counters first, since badCounters() writes a complete page of its own, and then
 * writes the head, the status and its messages. walkList() turns one list page into article
 * addresses, and pipelineSetup() gathers what the article pipeline needs from the item, the run
 * cache and the session.
 */
#include "collect/engine/CollectPage.h"

#include <cmath>
#include <cstdio>

#include "collect/engine/CollectMessages.h"
#include "collect/engine/ContentPictures.h"
#include "collect/engine/TextCleaners.h"
#include "host/text/Escape.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/page/LongRunResponse.h"
#include "host/page/Request.h"
#include "host/page/Response.h"
#include "host/page/Server.h"

namespace qw::collect {

void CollectPage::OnEndPage() {
  // items_ is still empty when the page never called items(), so the cast is tested before
  // closing. The base class ends the page last.
  if (auto c = as<db::Connection>(items_); c && c->isOpen()) c->close();
  items_ = Variant();
  Page::OnEndPage();
}

db::Connection& CollectPage::items() {
  // The connection is taken once and held in items_; a reference from here must not be used after
  // OnEndPage(), which closes it.
  if (!as<db::Connection>(items_)) items_ = services().connItem();
  return *as<db::Connection>(items_);
}

void CollectPage::requireRight(std::string_view code) {
  if (!services().allowed(0, code)) services().refuseInMainFrame();
}

void CollectPage::setUpRunResponse() {
  // Restarts the clock set at construction, so writeElapsed() measures from this call.
  started_ = std::chrono::steady_clock::now();
  setUpLongRunResponse(response(), server());
}

std::string CollectPage::baseFolder() {
  std::string script = trimmedText(request().ServerVariables("SCRIPT_NAME"));
  size_t slash = script.rfind('/');
  // "/admin/Collect/x.asp" is cut to "/admin/Collect" and then gives "/admin/"; "/admin/x.asp"
  // gives "/"; "/x.asp" has its only slash at 0 and gives "".
  if (slash == std::string::npos || slash == 0) return "";
  script.resize(slash);
  slash = script.rfind('/');
  return slash == std::string::npos ? "" : script.substr(0, slash + 1);
}

std::optional<long> CollectPage::counter(std::string_view name, long minimum) {
  const Variant v(field(name));
  if (v.text().empty() || !IsNumeric(v)) return std::nullopt;
  const double d = v.dbl();
  // The range is tested on the double, before the cast to long could overflow. "12" passes; "1.5",
  // "2147483648" and, with minimum 0, "-1" do not.
  if (d != std::floor(d) || d < minimum || d > 2147483647.0) return std::nullopt;
  return static_cast<long>(d);
}

std::optional<ArticlePipeline::Counters> CollectPage::articleCounters() {
  const auto success = counter("NewsSuccesNum"), failed = counter("NewsFalseNum"), images = counter("ImagesNumAll");
  // Only an absent or empty NewsRepeatNum counts as 0; one that is present but malformed still
  // fails the whole set.
  const auto duplicates = field("NewsRepeatNum").empty() ? std::optional<long>(0) : counter("NewsRepeatNum");
  if (!success || !failed || !images || !duplicates) return std::nullopt;
  return ArticlePipeline::Counters{*success, *failed, *images, *duplicates};
}

// Declared [[noreturn]], so it relies on End() not coming back.
void CollectPage::badCounters() {
  write(CollectMessages::errorPage("<br><li>参数错误，请重新运行！</li>"));
  response().End();
}

// Leaves body and html open for the caller to close. `title` is inserted as it stands, so it must
// already be HTML.
void CollectPage::writeHead(std::string_view title, bool noContextMenu) {
  write("<html>\n<head>\n<title>" + std::string(title) +
        "</title>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
        "<link href=\"../inc/Admin_Style.css\" rel=\"stylesheet\" type=\"text/css\">\n</head>\n"
        "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\"" +
        std::string(noContextMenu ? " oncontextmenu=\"return false\"" : "") +
        ">\n<table width=\"100%\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"1\" "
        "class=\"sortbutton\">\n<tr><td height=\"22\" colspan=\"2\" align=\"center\"><strong>采 集 系 统 采 集 管 理"
        "</strong></td></tr>\n</table>\n");
}

void CollectPage::showMessage(std::string_view html) {
  write("<table width=\"90%\" border=\"0\" align=\"center\" cellpadding=\"2\" cellspacing=\"1\">\n<tr><td height=\"22\" "
        "colspan=\"2\" align=\"left\">" +
        std::string(html) + "</td></tr>\n</table><br>\n");
}

// The script adds or removes one dot every 200 ms. The direction flips before the text changes: at
// length 5 it turns but still grows to 6, at 2 it turns but still shrinks to 1, so the text swings
// between 1 and 6 characters.
void CollectPage::writeRunStatus(std::string_view line) {
  write("<br>\n<table width=\"100%\" height=\"20\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n<tr><td "
        "width=\"50%\" align=\"right\"><font color=red><b><span id=\"CollectEndArea\">系统正在采集</span></b></font></td>"
        "<td width=\"50%\"><font color=red><b><span id=\"ShowInfoArea\">&nbsp;</span></b></font></td></tr>\n</table>\n"
        "<table width=\"98%\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"1\" class=\"border\">\n"
        "<tr class=\"tdbg\"><td height=\"22\" colspan=\"2\" align=\"left\">" +
        std::string(line) +
        "</td></tr>\n</table>\n<script language=\"JavaScript\">\r\nvar ForwardShow=true;\r\nfunction ShowPromptInfo()\r\n{\r\n"
        "    var TempStr=document.all.ShowInfoArea.innerText;\r\n    if (ForwardShow==true)\r\n    {\r\n"
        "        if (TempStr.length>4) ForwardShow=false;\r\n        document.all.ShowInfoArea.innerText=TempStr+'.';\r\n"
        "    }\r\n    else\r\n    {\r\n        if (TempStr.length==2) ForwardShow=true;\r\n"
        "        document.all.ShowInfoArea.innerText=TempStr.substr(0,TempStr.length-1);\r\n    }\r\n}\r\n"
        "window.setInterval('ShowPromptInfo()',200);</script>\r\n");
}

void CollectPage::writeElapsed() {
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", ms);
  showMessage(std::string("执行时间：") + buf + " 毫秒");
}

std::string CollectPage::refreshTag(int seconds, const std::string& url) {
  // The address stands inside a quoted attribute, hence the encoding.
  return "<meta http-equiv=\"refresh\" content=\"" + std::to_string(seconds) + ";url=" + text::attrEncode(url) +
         "\">";
}

std::optional<std::vector<std::string>> CollectPage::walkList(ListWalk& walk, const CollectItem& item,
                                                              const std::string& address, std::string& message) {
  // The login result is kept, not acted on at once, so a missing folder stops the run even when
  // the login failed too.
  const bool loggedIn = walk.logIn(message);
  if (!ListWalk::folderExists(db(), item, message)) {
    write(CollectMessages::barePage(message));
    response().End();
  }
  if (!loggedIn || !walk.fetch(address, message)) return std::nullopt;
  return walk.articleAddresses(address, message);
}

ArticlePipeline::Setup CollectPage::pipelineSetup(const RunKind& kind, const CollectItem& item, RunCache& cache,
                                                  const RunCache::Values& run) {
  ArticlePipeline::Setup setup;
  // Setup holds the addresses of `kind` and `item`, so both must outlive it; do not pass
  // temporaries.
  setup.kind = &kind;
  setup.item = &item;
  setup.filters = run.filters;
  if (!run.histories.isEmpty()) setup.history = cache.historyIndex(run.histories);
  setup.test = run.test;
  setup.preview = run.preview;
  setup.baseFolder = baseFolder();
  const std::string admin = sessionText("Name");
  // Type 1 takes the name stored in the item, HTML-encoded; any other value falls back to the
  // administrator's session name.
  setup.inputter = item.number(item::InputerType) == 1 ? TextCleaners::fpHtmlEnCode(item.value(item::Inputer)) : admin;
  setup.editor = item.number(item::EditorType) == 1 ? TextCleaners::fpHtmlEnCode(item.value(item::Editor)) : admin;
  setup.pictureFolder = ContentPictures::pictureFolder(context());
  return setup;
}

}  // namespace qw::collect
