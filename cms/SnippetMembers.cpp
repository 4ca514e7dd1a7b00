#include "cms/SnippetMembers.h"

namespace qw::cms {

bool listHasSnippet(std::string_view list, std::string_view jsid) {
  if (jsid.empty()) return false;
  for (size_t comma; (comma = list.find(',')) != std::string_view::npos; list.remove_prefix(comma + 1))
    if (list.substr(0, comma) == jsid) return true;
  return false;
}

std::string listWithoutSnippet(std::string_view list, std::string_view jsid) {
  std::string out;
  for (size_t comma; (comma = list.find(',')) != std::string_view::npos; list.remove_prefix(comma + 1)) {
    std::string_view token = list.substr(0, comma);
    if (jsid.empty() || token != jsid) (out += token) += ',';
  }
  return out += list;
}

std::string snippetMemberPattern(std::string_view jsid) {
  std::string s = "%,";
  for (char ch : jsid) {
    if (ch == '%' || ch == '_' || ch == '\\') s += '\\';
    s += ch;
  }
  return s + ",%";
}

}  // namespace qw::cms
