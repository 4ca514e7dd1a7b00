// SnippetEditor: the base of the six snippet editor pages (the snippet
// editor frame they share): the right of the snippet browser that leads to
// the page, the mode chosen by JSID, the stored row, and the parts of the
// form that every editor posts to the snippet saver "AddJSSave.asp" (the
// hidden fields and the snippet's information block).
//
// Rules kept here:
// - The right is tested before anything is read: QWTL10003 for the system
//   snippet editors, QWTL10004 for the free ones; a refusal goes back.
// - An editor opens only rows of its own snippet type: a JSID that names no
//   snippet, or one of the other type, answers "参数传递出错!" and goes
//   back, so no row is shown to an editor without its right.
// - Every stored and requested value is escaped where it is written.
// - The editors store nothing: the saver does.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "host/page/Page.h"

namespace qw::tmpl {

class SnippetEditor : public qw::Page {
 protected:
  struct Record {
    bool stored = false;  // a stored snippet ("Edit"); else a new one ("Add")
    std::string jsid;
    std::string folderId;  // the snippet folder shown in the information block
    std::string name;      // JSName without any "{JS_" and "}"
    std::string fileName, description, config;
  };

  // The frame's first steps for an editor of snippets of `jsType` (0, 1):
  // the right, then, for a `jsid` that is not empty, its row (file name,
  // description and definition without surrounding blanks when
  // `trimStored`). A new snippet keeps `folderId`. Exits on a refusal or
  // an unknown row.
  Record openRecord(int jsType, std::string_view right, const std::string& jsid, const std::string& folderId,
                    bool trimStored);

  // The head of an editor page in GB2312 with the console style sheet and
  // `scripts` (addresses written as given: page constants).
  static std::string head(std::string_view title, std::initializer_list<std::string_view> scripts);
  // The hidden fields JSConfig (holding `config`), JSType, Action, Page,
  // JSID and FileUrl (`fileUrl`: the editor's own page).
  std::string hiddenFields(const Record& r, int jsType, std::string_view fileUrl, std::string_view config);
  // The information block of the snippet (folders of type jsType + 2).
  std::string infoBlock(const Record& r, int jsType);
};

}  // namespace qw::tmpl
