/*
 * Builds the HTML tables of pictures that the picture labels put on a page. A label method turns
 * its positional arguments, and for some labels the generation context, into a Grid of layout
 * values, SQL conditions and bound parameters, and passes it to render, which runs the query and
 * has grid write the cells. The paged list calls grid itself, once per page over one shared
 * recordset. Conditions and parameters are collected in step, since the values are bound by
 * position.
 */
#include "common/labelfunctions/PictureLists.h"

#include "common/generator/GenerationContext.h"
#include "common/labelfunctions/FolderAddresses.h"
#include "common/labelfunctions/Formatting.h"
#include "common/labelfunctions/LabelValues.h"
#include "common/labelfunctions/PictureCells.h"
#include "common/labelfunctions/RefreshFunction.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

// A scope marked whole adds no condition. Otherwise the SQL and its parameters are appended
// together, which keeps placeholders and values in the same order.
void scopeInto(PictureLists::Grid& g, const FolderScope& s) {
  if (s.whole) return;
  g.where.push_back(s.sql);
  g.params.insert(g.params.end(), s.params.begin(), s.params.end());
}

std::string pictureBlock(const std::string& thumbnail) {
  return " <TD align=center>\r\n<TABLE align=center cellSpacing=0 cellPadding=0 border=0>\r\n<TBODY><TR><TD width=110 "
         "align=center>" +
         thumbnail + "</TD></TR></TBODY>\r\n</TABLE></TD>\r\n";
}

std::string textBlock(const std::string& titleLink, bool titled, const std::string& summary) {
  return "<TD> <TABLE width=\"100%\" border=\"0\">\r\n<TBODY>" +
         (titled ? "<TR><TD>" + titleLink + "</TD></TR>\r\n" : std::string()) + "<TR><TD>" + summary +
         "……</TD></TR>\r\n</TBODY>\r\n</TABLE></TD>\r\n";
}

}  // namespace

// Returns an empty string when no row matches, so the table frame and the more link are left out
// and callers can put their own text instead.
std::string PictureLists::render(const PictureKind& kind, const Grid& g) {
  PictureCells cells(r_, g.width, g.height, g.openTypeStr, g.titleLen, g.titleCss, kind);
  auto rs = cells.query(g.where, g.params, g.order, g.limit);
  if (rs->eof()) return "";
  return grid(cells, *rs, g, -1);
}

// Writes up to count records from the cursor's position and leaves the cursor on the first one not
// taken, which lets the paged list carry on with the next call. g.columns must be at least 1; with
// 0 the inner loop would take no record and the outer one would not end.
std::string PictureLists::grid(PictureCells& cells, db::Recordset& rows, const Grid& g, long count) {
  db::Recordset* rs = &rows;
  Formatting fmt(r_);
  std::string mark = fmt.navi(g.navType, g.nav), split = fmt.splitPic(g.splitPic, 2);
  // A style that is not a number becomes 0. For values outside 1 to 5 the cells stay empty, though
  // their records are still used up.
  long style = LabelValues::numeric(g.style) ? static_cast<long>(g.style.dbl()) : 0;
  std::string width = std::to_string(LabelValues::cellWidth(g.columns)), cols = std::to_string(g.columns);
  std::string out = "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">\r\n";
  long taken = 0;
  auto more = [&] { return !rs->eof() && (count < 0 || taken < count); };
  while (more()) {
    out += "<tr>\r\n";
    // The end is tested before each cell, so the last table row may be short: 5 records in 3
    // columns give rows of 3 and 2 cells, with no filler cells.
    for (long c = 0; c < g.columns && more(); ++c, ++taken, rs->moveNext()) {
      PictureCells::Row row = cells.row(*rs);
      out += "<td width=\"" + width + "%\">\r\n";
      if (style == 1 || style == 2) {
        out += "<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\" width=\"100%\"> <tr><td align=center>" +
               row.thumbnail + "</td></tr>\r\n";
        if (style == 2) out += "<tr><td align=center>" + row.titleLink + "</td></tr>\r\n";
        out += "</table>";
      } else if (style == 3 || style == 4) {
        std::string text = textBlock(row.titleLink, g.showTitle, cells.summary(*rs, g.contentLen));
        out += "<TABLE cellSpacing=\"0\" cellPadding=\"0\" width=\"100%\" border=\"0\">\r\n <TBODY>\r\n <TR>\r\n" +
               (style == 3 ? pictureBlock(row.thumbnail) + text : text + pictureBlock(row.thumbnail)) +
               " </TR>\r\n</TBODY></TABLE>\r\n";
      } else if (style == 5) {
        // The date is escaped because formatDate hands the field back as it is when the rule code
        // is unknown.
        out += "<TABLE cellSpacing=\"0\" cellPadding=\"0\" width=\"100%\" border=\"0\">\r\n <TBODY>\r\n <TR>\r\n  <TD>" +
               mark + row.titleLink + "</TD><TD align=\"" + text::attrEncode(g.dateAlign.text()) + "\" width=\"60\">" +
               text::htmlEncode(RefreshFunction::formatDate(rs->field("AddDate"), g.dateRule).text()) +
               "</TD> </TR>\r\n" + split + "\r\n</TBODY></TABLE>\r\n";
      }
      out += "</td>\r\n";
    }
    out += "</tr>\r\n<tr><td colspan=\"" + cols + "\" height=\"5\"></td></tr>";
  }
  return out + g.moreLink + "</table>\r\n";
}

namespace {

// The grid values shared by the picture labels, given where their
// PicWidth ... DateAlign stand.
PictureLists::Grid gridOf(Args a, size_t width, size_t openType, size_t style, size_t columns, size_t css) {
  // Only the start of each run of arguments is passed in; the rest are read from the positions
  // after it. For folderList, css = 14 makes TitleCss a[14], NavType a[15] and DateAlign a[19], so
  // a label using this helper must keep these runs in the same order.
  PictureLists::Grid g;
  g.width = a[width];
  g.height = a[width + 1];
  g.openTypeStr = RefreshFunction::openTypeAttr(a[openType]);
  g.style = a[style];
  g.contentLen = a[style + 1];
  g.titleLen = a[style + 2];
  g.columns = LabelValues::columns(a[columns]);
  g.titleCss = a[css];
  g.navType = a[css + 1];
  g.nav = a[css + 2];
  g.splitPic = a[css + 3];
  g.dateRule = a[css + 4];
  g.dateAlign = a[css + 5];
  return g;
}

// The pointers refer to v's own elements, so v must stay alive and must not grow while they are in
// use.
std::vector<Variant*> refs(std::vector<Variant>& v) {
  std::vector<Variant*> p;
  for (auto& x : v) p.push_back(&x);
  return p;
}

}  // namespace

// FolderID, IncludeSubClass, PicWidth, PicHeight, OpenType, PictureProperty,
// PicStyle, ContentLen, TitleLen, PictureNumber, PictureSort, MoreLinkType,
// MoreLink, ColNumber, TitleCss, NavType, Nav, SplitPic, DateRule, DateAlign.
std::string PictureLists::folderList(Args a) {
  FolderAddresses folders(r_);
  FolderScope scope = folders.scope(a[0], a[1]);
  Grid g = gridOf(a, 2, 4, 6, 13, 14);
  scopeInto(g, scope);
  std::string property = trimmedText(a[5]);
  if (property == "1") g.where.emplace_back("Recommend = 1");
  if (property == "2") g.where.emplace_back("Popular = 1");
  g.limit = LabelValues::count(a[9]);
  g.order = LabelValues::orderBy(a[10]);
  // The link leads to scope.folderId, so it is left out when the scope is current or whole, and
  // also when MoreLink is empty. It uses g.columns and g.openTypeStr, so gridOf must have run
  // before.
  if (!scope.current && !scope.whole && !a[12].text().empty())
    g.moreLink = Formatting(r_).moreLink(Variant(std::to_string(g.columns)), Variant("20"), a[11], a[12],
                                         Variant(folders.folderPath(scope.folderId, true)), g.openTypeStr);
  return render(PictureCells::groups(), g);
}

Variant PictureLists::GetPictureList(Args a) { return Variant(folderList(a)); }

// FolderID, IncludeSubClass, PicWidth, PicHeight, OpenType, PicStyle,
// ContentLen, TitleLen, PictureNumber, ColNumber, TitleCss, NavType, Nav,
// SplitPic, DateRule, DateAlign.
Variant PictureLists::GetStripPicture(Args a) {
  Grid g = gridOf(a, 2, 4, 5, 9, 10);
  scopeInto(g, FolderAddresses(r_).scope(a[0], a[1]));
  g.where.emplace_back("Strip = 1");
  g.limit = LabelValues::count(a[8]);
  g.order = "AddDate DESC";
  return Variant(render(PictureCells::groups(), g));
}

// PicWidth, PicHeight, OpenType, PictureProperty, PicStyle, ContentLen,
// TitleLen, PictureNumber, PictureSort, MoreLinkType, MoreLink, ColNumber,
// TitleCss, NavType, Nav, SplitPic, DateRule, DateAlign, ColNum, FolderCss,
// MenuBgType, MenuBg.
Variant PictureLists::GetCirPictureList(Args a) {
  GenerationContext ctx(r_.context());
  if (ctx.text(gen::kRefreshType) != gen::kPagePictureFolder) return Variant("");
  FolderAddresses folders(r_);
  std::vector<std::string> subs = folders.children(trimmedText(ctx.value(gen::kRefreshFolderID)));
  if (subs.empty()) return Variant("");
  long boxes = LabelValues::columns(a[18]);
  std::string bg = Formatting(r_).menuBg(a[20], a[21], Variant(std::to_string(boxes)));
  std::string target = RefreshFunction::openTypeAttr(a[2]);
  return Variant(Formatting::boxGrid(subs.size(), boxes, bg, [&](size_t i) {
    // Rebuilds the argument list of folderList: the sub-folder and IncludeSubClass take positions
    // 0 and 1, then a[0] to a[17] follow, so PicWidth lands at 2 and DateAlign at 19. The first 18
    // arguments here must therefore keep the order folderList expects from its third one on.
    std::vector<Variant> v = {Variant(subs[i]), Variant("true")};
    for (size_t k = 0; k < 18; ++k) v.push_back(a[k]);
    std::string list = folderList(Args(refs(v)));
    if (trimmedText(Variant(list)).empty()) list = "<li>此栏目下没有图片</li>";
    return std::make_pair(folders.nameAndLink(subs[i], target, a[19].text()), list);
  }));
}

// PerPageNumber, IncludeSubClass, PicWidth, PicHeight, OpenType, PicStyle,
// ContentLen, TitleLen, PictureSort, ColNumber, TitleCss, NavType, Nav,
// SplitPic, DateRule, DateAlign.
Variant PictureLists::GetLastPictureList(Args a) {
  GenerationContext ctx(r_.context());
  if (ctx.text(gen::kRefreshType) != gen::kPagePictureFolder) {
    // Clears the stored list, so that one left by an earlier call does not stay in the context on
    // a page of another kind.
    ctx.set(gen::kPagePictureList, Variant(""));
    return Variant("");
  }
  FolderScope scope = FolderAddresses(r_).scope(ctx.value(gen::kRefreshFolderID), a[1]);
  Grid g = gridOf(a, 2, 4, 5, 9, 10);
  if (scope.whole) {
    g.where.emplace_back("1 = 0");  // a column page always has its folder
  } else {
    scopeInto(g, scope);
  }
  g.order = LabelValues::orderBy(a[8]);
  // Repeats the filter of PictureCells::groups and adds the same conditions and parameters as the
  // list query below. If the two differed, the page count would not match the rows.
  std::string count = "SELECT COUNT(*) FROM QW_Photo WHERE Verific = 1 AND DelTF = 0";
  for (const auto& w : g.where) count += " AND " + w;
  long total = r_.db().query(count, g.params)->field(size_t{0}).lng();
  if (total == 0) {
    ctx.set(gen::kPagePictureList, Variant(""));
    return Variant("<p>此栏目下没有图片</p>");
  }
  // Rounds up: 25 groups at 10 a page give (25 + 9) / 10 = 3 pages.
  long size = LabelValues::count(a[0]), pages = (total + size - 1) / size;
  // One query in the list's order; each page takes the next rows of it.
  PictureCells cells(r_, g.width, g.height, g.openTypeStr, g.titleLen, g.titleCss, PictureCells::groups());
  // Limit 0 makes query leave out LIMIT; with a limit the later pages could run out of rows.
  auto rs = cells.query(g.where, g.params, g.order, 0);
  std::string out;
  // Because grid moves the shared cursor on, 25 groups at 10 a page are written as 10, 10 and 5. A
  // page starts with a new table row even if the one before ended short.
  for (long page = 1; page <= pages; ++page) {
    out += "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">\r\n<tr>\r\n<td>\r\n" +
           grid(cells, *rs, g, size) + "</td>\r\n</tr>";
    out += "<tr><td align=\"right\">共 " + std::to_string(total) + " 组  页次:<font color=red> " +
           std::to_string(page) + "</font>/" + std::to_string(pages) + "页  " + std::to_string(size) +
           " 组/页 [NextPage]";
  }
  // The finished pages travel through the context and the label itself yields nothing, whereas the
  // text for an empty folder above is returned directly.
  ctx.set(gen::kPagePictureList, Variant(out));
  return Variant("");
}

// CorrelativePictureNumber, ColNumber, PicWidth, PicHeight, OpenType,
// PicStyle, ContentLen, TitleLen, TitleCss, NavType, Nav, SplitPic,
// DateRule, DateAlign.
Variant PictureLists::GetCorrelativePicture(Args a) {
  GenerationContext ctx(r_.context());
  if (ctx.text(gen::kRefreshType) != gen::kPagePictureContent) return Variant("");
  std::string self = ctx.text(gen::kRefreshPictureID);
  auto rs = r_.db().query("SELECT KeyWords FROM QW_Photo WHERE PicID = ?", {Variant(self)});
  if (rs->eof() || rs->field(size_t{0}).isNull()) return Variant("");
  std::string words = trimmedText(rs->field(size_t{0}));
  if (words.empty()) return Variant("");
  Grid g = gridOf(a, 2, 4, 5, 1, 8);
  LabelValues::Condition any = LabelValues::keywordMatch(words);
  // The PicID placeholder comes last, so self is added after the keyword parameters.
  g.where = {any.sql, "PicID <> ?"};
  g.params = any.params;
  g.params.emplace_back(self);
  g.limit = LabelValues::count(a[0]);
  g.order = "ID DESC";
  std::string out = render(PictureCells::groups(), g);
  return Variant(out.empty() ? "<li>暂无相关图片链接" : out);
}

// FolderID, IncludeSubClass, PicWidth, PicHeight, OpenType, ShowTitle,
// ArticleProperty, PicStyle, ContentLen, TitleLen, PicArticleNumber,
// ArticleSort, ColNumber, TitleCss.
Variant PictureLists::GetPicArticleList(Args a) {
  Grid g;
  scopeInto(g, FolderAddresses(r_).scope(a[0], a[1]));
  return Variant(articleGrid(std::move(g), a, 2));
}

// No article style becomes 5, the only grid style that prints the navigation mark, the split line
// and the date, so those Grid fields can keep their defaults.
std::string PictureLists::articleGrid(Grid g, Args a, size_t at) {
  g.width = a[at];
  g.height = a[at + 1];
  g.openTypeStr = RefreshFunction::openTypeAttr(a[at + 2]);
  g.showTitle = LabelValues::flag(a[at + 3]);
  std::string property = trimmedText(a[at + 4]);
  if (property == "1") g.where.emplace_back("Recommend = 1");
  if (property == "2") g.where.emplace_back("Popular = 1");
  // The article grid's styles: 1 picture (over its title), 2 picture left, 3 picture right.
  long style = LabelValues::numeric(a[at + 5]) ? static_cast<long>(a[at + 5].dbl()) : 0;
  // g.showTitle must be set by now: PicStyle 1 gives 2 with the title and 1 without. Unknown
  // styles become 0 and give empty cells.
  g.style = Variant(static_cast<int32_t>(style == 1 ? (g.showTitle ? 2 : 1) : style == 2 ? 3 : style == 3 ? 4 : 0));
  g.contentLen = a[at + 6];
  g.titleLen = a[at + 7];
  g.limit = LabelValues::count(a[at + 8]);
  g.order = LabelValues::orderBy(a[at + 9]);
  g.columns = LabelValues::columns(a[at + 10]);
  g.titleCss = a[at + 11];
  return render(PictureCells::articles(), g);
}

}  // namespace qw::common
