// Template: the page "Template.asp", the template list in the frame
// "TemplateListFrame" of the template frame page: 18 templates a page, of
// one type (and channel) when the request names them, ordered by type, then
// the default first, then insertion order.
//
// The page counts the rows and reads only the rows of the page shown. The
// list's client script (../Common/TemplateFunction.JS) gets the variables
// Page, ChannelID and TemplateType and each row's TemplateID in the
// attribute SelectObjID. Needs the template right (QWTL10005), tested
// first.
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::tmpl {

class Template : public qw::Page {
 public:
  std::string_view className() const override { return "Template"; }

 protected:
  void render() override;
};

}  // namespace qw::tmpl
