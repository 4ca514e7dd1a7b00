// Article_Left: the article channel's left panel ("Article_Left.asp" in
// LeftInfoFrame): a detail box about the channel, one folder (Type 0) or
// one article (Type 1), the article operations menu, whose entries call the
// browser's functions in MainFrame, and the dictionary menu, whose entries
// are active only with their rights.
//
// Only an administrator who holds the article channel sees it; anyone else
// gets the refusal. A folder or article that is not found leaves the
// detail box empty. Names and titles are HTML-encoded.
#pragma once

#include <string>

#include "host/page/Page.h"

namespace qw::article {

class Article_Left : public qw::Page {
 public:
  std::string_view className() const override { return "Article_Left"; }

 protected:
  void render() override;

 private:
  std::string details(const std::string& type, const std::string& id);
};

}  // namespace qw::article
