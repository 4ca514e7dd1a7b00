// ScriptAddresses: the addresses in a piece of markup that would run script
// when followed or loaded: every href, src, action, formaction or background
// attribute (any case, quoted or not) whose value, with its character
// references undone and the blanks and control characters a browser skips
// taken out, begins with "javascript:" or "vbscript:". Page tests assert that
// none are left where a stored address was written. Plain functions over
// text; nothing is kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qw::test {

// The values (as written in the markup) of the attributes above that run
// script, in order.
std::vector<std::string> scriptAddresses(std::string_view html);

}  // namespace qw::test
