// TemplateSetDefault: the page "TemplateSetDefault.asp", which makes one
// template the default of its scope and reloads the template frame page.
// It changes rows or files and runs for a POST only (its page-table row is
// marked): the template list posts to it (TemplateFunction.JS).
//
// The scope is the stored row's (its type, and its channel for types 1 to
// 3), never the request's: a request cannot clear another scope's default
// or leave one default across channels. A missing row changes nothing.
// Needs the template right (QWTL10005), tested first.
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::tmpl {

class TemplateSetDefault : public qw::Page {
 public:
  std::string_view className() const override { return "TemplateSetDefault"; }

 protected:
  void render() override;
};

}  // namespace qw::tmpl
