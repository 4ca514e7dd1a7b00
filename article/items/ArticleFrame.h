// ArticleFrame: the article channel's dialog frame ("ArticleFrame.asp"): a
// window title and one inline frame showing a page of the channel's folder
// with the keys CommentID, FolderID, Action and NewsID passed on.
//
// It reads no table and tests no right (the framed page tests its own).
// Only a bare page name of the console folder (cms::isBarePageName) is
// framed, so no address from outside reaches the frame; the four values
// are URL-encoded and the address HTML-encoded in its attribute.
#pragma once

#include "host/page/Page.h"

namespace qw::article {

class ArticleFrame : public qw::Page {
 public:
  std::string_view className() const override { return "ArticleFrame"; }

 protected:
  void render() override;
};

}  // namespace qw::article
