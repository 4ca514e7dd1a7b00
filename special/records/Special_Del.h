// Special_Del: deletes the special topics listed in SpecialID ("a,b",
// "Special_Del.asp?SpecialID=&Page=&KeyWord=&SearchType=&StartDate=&EndDate="):
// for each, in list order, its published folder is removed, its articles
// are taken out (SpecialID "0", deleted-marked ones too) and its row is
// deleted, each by its own statements. Answers by sending the browser back
// to the folder of the last topic deleted, or to the search it came from.
// A request without a login is refused before anything is read; the right
// QWSP10003 is tested at the first topic found. An ID without a topic
// alerts "参数传递出错!"; a folder that cannot be removed "error!", the topic
// kept. A stored English name that is not one folder name removes no folder.
// It changes rows or files and runs for a POST only (its page-table row is
// marked): the topic browser posts to it (SpecialFunction.JS).
#pragma once

#include "host/page/Page.h"

namespace qw::special {

class Special_Del : public qw::Page {
 public:
  std::string_view className() const override { return "Special_Del"; }

 protected:
  void render() override;
};

}  // namespace qw::special
