// AddJSSave: the snippet saver ("AddJSSave.asp" beside the six snippet
// editors, in the template area's folder "Template/JS/"). Every editor
// posts its form here: a new snippet ("Add") becomes a QW_JSFile row, a
// stored one ("Edit") takes the posted name, definition, folder and
// description; then the snippet's file is written at once and the answer
// offers to go on adding (the editor's own page) or goes back to the
// snippet browser.
//
// Rules kept here:
// - The right of the posted snippet type (QWTL10003 system, QWTL10004
//   free) is tested before anything is read; an edit changes only a stored
//   row of that type.
// - Nothing is stored unless every check passes, each refusal a clear
//   alert that goes back to the form as typed: a name; for a new snippet a
//   file name that is one plain part ending ".js"; name and file name used
//   by no other snippet; a folder that is the root "0" or a folder of the
//   snippet type (folder type JSType + 2); a definition of a kind of that
//   type with exactly its number of values (a value holding a comma is
//   refused so, not stored one field late); FileUrl a bare page name.
// - A new snippet's JSID is the year and 12 digits (like folder keys), its
//   OrderID 1; the stored file name of an edited snippet stays.
// - The file is written through cms::publishSnippet (the page generator's
//   RefreshJS once installed); a file that cannot be written is reported.
// - Every value in the answer's scripts is URL-encoded or script-escaped.
#pragma once

#include <string>
#include <string_view>

#include "host/page/Page.h"

namespace qw::site {

class AddJSSave : public qw::Page {
 public:
  std::string_view className() const override { return "AddJSSave"; }

 protected:
  void render() override;

 private:
  // "0" or a stored folder of `folderType`.
  bool folderExists(const std::string& folderId, int folderType);
  bool taken(const char* column, const std::string& value, const std::string& exceptJsid);
  // The snippet browser's address (relative to this page) for the saved
  // snippet, with the browser's page and search.
  std::string listUrl(int jsType, const std::string& folderId);
  // The script that leaves the editor for the snippet browser.
  std::string backToList(int jsType, const std::string& folderId);
};

}  // namespace qw::site
