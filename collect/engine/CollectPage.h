// CollectPage: the base of the collector's pages. Beside what qw::Page
// gives (the site connection, the facade), it owns the collector
// connection (Common.ConnItem, taken on first use, closed with the page)
// and the run pages' shared pieces: the response set-up of a run step, the
// base folder, the counters of the query string, the page head and the
// one-cell message table.
//
// Rules kept here: every collector page tests its right (QWCL1000n) first
// and refuses by sending the toolbar frame back and the no-right alert;
// counters are whole numbers or the step answers the error page with
// "<br><li>参数错误，请重新运行！</li>" before it writes anything else.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "collect/engine/ArticlePipeline.h"
#include "collect/engine/ListWalk.h"
#include "collect/engine/RunCache.h"
#include "host/core/Variant.h"
#include "host/page/Page.h"

namespace qw::db {
class Connection;
}

namespace qw::collect {

class CollectPage : public Page {
 public:
  void OnEndPage() override;

 protected:
  // The collector database, open.
  db::Connection& items();
  // The right test of every collector page.
  void requireRight(std::string_view code);
  // Buffered, expired, "no-cache", 999 seconds.
  void setUpRunResponse();
  // The parent of the page's folder with "/" ("/admin/" for a page in
  // /admin/Collect/); "" for a page in the site root.
  std::string baseFolder();
  // A whole-number counter of the query (nullopt when absent or not one,
  // or below `minimum`).
  std::optional<long> counter(std::string_view name, long minimum = 0);
  // The article counters a run step carries (NewsSuccesNum, NewsFalseNum,
  // ImagesNumAll, and NewsRepeatNum, which may be absent: 0); nullopt when
  // one is not a whole number.
  std::optional<ArticlePipeline::Counters> articleCounters();
  // The error page for a counter that is not one; ends the response.
  [[noreturn]] void badCounters();
  // The run pages' head: title, charset, style sheet, the title bar.
  void writeHead(std::string_view title, bool noContextMenu);
  // `html` in the run pages' one-cell table, "<br>" after the row.
  void showMessage(std::string_view html);
  // The progress header of a run step: "系统正在采集" with its moving dots,
  // then `line` (HTML) in the bordered table.
  void writeRunStatus(std::string_view line);
  // "执行时间：" and the milliseconds since the step began (setUpRunResponse).
  void writeElapsed();
  // A meta refresh to `url` after `seconds`.
  static std::string refreshTag(int seconds, const std::string& url);
  // One list page of a run: the login, the folder check (a missing folder
  // writes its message and ends the response: the run stops), the fetch
  // and the article addresses; nullopt, with the message, when the page
  // gave none.
  std::optional<std::vector<std::string>> walkList(ListWalk& walk, const CollectItem& item,
                                                   const std::string& address, std::string& message);
  // The article pipeline's settings for a step of `item`.
  ArticlePipeline::Setup pipelineSetup(const RunKind& kind, const CollectItem& item, RunCache& cache,
                                       const RunCache::Values& run);

 private:
  Variant items_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace qw::collect
