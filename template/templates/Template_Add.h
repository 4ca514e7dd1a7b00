// Template_Add: the page "Template_Add.asp", the template import and edit
// form in the frame "AddTemplateFrame" of the template frame page.
//
// An import picks a file of the template folder in the template-file
// picker (the import form reloads this page with it) and loads the file's
// text into the rich-text editor; an edit ("Modify") loads the row's file,
// which it cannot change. The file is authoritative: its text is shown when
// it exists, the row's stored copy only when it does not. The form has no
// save button of its own: the console toolbar calls CheckForm(), which
// posts to Template_Add_Save.
//
// Rules kept here:
// - the template right (QWTL10005) is tested before anything is read;
// - a file from the request counts only inside the template folder
//   (TemplatePickerPath::holdsFile), and a file that a row already names
//   is not imported twice;
// - every value written into the page goes through its escaper.
// The page changes nothing.
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::tmpl {

class Template_Add : public qw::Page {
 public:
  std::string_view className() const override { return "Template_Add"; }

 protected:
  void render() override;
};

}  // namespace qw::tmpl
