// Template_Left: the page "Template_Left.asp", the template area's menu in
// the console's left info frame: a folding tree of the label, snippet and
// template groups.
//
// Rules kept here:
// - Each label and snippet entry is clickable only when the administrator
//   holds its right (channel 0, so the module key QWTemplatePower is needed
//   too); the whole template subtree hangs on the one right QWTL10005.
// - A greyed entry has no click handler; the fold icons work regardless.
// - The page reads no request value and no table, and tests no right of
//   its own: it only shows what the rights allow.
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::tmpl {

class Template_Left : public qw::Page {
 public:
  std::string_view className() const override { return "Template_Left"; }

 protected:
  void render() override;
};

}  // namespace qw::tmpl
