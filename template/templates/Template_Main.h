// Template_Main: the page "Template_Main.asp", the template area's work
// page in the console's MainFrame: two tabs, the template list (frame
// "TemplateListFrame") and the import or edit form (frame
// "AddTemplateFrame", loaded anew at every click of its tab), each with its
// toolbar ("Template", "TemplateAdd").
//
// The request's ChannelID and TemplateType are the filter handed to the
// list and the form; Action "Modify" with a TemplateID makes the form tab an
// edit, and EL ("TemplateList" or "TemplateAdd") opens a tab on load. Every
// value goes URL-encoded into the frame addresses and escaped into the
// script. Needs the template right (QWTL10005), tested first; reads no
// table.
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::tmpl {

class Template_Main : public qw::Page {
 public:
  std::string_view className() const override { return "Template_Main"; }

 protected:
  void render() override;
};

}  // namespace qw::tmpl
