// The names a copy takes beside what its destination already holds, one
// rule for folder names, item titles and folder directories in the three
// channels' paste.
//
// - A copy of N among holders that already have N is named "复制 N", then
//   "复制(1) N", "复制(2) N", ...: the highest number among the existing
//   "复制" names of N (a bare "复制 N" counts 0) plus one, read whole, so the
//   copy after "复制(10) N" is "复制(11) N".
// - A copy's directory is the first of name, name_1, name_2, ... that no
//   folder of the destination uses, so two folders never share a directory.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qw::cms {

// The copy name of `original` given `candidates`: the holders' names that
// begin with "复制" and end with `original` (others are ignored).
std::string copyName(std::string_view original, const std::vector<std::string>& candidates);

// The LIKE pattern (ESCAPE '\') that finds the candidates of `original`.
std::string copyNamePattern(std::string_view original);

// The first of `name`, `name`_1, `name`_2, ... for which `taken` is false.
std::string freeDirectoryName(std::string_view name, const std::function<bool(const std::string&)>& taken);

}  // namespace qw::cms
