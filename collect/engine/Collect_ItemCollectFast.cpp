/*
 * Carries out one step of the fast run per request and sends the browser on to the following step.
 * A step loads the cached run, picks the item and its list page, collects the article addresses
 * there and hands them one by one to the pipeline. Position and totals travel in the query, while
 * the item rows stay in the cache. The exits for a finished run and a finished item come before
 * any article work.
 */
#include "collect/engine/Collect_ItemCollectFast.h"

#include "collect/engine/ArticlePipeline.h"
#include "collect/engine/CollectItem.h"
#include "collect/engine/CollectMessages.h"
#include "collect/engine/ContentPictures.h"
#include "collect/engine/ListWalk.h"
#include "collect/engine/RunCache.h"
#include "collect/engine/TextCleaners.h"
#include "host/core/DateFunctions.h"
#include "host/page/Response.h"
#include "host/text/Escape.h"

namespace qw::collect {

namespace {

using text::htmlEncode;

// The totals go along with the position, so a request resumes from its address alone: item 2, list
// 3 gives ItemNum=2&ListNum=3, followed by the counters' query text.
std::string stepAddress(long itemNum, long listNum, const ArticlePipeline::Counters& n) {
  return "Collect_ItemCollecFast.asp?ItemNum=" + std::to_string(itemNum) + "&ListNum=" + std::to_string(listNum) +
         n.query();
}

}  // namespace

void Collect_ItemCollectFast::render() {
  setUpRunResponse();
  requireRight("QWCL10002");
  const auto itemNum = counter("ItemNum", 1), listNum = counter("ListNum", 1);
  const auto counters = articleCounters();
  // badCounters must not return, because the three optionals are dereferenced from here on.
  if (!itemNum || !listNum || !counters) badCounters();
  ArticlePipeline::Counters n = *counters;
  const std::string base = baseFolder();

  RunCache cache(context());
  RunCache::Values run = cache.load();
  const long itemCount = CollectItem::rowCount(run.items);
  // ItemNum counts from 1 and the cached rows from 0: with 3 items, step 3 reads row 2 and step 4
  // finds the run over.
  if (*itemNum > itemCount) {
    cache.clean({"items", "filters", "Historys", "collectest", "contentview"});
    writeHead("采集系统", false);
    write(CollectMessages::runFinishedPage("<br>采集任务全部完成<br>成功采集： " + std::to_string(n.success) + "  篇," +
                                           n.duplicatesNote("重复： ", "  篇,") + "失败： " +
                                           std::to_string(n.failed) + "  篇,图片：" +
                                           std::to_string(n.images) + "  张"));
    return;
  }
  const CollectItem item = CollectItem::fromRows(run.items, *itemNum - 1);
  ListWalk walk(context(), item, *listNum, field("ListPaingNext"));
  const std::optional<std::string> address = walk.listAddress();
  if (!address) {
    // The history is read again so that the items that follow see what this one added; an empty
    // reading keeps the rows already loaded.
    Variant histories = RunCache::historyRows(items());
    cache.store("Historys", histories.isEmpty() ? run.histories : histories);
    writeHead("采集系统", false);
    write(CollectMessages::runFinishedPage("<br>" + htmlEncode(item.text(item::ItemName)) +
                                           "  项目所有列表采集完成，正在整理数据请稍后..." +
                                           refreshTag(3, stepAddress(*itemNum + 1, 1, n))));
    return;
  }

  writeHead("采集系统", false);
  std::string message;
  // Without a value the message is shown in place of article reports, and the step still leads on
  // to the next list page.
  const std::optional<std::vector<std::string>> urls = walkList(walk, item, *address, message);
  if (urls) {
    const long limit = item.number(item::CollecNewsNum);
    writeRunStatus("本次运行：" + std::to_string(itemCount) + " 个项目,正在采集第 <font color=red>" +
                   std::to_string(*itemNum) + "</font> 个项目  <font color=red>" + htmlEncode(item.text(item::ItemName)) +
                   "</font>  的第   <font color=red>" + std::to_string(*listNum) +
                   "</font> 页列表,该列表待采集文章  <font color=red>" + std::to_string(urls->size()) + "</font> 篇。" +
                   (limit != 0 ? "限制 <font color=red>" + std::to_string(limit) + "</font> 篇。" : std::string()) +
                   "<br>采集统计：成功采集--" + std::to_string(n.success) + "  篇文章，" +
                   n.duplicatesNote("重复--", "  篇，") + "失败--" + std::to_string(n.failed) +
                   "  篇，图片--" + std::to_string(n.images) +
                   "　张。 <a href=\"Collect_ItemStart.asp\"><font color=red>停止采集</font></a>");
    ArticlePipeline pipeline(context(), services(), db(), items(), pipelineSetup(kFastRun, item, cache, run));
    // The count restarts with each list page and rises before the article is run, so failures use
    // up the limit too: limit 3 with 10 addresses runs three.
    long taken = 0;
    for (const std::string& url : *urls) {
      if (limit != 0 && taken >= limit) break;
      ++taken;
      if (!response().IsClientConnected()) response().End();
      response().Flush();
      showMessage(pipeline.run(url, n).message);
      response().Flush();
    }
  } else {
    showMessage(message);
  }
  // Built after the loop, so it takes the totals and walk.next() as they stand then; the next step
  // passes that value to its ListWalk. Encoding keeps it one query value.
  std::string next = stepAddress(*itemNum, *listNum + 1, n) + "&ListPaingNext=" + text::urlEncode(walk.next());
  if (run.test) {
    showMessage("<a href=\"" + text::addressEncode(next) + "\"><font color=red>请 继 续</font></a>");
  } else {
    showMessage("数据整理中，5秒后继续......5秒后如果还没反应请点击 <a href=\"" + text::addressEncode(next) +
                "\"><font color=red>这里</font></a> 继续<br>" + refreshTag(5, next));
  }
  writeElapsed();
  write("</body>\n</html>\n");
}

}  // namespace qw::collect
