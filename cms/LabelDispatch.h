// LabelDispatch: the function labels a template may call, as one constant
// table: each row is a label name and the names of its parameters in the
// order the label writes them. The page generator's dispatcher
// (QW_Common.Refresh, ChangeLableToFunction) reaches a label-function member
// only through a row of this table; the label wizards read the same rows.
//
// Rules kept here:
// - A row's name is the name of the QW_Common.RefreshFunction method that
//   renders the label; that method takes exactly params.size() arguments,
//   each as text, in this order, and returns the HTML that replaces the
//   label. No other member of RefreshFunction is reachable from a label.
// - Names match without regard to letter case and are never trimmed: a
//   blank before or after a name makes it no label name.
// - Rows are tried in table order; the first row that matches decides.
// The table is constant-initialised data; the functions are pure.
#pragma once

#include <span>
#include <string_view>

namespace qw::cms {

struct LabelFunction {
  std::string_view name;                     // "GetArticleList"
  std::span<const std::string_view> params;  // "FolderID", "IncludeSubClass", ...
  size_t paramCount() const { return params.size(); }
};

// Every function label, in dispatch order (32 rows).
std::span<const LabelFunction> labelFunctions();
// The row whose name is `name` in any letter case (not trimmed); nullptr
// when there is none.
const LabelFunction* labelFunction(std::string_view name);

}  // namespace qw::cms
