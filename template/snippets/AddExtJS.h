// AddExtJS: the free HTML snippet editor ("AddExtJS.asp"), one of the six
// snippet editors (SnippetEditor): the snippet's information block above
// the website's rich-text editor "../../Editor.asp?ID=JSConfig&style=2",
// which starts from the hidden field JSConfig and edits the HTML. The
// page's own CheckForm(), called by the console toolbar, checks the name
// and file name, takes the editor's HTML, puts "GetExtJS," in front and
// posts the form "JSForm" to the snippet saver.
//
// Rules kept here, besides the editor frame's: a stored definition loses
// only its leading "GetExtJS," token (the same text inside the HTML stays);
// its HTML reaches the hidden field HTML-encoded.
#pragma once

#include <string_view>

#include "template/snippets/SnippetEditor.h"

namespace qw::tmpl {

class AddExtJS : public SnippetEditor {
 public:
  std::string_view className() const override { return "AddExtJS"; }

 protected:
  void render() override;
};

}  // namespace qw::tmpl
