// AddLabelSave: the page "AddLabelSave.asp" that every function-label
// wizard posts its form "myform" to. "Add" stores a new function label
// (LabelType 0), "Edit" rewrites one; any other Action writes only the
// page's opening body tag.
//
// Rules kept here:
// - The right QWTL10001 is tested before anything is read.
// - FileUrl, the wizard page the answers go back to, must be a bare page
//   name of the template area (TemplateAreaPage); "Edit" reaches only a
//   function label. Anything else gets "参数传递出错!" and the wizard
//   window closes, with nothing stored.
// - The posted label is cleaned and tested by LabelStore; a duplicate name
//   reopens the wizard (empty in the posted folder after an add, with the
//   stored label after an edit).
// - Values in the answers' addresses are URL-encoded and the scripts'
//   strings escaped. The wizard may sit in a dialog's frame, so the window
//   is closed through the top window.
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::tmpl {

class AddLabelSave : public qw::Page {
 public:
  std::string_view className() const override { return "AddLabelSave"; }

 protected:
  void render() override;

 private:
  [[noreturn]] void badRequest();
  [[noreturn]] void answer(const std::string& script);
};

}  // namespace qw::tmpl
