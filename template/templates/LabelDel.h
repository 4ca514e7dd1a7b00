// LabelDel: the page "LabelDel.asp" that deletes the labels given by ID
// (the field id: one or more IDs separated by commas, each part as it
// stands, blanks included) and sends the label browser back to the kind
// and folder of the last label deleted, on its page Page.
// It changes rows or files and runs for a POST only (its page-table row is
// marked): the label browser posts to it (LabelFunction.JS).
//
// Rules kept here:
// - Someone who holds neither label right is refused before any lookup.
// - Each label's right is tested before that label is deleted: QWTL10001
//   for a function label, QWTL10002 for a free label (no other kind is
//   deletable). A refusal ends the request; labels deleted before it stay
//   deleted.
// - An ID without a row is passed over. Deleting a label touches no other
//   table and no file.
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::tmpl {

class LabelDel : public qw::Page {
 public:
  std::string_view className() const override { return "LabelDel"; }

 protected:
  void render() override;
};

}  // namespace qw::tmpl
