/*
 * Writes a paged admin list from start to end and supplies the markup pieces and page arithmetic
 * that list pages share. render() sets the order: right, requested page, prepare(), head, count,
 * then rows and paging bar. Subclasses feed it through layout() and the hooks, and the count and
 * the row query share one set of bound values. requested_ is set before prepare() runs, shown_
 * only once the count is known.
 */
#include "collect/admin/CollectListPage.h"

#include <cmath>

#include "host/core/ConversionFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::collect {

namespace {

long readPage(const std::string& text, bool badIsOne) {
  if (text.empty()) return 1;
  const Variant v(text);
  if (badIsOne) {
    if (!IsNumeric(v)) return 1;
    const double d = std::round(v.dbl());
    // Rounding comes before the range test, so 32767.4 passes as 32767, while 32767.5 becomes
    // 32768 and reads as page 1.
    if (d < -32768 || d > 32767) return 1;
  }
  return CInt(v).lng();  // raises on what is no number of the range
}

}  // namespace

CollectListPage::Window CollectListPage::window(long long total, long requested, long perPage) {
  Window w;
  w.total = total;
  long long page = requested < 1 ? 1 : requested;
  // With 45 rows, page 9 gives 160 > 45 and becomes (45 + 19) / 20 = 3, skipping 40. With 40 rows,
  // page 3 gives 40 > 40, which is false, and the next test, 40 < 40, fails too, so page 1 is
  // shown. render() calls this only when total is above 0.
  if (perPage * (page - 1) > total) page = (total + perPage - 1) / perPage;
  if (page != 1 && perPage * (page - 1) < total)
    w.skip = perPage * (page - 1);
  else
    page = 1;
  w.page = static_cast<long>(page);
  return w;
}

long CollectListPage::returnPage(std::string_view text) {
  const Variant v{std::string(text)};
  if (text.empty() || !IsNumeric(v)) return 1;
  const double d = v.dbl();
  // The range test has to precede the cast, because converting a double that long cannot hold is
  // undefined. 2.5 gives 1; -3 passes and is left to window() to raise to 1.
  if (d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) return 1;
  return static_cast<long>(d);
}

std::string CollectListPage::toolbar(std::string_view cells) {
  return "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\" class=\"tdbg\"><tr>" +
         std::string(cells) + "</tr></table>\n";
}

std::string CollectListPage::button(std::string_view caption, std::string_view tip, std::string_view call) {
  std::string out = "<input type=\"button\" class=\"button\" value=\"" + std::string(caption) + "\"";
  if (!tip.empty()) out += " title=\"" + std::string(tip) + "\"";
  return out + " onclick=\"" + std::string(call) + "\">";
}

std::string CollectListPage::nameCell(std::string_view keyName, std::string_view keyValue,
                                      std::string_view doubleClick, std::string_view icon,
                                      std::string_view nameHtml) {
  std::string out = "<td height=\"22\"><span " + std::string(keyName) + "=\"" + std::string(keyValue) +
                    "\" onmousedown=\"mousedown(this);\"";
  if (!doubleClick.empty()) out += " ondblclick=\"" + text::attrEncode(doubleClick) + "\"";
  return out + " style=\"cursor:default\"><img src=\"" + std::string(icon) +
         "\" border=\"0\" align=\"absmiddle\"> " + std::string(nameHtml) + "</span></td>";
}

void CollectListPage::render() {
  const Layout& s = layout();
  requireRight(s.right);
  requested_ = readPage(field("page"), s.badPageIsOne);
  // Runs before the first write so that a hook can answer with a page of its own, and before the
  // count so that rows it deletes are no longer listed.
  prepare();

  write("<html>\n<head>\n<title>" + std::string(s.title) +
        "</title>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
        "<link href=\"../Inc/Admin_Style.css\" rel=\"stylesheet\" type=\"text/css\">\n"
        "<script language=\"JavaScript\">var Page='" +
        std::to_string(requested_) +
        "';</script>\n<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n"
        "<script language=\"JavaScript\" src=\"../JS/ContextMenu.js\"></script>\n"
        "<script language=\"JavaScript\" src=\"../JS/SelectElement.js\"></script>\n"
        "<script language=\"JavaScript\" src=\"" +
        std::string(s.clientScript) +
        "\"></script>\n</head>\n<body topmargin=\"2\" leftmargin=\"2\" scroll=\"no\" onclick=\"SelectElement();\" "
        "onkeydown=\"GetKeyDown();\" onselectstart=\"return false;\">\n");
  write(beforeHeader());
  write("<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\" class=\"border\">\n" + headerRow());

  const std::vector<Variant> bound = params();
  const long long total = items().query("SELECT COUNT(*) " + std::string(s.from), bound)->field(0).int64();
  if (total > 0) {
    const Window w = window(total, requested_);
    // Set before the loop because row() may read it; an empty list leaves it at 1 and gets no
    // pager row.
    shown_ = w.page;
    // The LIMIT and OFFSET values go last because their marks follow those in s.from; a mark in
    // s.columns would shift the binding.
    std::vector<Variant> paged = bound;
    paged.emplace_back(static_cast<long>(kPerPage));
    paged.emplace_back(static_cast<long>(w.skip));
    auto rs = items().query("SELECT " + std::string(s.columns) + " " + std::string(s.from) + " " +
                                std::string(s.orderBy) + " LIMIT ? OFFSET ?",
                            paged);
    for (; !rs->eof(); rs->moveNext()) write(row(*rs));
    write("<tr class=\"tdbg\"><td colspan=\"" + std::to_string(s.columnCount) + "\" align=\"right\">" +
          services().pager(total, kPerPage, s.pagerFile, true, "条", w.page, pagerParameters()) + "</td></tr>\n");
  }
  write("</table>\n" + afterTable() + "</body>\n</html>\n");
}

}  // namespace qw::collect
