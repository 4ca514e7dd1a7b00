// TemplateDel: the page "TemplateDel.asp", which deletes the templates of
// a comma-separated ID list (Templateid) and reloads the template frame
// page. Defaults are refused ("对不起,默认模板不能删除!") and the other IDs
// still go; the template files stay on disk. Needs the template right
// (QWTL10005), tested first.
// It changes rows or files and runs for a POST only (its page-table row is
// marked): the template list posts to it (TemplateFunction.JS).
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::tmpl {

class TemplateDel : public qw::Page {
 public:
  std::string_view className() const override { return "TemplateDel"; }

 protected:
  void render() override;
};

}  // namespace qw::tmpl
