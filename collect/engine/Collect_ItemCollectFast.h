// Collect_ItemCollectFast ("Collect_ItemCollecFast.asp"): one step of a fast
// run, one list page of one item with all its articles. The query carries
// ItemNum, ListNum (both from 1), NewsSuccesNum, NewsFalseNum, ImagesNumAll
// and ListPaingNext; anything else answers the error page "参数错误".
// Steps end an item (3-second refresh to the next item, the history entry
// renewed) or the run (summary, the run cache emptied); a missing target
// folder stops the run; a test run links to its next step instead of
// refreshing. Articles go through ArticlePipeline (kFastRun); each report is
// flushed as it is done, and a browser that has gone ends the response.
// Right QWCL10002.
#pragma once

#include "collect/engine/CollectPage.h"

namespace qw::collect {

class Collect_ItemCollectFast : public CollectPage {
 public:
  std::string_view className() const override { return "Collect_ItemCollectFast"; }

 protected:
  void render() override;
};

}  // namespace qw::collect
