/*
 * Tests the ending first and then each character before it, so "a_1.asp" passes while ".asp",
 * "a.b.asp" and "a.ASP" fail.
 */
#include "cms/PageName.h"

#include <cctype>

namespace qw::cms {

bool isBarePageName(std::string_view name) {
  constexpr std::string_view kExt = ".asp";
  if (name.size() <= kExt.size() || !name.ends_with(kExt)) return false;
  for (char ch : name.substr(0, name.size() - kExt.size()))
    if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_')) return false;
  return true;
}

}  // namespace qw::cms
