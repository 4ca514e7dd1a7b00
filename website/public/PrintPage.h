// PrintPage: "Common/Print.asp?ArticleID=", the print view of a live article
// that its page links as "打印此文": title, subtitle, author ("佚名" when
// blank), origin ("本站原创" when blank), date (yyyy-M-d), the body with
// its parts joined (the "[NextPage]" marks dropped; a link article shows
// its address), the page's address, "打印本页" and "关闭窗口".
//
// The body is the article's stored markup, written as its own pages write
// it; every other value is escaped. An unknown or unpublished article is a
// message. Public: no login, no Session.
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::site {

class PrintPage : public Page {
 public:
  std::string_view className() const override { return "PrintPage"; }

 protected:
  void render() override;
};

}  // namespace qw::site
