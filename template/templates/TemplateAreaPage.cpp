/*
 * Compares lengths first, so ".asp" alone fails, then tests each character before the extension by
 * ASCII range, so the locale plays no part.
 */
#include "template/templates/TemplateAreaPage.h"

#include "host/text/AsciiText.h"

namespace qw::tmpl {

bool isTemplateAreaPage(std::string_view name) {
  constexpr std::string_view ext = ".asp";
  if (name.size() <= ext.size() || !text::endsWithNoCase(name, ext)) return false;
  for (char c : name.substr(0, name.size() - ext.size()))
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

}  // namespace qw::tmpl
