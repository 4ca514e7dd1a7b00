// TemplateTypes: the template-type codes 0 to 9 (what kind of page a
// template builds) with the captions the template pages show for each.
//
// Types 1 to 3 are kept per channel; every other type has one scope for the
// whole site. A code outside 0 to 9 has no entry (templateType gives
// nullptr): the form then reads " 未知类型" and the toolbar caption is empty.
// Constant data only.
#pragma once

#include <string_view>

namespace qw::tmpl {

struct TemplateType {
  int code;
  std::string_view formCaption;     // red in the form, with its leading blank
  std::string_view listCaption;     // the list's type column
  std::string_view toolbarCaption;  // the toolbar after an edit
};

// The entry of `code`; nullptr outside 0 to 9.
const TemplateType* templateType(long code);

// Whether templates of `code` are kept per channel (types 1 to 3).
constexpr bool perChannel(long code) { return code >= 1 && code <= 3; }

// The general page (type 9): its row names the page file to generate, a
// name and one of these extensions, in the form's order.
constexpr long kGeneralPage = 9;
constexpr std::string_view kGeneralPageExtensions[] = {".html", ".htm", ".shtm", ".shtml", ".asp"};

}  // namespace qw::tmpl
