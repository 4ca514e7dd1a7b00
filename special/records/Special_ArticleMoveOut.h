// Special_ArticleMoveOut: takes the articles listed in NewsID ("a,b", keys
// used as split) out of their special topic (SpecialID "0") and sends the
// browser to the articles left in the topic of the last one found
// ("Special_Main.asp?SpecialID=&Page="). The right QWSP10002 is tested
// first; a key without an article is skipped.
// It changes rows or files and runs for a POST only (its page-table row is
// marked): the topic browser posts to it (SpecialFunction.JS).
#pragma once

#include "host/page/Page.h"

namespace qw::special {

class Special_ArticleMoveOut : public qw::Page {
 public:
  std::string_view className() const override { return "Special_ArticleMoveOut"; }

 protected:
  void render() override;
};

}  // namespace qw::special
