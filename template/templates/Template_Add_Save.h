// Template_Add_Save: the page "Template_Add_Save.asp", where the template
// form posts: "Add" writes the file and inserts the row, "Modify" rewrites
// the file and updates the row, "Del" deletes rows (their files stay).
//
// Rules kept here:
// - it changes rows and files: its page-table row is marked, so the front
//   runs it for a POST only ("Del" as well); "Add" and "Modify" also ask
//   for a POST themselves;
// - every action needs the template right (QWTL10005), tested first;
// - a posted file counts only inside the template folder (for "Modify" the
//   row's own file counts too); one row per file, tested on every save;
// - "Modify" finds its row before it writes anything;
// - no row is written when the file cannot be written;
// - defaults are never deleted;
// - the text is cleaned before it is written: the editor's contentEditable
//   mark goes, addresses of this site become site paths (the installation
//   folder kept), in-page anchors the editor resolved against the
//   administration folder become plain anchors (ReplaceBadStr); nothing
//   else of it changes: a whole document (one with its <html> element) is
//   written byte for byte, blanks, doctype and comments before it
//   included; other text (the document element's inner HTML, a fragment)
//   is wrapped in <html> after the prologue it holds.
// ReplaceBadStr is published by name (member "ReplaceBadStr", one value).
#pragma once

#include <string>
#include <string_view>

#include "host/page/Page.h"

namespace qw::tmpl {

class Template_Add_Save : public qw::Page {
 public:
  std::string_view className() const override { return "Template_Add_Save"; }
  const MemberTable& members() const override;

  // `text` with every run "/" + AdminDir + [A-Za-z0-9.?=&;]* + "#" (letter
  // case ignored) replaced by "#", each distinct run wherever it stands.
  std::string replaceBadStr(std::string text);
  // The editor's text as it is written between <html> and </html>.
  std::string cleaned(std::string text);

 protected:
  void render() override;

 private:
  Variant ReplaceBadStr(Args a);
  void save(bool modify);
  void remove();
};

}  // namespace qw::tmpl
