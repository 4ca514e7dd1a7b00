// LabelFunctions: the function labels a template may call, one row each in
// the order the dispatcher tests them: the label function's name and its
// parameters, by name, in the order the label writes them. The page
// generator dispatches by this table and the label wizards compose labels
// by it, so a label always has the count and order the function takes.
//
// The table is constant data.
#pragma once

#include <span>
#include <string_view>

namespace qw::cms {

struct LabelFunction {
  std::string_view name;                     // "GetArticleList"
  std::span<const std::string_view> parameters;
};

std::span<const LabelFunction> labelFunctions();
// The row of `name` (compared without regard to letter case); nullptr when
// no function label has it.
const LabelFunction* labelFunction(std::string_view name);

}  // namespace qw::cms
