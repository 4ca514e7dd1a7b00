/*
 * Offers two independent helpers: one renders a table cell from the recordset's current row
 * without moving it, the other turns a typed keyword into a LIKE pattern.
 */
#include "common/links/LinkRows.h"

#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

std::string LinkRows::nameCell(db::Recordset& rs, int width) {
  using text::attrEncode;
  constexpr const char* kBreak = "&#13;&#10;";
  const std::string name = rs.field("SiteName").text();
  // Each part is encoded alone and joined with the raw break; encoding the whole would turn the
  // break's "&" into visible text.
  const std::string tip = attrEncode("网站名称:" + name) + kBreak + attrEncode("网 址:" + rs.field("Url").text()) +
                          kBreak + attrEncode("添加时间:" + rs.field("AddDate").text()) + kBreak +
                          attrEncode("简要描述:" + rs.field("Description").text());
  return "<td width=\"" + std::to_string(width) + "\" title=\"" + tip + "\"><span LinkID=\"" +
         attrEncode(rs.field("LinkID").text()) +
         "\" onmousedown=\"mousedown(this);\" ondblclick=\"ViewLink(this.LinkID);\" style=\"cursor:default\">"
         "<img src=\"../Images/Folder/Link.gif\" align=\"absmiddle\"> " +
         text::htmlEncode(name) + "</span></td>\r\n";
}

std::string LinkRows::likePattern(std::string_view keyword) {
  std::string s = "%";
  for (char c : keyword) {
    // The backslash is escaped too, so a typed one cannot act on the character after it: 50%_a
    // becomes %50\%\_a%.
    if (c == '%' || c == '_' || c == '\\') s += '\\';
    s += c;
  }
  return s + "%";
}

}  // namespace qw::common
