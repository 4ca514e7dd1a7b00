// Article_Del: deletes the chosen articles for good ("Article_Del.asp"):
// for each key its channel-1 comments, its generated page files
// (cms/ItemPages.h) and its row; then shows the list again. The right is
// tested before anything is read; a key without a row ends the request
// with "参数传递出错!" and the keys before it stay deleted. The keys are not
// trimmed one by one. Copied pictures and uploads stay.
#pragma once

#include "host/page/Page.h"

namespace qw::article {

class Article_Del : public qw::Page {
 public:
  std::string_view className() const override { return "Article_Del"; }

 protected:
  void render() override;
};

}  // namespace qw::article
