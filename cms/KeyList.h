// splitKeys: the chosen IDs of a multi-selection field ("a,b,c"), in list
// order. The operation pages differ only in whether each part is trimmed;
// an empty text gives no part.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qw::cms {

std::vector<std::string> splitKeys(std::string_view list, bool trimEach);

// "?, ?, ?" for `n` bound parameters (n >= 1).
std::string placeholders(size_t n);

}  // namespace qw::cms
