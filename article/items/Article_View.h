// Article_View: previews one approved article ("Article_View.asp", opened
// in its own window): builds its pages through the generator
// (publishArticle), then sends the browser to the first page's public
// address (the folder's own domain when it has one). A missing article or
// one not approved answers an alert and the window closes; nothing is
// built for it.
#pragma once

#include "host/page/Page.h"

namespace qw::article {

class Article_View : public qw::Page {
 public:
  std::string_view className() const override { return "Article_View"; }

 protected:
  void render() override;
};

}  // namespace qw::article
