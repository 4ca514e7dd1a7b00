// Collect_View ("Collect_View.asp"): one waiting article (id, its NewsID)
// in a window of its own: title, byline, and the content passed through
// the collector's content cleaner, so that nothing of the remote page runs
// in the console (links and pictures stay). Nothing for an empty id,
// "参数传递出错!" for an unknown one. Right QWCL10004.
#pragma once

#include "collect/engine/CollectPage.h"

namespace qw::collect {

class Collect_View : public CollectPage {
 public:
  std::string_view className() const override { return "Collect_View"; }

 protected:
  void render() override;
};

}  // namespace qw::collect
