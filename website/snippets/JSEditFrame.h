// JSEditFrame: the website's page that holds the snippet editors
// ("Template/JS/JSEditFrame.asp", shown in MainFrame). Above the frame
// "JSFrame", where the chosen editor is shown, it offers the editors of the
// snippet type for a new snippet (column list, marquee, picture articles
// and headlines for system snippets; free HTML and word list for free
// ones); a stored snippet opens in the editor of its kind. It sets the
// console toolbar to the editor's save buttons (JSADD, JSEDIT), whose
// save calls CheckForm() of the editor in JSFrame.
//
// Request (query string): JSType (0, 1), JSID (a stored snippet; empty for
// a new one), Kind (the editor page of a new snippet, "AddWordJS.asp"),
// FolderID, Page and the browser's search (KeyWord, SearchType, StartDate,
// EndDate), handed on to the editor.
//
// Rules kept here: the right of JSType (QWTL10003, QWTL10004) is tested
// before anything is read; a JSID that names no snippet of that type
// answers "参数传递出错!"; every value written is escaped; the editor's
// address is built from the kinds table, never from the request.
#pragma once

#include <string>
#include <string_view>

#include "host/page/Page.h"

namespace qw::site {

class JSEditFrame : public qw::Page {
 public:
  std::string_view className() const override { return "JSEditFrame"; }

 protected:
  void render() override;
};

}  // namespace qw::site
