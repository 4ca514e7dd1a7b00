// Article_AddToTopic: the dialog that puts the chosen articles into one
// special topic ("Article_AddToSpecial.asp"): the topics of the first
// article's top folder to choose from, and on the post (form Action "Add")
// every chosen article's SpecialID set to the choice. The right is tested
// first; an empty list or a first key without an article answers
// "参数传递错误!". Keys are split at "," untrimmed; one without an article is
// skipped. "0" means no topic.
#pragma once

#include "host/page/Page.h"

namespace qw::article {

class Article_AddToTopic : public qw::Page {
 public:
  std::string_view className() const override { return "Article_AddToTopic"; }

 protected:
  void render() override;
};

}  // namespace qw::article
