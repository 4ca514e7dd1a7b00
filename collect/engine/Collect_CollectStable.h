// Collect_CollectStable ("Collect_CollectStable.asp"): the steady run's
// article step, one queued article per request. On an item's first
// article (NewsNum 1) the item's queue (QW_NewsList by ItemID, in queue
// order) becomes the run cache entry "news"; each step runs the article at
// NewsNum through ArticlePipeline (kSteadyRun) and refreshes after 3
// seconds to the next; an item's end renews the history entry, the run's
// end shows the summary and empties the six entries. The target folder is
// checked at every step as the fast run does (a missing one stops the run).
// Bad counters answer the error page "参数错误". Right QWCL10002.
#pragma once

#include "collect/engine/CollectPage.h"

namespace qw::collect {

class Collect_CollectStable : public CollectPage {
 public:
  std::string_view className() const override { return "Collect_CollectStable"; }

 protected:
  void render() override;
};

}  // namespace qw::collect
