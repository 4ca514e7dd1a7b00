// Editor: the page "Editor.asp", the rich-text editor that the template
// form, the free-label form and the snippet editors frame.
//
// Its contract with the form that frames it:
// - query field ID names the form field it edits (the form that holds the
//   editor's frame, else the first field of that name in the parent page);
//   style chooses the toolbar (accepted; one toolbar serves every style);
// - on load it takes its starting text from that field; a text holding
//   <html>, <head> or <body> is edited as a whole document, anything else
//   as the body of one;
// - the edited document is the inner frame QW_EditArea (design mode);
// - CurrMode is "EDIT" in design mode and "CODE" while the source is shown;
// - EditorHtml() gives the text as it stands: until the design view is
//   edited, the text it was given, byte for byte (doctype, comments and
//   blanks before <html> included); after an edit, a whole document is the
//   given text's prologue and <html> start tag, the document element's inner
//   HTML and "</html>", a fragment the body's inner HTML; in the source view
//   the source's text. Every change is copied into the field, so the form
//   posts what is on screen; callers may also copy it themselves.
// - for a template (style 3) the design view shows the site address label
//   {$GetSiteUrl} expanded (the installation folder) in the addresses of
//   style sheets, pictures and frames, so the template shows styled;
//   EditorMarkup(whole) and EditorHtml() give the label back.
// The edited document runs no script of its own (a sandboxed frame). Only
// a logged-in administrator gets the editor; it reads and writes nothing
// on the server.
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::site {

class Editor : public qw::Page {
 public:
  std::string_view className() const override { return "Editor"; }

 protected:
  void render() override;
};

}  // namespace qw::site
