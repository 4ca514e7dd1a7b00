// JSDel: deletes the snippets named in JSID ("JSDel.asp", called by the
// snippet browser's client script): for each, its file, its tokens in the
// articles' lists and its row; then goes back to the snippet browser at the
// kind and folder of the last snippet deleted.
// It changes rows or files and runs for a POST only (its page-table row is
// marked): the snippet browser posts to it (JSFunction.JS).
//
// Rules kept here:
// - The right of every snippet named (QWTL10003 system, QWTL10004 free) is
//   tested before anything is deleted; one missing right deletes nothing.
// - JSID is split at every comma, empty parts left out, the parts taken as
//   they stand; a part that names no snippet is passed over.
// - A stored file name that is no plain snippet file name deletes no file;
//   a file that cannot be deleted does not stop the deletion.
// - A snippet's tokens and its row go together (one transaction).
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::tmpl {

class JSDel : public qw::Page {
 public:
  std::string_view className() const override { return "JSDel"; }

 protected:
  void render() override;
};

}  // namespace qw::tmpl
