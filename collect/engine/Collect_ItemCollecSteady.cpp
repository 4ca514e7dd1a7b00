/*
 * Works through the list pages of the chosen items and fills the queue before any article is
 * fetched. A request ends in one of three ways: past the last item it hands over to the article
 * page, past an item's last list it moves to the next item, and otherwise it reads one list and
 * goes on to the next. The three totals travel in the address.
 */
#include "collect/engine/Collect_ItemCollecSteady.h"

#include "collect/engine/CollectItem.h"
#include "collect/engine/CollectMessages.h"
#include "collect/engine/ListWalk.h"
#include "collect/engine/RunCache.h"
#include "host/db/Connection.h"
#include "host/page/Response.h"
#include "host/text/Escape.h"

namespace qw::collect {

namespace {

using text::htmlEncode;

}  // namespace

void Collect_ItemCollecSteady::render() {
  setUpRunResponse();
  requireRight("QWCL10002");
  const auto itemNum = counter("ItemNum", 1), listNum = counter("ListNum", 1);
  const auto listOk = counter("ListSuccesNum"), listFailed = counter("ListFalseNum"), queued = counter("NewsNumAll");
  if (!itemNum || !listNum || !listOk || !listFailed || !queued) badCounters();
  long ok = *listOk, bad = *listFailed, all = *queued;
  // Captures by reference, so a call gives the totals at that moment; the last refresh below has
  // to be built after they are raised.
  auto counters = [&] {
    return "&ListSuccesNum=" + std::to_string(ok) + "&ListFalseNum=" + std::to_string(bad) +
           "&NewsNumAll=" + std::to_string(all);
  };

  RunCache cache(context());
  const Variant rows = cache.load().items;
  const long itemCount = CollectItem::rowCount(rows);
  writeHead("文章采集系统", true);
  // The article phase starts with its own counters at zero and takes over just the number queued.
  if (*itemNum > itemCount) {
    write(CollectMessages::barePage(
        "<br>列表分析完成<br>成功分析： " + std::to_string(ok) + "  页列表,失败： " + std::to_string(bad) + "  页,文章：" +
        std::to_string(all) + "  篇<br>正在整理数据，稍后进行文章的采集..." +
        refreshTag(3, "Collect_CollectStable.asp?ItemNum=1&NewsNum=1&NewsSuccesNum=0&NewsFalseNum=0&ImagesNumAll=0&NewsNumAll=" +
                std::to_string(all))));
    return;
  }
  const CollectItem item = CollectItem::fromRows(rows, *itemNum - 1);
  ListWalk walk(context(), item, *listNum, field("ListPaingNext"));
  const std::optional<std::string> address = walk.listAddress();
  // No address means that the item has no further list; the next item begins at list 1 and the
  // totals stay.
  if (!address) {
    write(CollectMessages::barePage(
        "<br>" + htmlEncode(item.text(item::ItemName)) + "  项目所有列表分析完成，正在整理数据请稍后..." +
        refreshTag(3, "Collect_ItemCollecSteady.asp?ItemNum=" + std::to_string(*itemNum + 1) + "&ListNum=1" + counters())));
    return;
  }

  std::string message;
  // No value means the list failed, while an empty vector is a success with no articles.
  const std::optional<std::vector<std::string>> urls = walkList(walk, item, *address, message);
  if (urls) {
    const long limit = item.number(item::CollecNewsNum);
    message += "<br>本次运行 " + std::to_string(itemCount) + " 个项目<br>从第 " + std::to_string(*itemNum) + " 个项目 " +
               htmlEncode(item.text(item::ItemName)) + " 的第 " + std::to_string(*listNum) + " 页列表分析出 " +
               std::to_string(urls->size()) + " 篇文章";
    if (limit != 0) message += "，限制 " + std::to_string(limit) + " 篇。";
    // With three links, a limit of 1 takes one, while 5 or 0 takes three.
    const long take = (limit != 0 && limit <= static_cast<long>(urls->size())) ? limit : static_cast<long>(urls->size());
    ++ok;
    all += take;
    for (long i = 0; i < take; ++i)
      items().execute("INSERT INTO QW_NewsList (ItemID, NewsUrl) VALUES (?, ?)",
                      {Variant(item.number(item::ItemID)), Variant((*urls)[static_cast<size_t>(i)])});
  } else {
    // A failed list is only counted; the walk still goes on to the next number.
    ++bad;
  }
  // walk.next() is asked after walkList has worked on the same walk, and its address is encoded
  // because it may contain characters that would split the query.
  message += "<br>" + refreshTag(3, "Collect_ItemCollecSteady.asp?ItemNum=" + std::to_string(*itemNum) + "&ListNum=" +
                              std::to_string(*listNum + 1) + counters() + "&ListPaingNext=" + text::urlEncode(walk.next()));
  write(CollectMessages::barePage(message));
}

}  // namespace qw::collect
