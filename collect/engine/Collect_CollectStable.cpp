/*
 * Keeps the position and the totals of a run in the address, so that a request can handle one
 * article and then end. A request first settles whether the run is over, the item is over or an
 * article is due, and only then writes the page. The queue, too large for an address, is read from
 * the table at the first article and from the cache afterwards. The pipeline changes the counters
 * it is given, so the next address has to be built after it.
 */
#include "collect/engine/Collect_CollectStable.h"

#include "collect/engine/ArticlePipeline.h"
#include "collect/engine/CollectItem.h"
#include "collect/engine/CollectMessages.h"
#include "collect/engine/ContentPictures.h"
#include "collect/engine/ListWalk.h"
#include "collect/engine/RunCache.h"
#include "collect/engine/TextCleaners.h"
#include "host/core/DateFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Response.h"
#include "host/text/Escape.h"

namespace qw::collect {

namespace {

using text::htmlEncode;

// The caller appends NewsNumAll itself.
std::string stableAddress(long itemNum, long newsNum, const ArticlePipeline::Counters& n) {
  return "Collect_CollectStable.asp?ItemNum=" + std::to_string(itemNum) + "&NewsNum=" + std::to_string(newsNum) +
         n.query();
}

}  // namespace

void Collect_CollectStable::render() {
  requireRight("QWCL10002");
  setUpRunResponse();
  const auto itemNum = counter("ItemNum", 1), newsNum = counter("NewsNum", 1);
  const auto counters = articleCounters();
  // A missing total counts as 0, but one that is present and malformed is refused with the other
  // counters.
  std::optional<long> total = field("NewsNumAll").empty() ? std::optional<long>(0) : counter("NewsNumAll");
  if (!itemNum || !newsNum || !counters || !total) badCounters();
  std::string articleId = field("ArticleID");
  if (articleId.empty()) articleId = "0";
  ArticlePipeline::Counters n = *counters;

  RunCache cache(context());
  RunCache::Values run = cache.load();
  const long itemCount = CollectItem::rowCount(run.items);
  // Item numbers start at 1, so with two items number 3 means the end of the run.
  bool runDone = *itemNum > itemCount, itemDone = false;
  std::optional<CollectItem> item;
  Variant queue;
  std::string url;
  if (!runDone) {
    item = CollectItem::fromRows(run.items, *itemNum - 1);
    if (*newsNum == 1) {
      // The order by ID gives NewsNum a fixed meaning: article 5 is the fifth address queued.
      db::Recordset rs;
      rs.open("SELECT NewsUrl FROM QW_NewsList WHERE ItemID = ? ORDER BY ID", items(), db::Recordset::ForwardOnly,
              db::Recordset::ReadOnly, {Variant(item->number(item::ItemID))});
      if (!rs.eof()) queue = rs.getRows();
      // Stored even when the item queued nothing; otherwise the previous item's queue would stay
      // in the cache.
      cache.store("news", queue);
    } else {
      queue = cache.read("news");
    }
    const long queued = CollectItem::rowCount(queue);
    // With nine addresses, NewsNum 10 ends the item. The rows lie along the second dimension of
    // the array, and its lower bound is added to the number counted from 1.
    if (*newsNum > queued)
      itemDone = true;
    else
      url = queue.arr()->at(queue.arr()->lower[0], queue.arr()->lower[1] + *newsNum - 1).text();
  }

  writeHead("文章采集系统", false);
  response().Flush();
  if (runDone) {
    cache.clean({"items", "filters", "Historys", "collectest", "contentview", "news"});
    write(CollectMessages::runFinishedPage(
        "<br>采集任务全部完成<br>全部文章：" + std::to_string(*total) + " 篇，成功采集： " + std::to_string(n.success) +
        "  篇文章，" + n.duplicatesNote("重复： ", "  篇，") + "失败： " + std::to_string(n.failed) +
        "  篇，图片： " + std::to_string(n.images) + "  张"));
    return;
  }
  if (itemDone) {
    // The next item then knows the addresses just collected. An empty result leaves the old entry
    // in place.
    if (Variant histories = RunCache::historyRows(items()); !histories.isEmpty()) cache.store("Historys", histories);
    write(CollectMessages::runFinishedPage(
        "<br>" + htmlEncode(item->text(item::ItemName)) + "  项目所有列表采集完成，正在整理数据请稍后..." +
        refreshTag(3, stableAddress(*itemNum + 1, 1, n) + "&NewsNumAll=" + std::to_string(*total))));
    return;
  }

  writeRunStatus("本次运行：" + std::to_string(itemCount) + " 个项目，正在采集第 <font color=red>" +
                 std::to_string(*itemNum) + "</font> 个项目 <font color=red>" + htmlEncode(item->text(item::ItemName)) +
                 "</font> 的第 <font color=red>" + std::to_string(*newsNum) + "</font> 篇，该项目文章 " +
                 std::to_string(CollectItem::rowCount(queue)) + " 篇，全部文章 " + std::to_string(*total) +
                 " 篇。      <br>采集统计：成功采集--" + std::to_string(n.success) + "  篇，" +
                 n.duplicatesNote("重复--", "  篇，") + "失败--" +
                 std::to_string(n.failed) + "  篇，图片--" + std::to_string(n.images) +
                 " 张。 <a href=\"Collect_ItemStart.asp\"><font color=red>停止采集</font></a>");
  response().Flush();
  std::string message;
  // End has to leave render here, as the code below would go on to collect the article.
  if (!ListWalk::folderExists(db(), *item, message)) {
    write(CollectMessages::barePage(message));
    response().End();
  }
  // With the browser gone nobody would follow the refresh, so the step stops before it fetches or
  // stores anything.
  if (!response().IsClientConnected()) response().End();

  ArticlePipeline pipeline(context(), services(), db(), items(), pipelineSetup(kSteadyRun, *item, cache, run));
  ArticlePipeline::Outcome done = pipeline.run(url, n);
  // A step without an article ID passes on the one from before.
  if (!done.articleId.empty()) articleId = done.articleId;

  const std::string next = stableAddress(*itemNum, *newsNum + 1, n) + "&ArticleID=" + text::urlEncode(articleId) +
                           "&NewsNumAll=" + std::to_string(*total);
  showMessage(done.message);
  // The link offers the same address by hand in case the refresh does not fire.
  showMessage("数据整理中，3秒后继续......3秒后如果还没反应请点击 <a href='" + text::addressEncode(next) +
              "'><font color=red>这里</font></a> 继续<br>" + refreshTag(3, next));
  response().Flush();
  writeElapsed();
  write("</body>\n</html>\n");
}

}  // namespace qw::collect
