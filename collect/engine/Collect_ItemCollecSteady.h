// Collect_ItemCollecSteady ("Collect_ItemCollecSteady.asp"): the steady
// run's list phase, one list page of one item per request. It queues the
// page's article addresses (up to CollecNewsNum, after CollecOrder) as
// QW_NewsList rows, in order, duplicates kept, and refreshes after 3
// seconds; after the last item it hands the run to Collect_CollectStable
// with the number queued. The query carries ItemNum, ListNum (from 1),
// ListSuccesNum, ListFalseNum, NewsNumAll and ListPaingNext; anything else
// answers the error page "参数错误". Every answer is the bare message page.
// Right QWCL10002.
#pragma once

#include "collect/engine/CollectPage.h"

namespace qw::collect {

class Collect_ItemCollecSteady : public CollectPage {
 public:
  std::string_view className() const override { return "Collect_ItemCollecSteady"; }

 protected:
  void render() override;
};

}  // namespace qw::collect
