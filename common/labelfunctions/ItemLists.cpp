/*
 * Writes article and download lists as HTML tables, with one code path for both item kinds: a
 * ListKind supplies table, columns, page keys and fallback texts. Each label turns its positional
 * arguments into a Query, the conditions with their bound values, and a Layout, the display
 * settings. render runs a limited query and returns the grid, while paged reads all matching rows
 * and hands finished pages to the generation context. Both use RowWriter for the cells. Conditions
 * and params have to be appended in the same order, because placeholders are matched by position.
 */
#include "common/labelfunctions/ItemLists.h"

#include <optional>

#include "common/generator/GenerationContext.h"
#include "common/labelfunctions/FolderAddresses.h"
#include "common/labelfunctions/Formatting.h"
#include "common/labelfunctions/LabelValues.h"
#include "common/labelfunctions/RefreshFunction.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

constexpr std::string_view kCrLf = LabelValues::kCrLf;

// The initialiser is positional, so its order has to match ListKind. The column list must contain
// each field that RowWriter reads by name for articles, including the comment flags and title
// styling.
const ListKind kArticles{1,
                         "QW_Article",
                         "NewsID",
                         "NewsID, Tid, Title, ShowComment, Comment, TitleType, TitleFontColor, TitleFontType, Fname, "
                         "AddDate",
                         gen::kPageArticleFolder,
                         gen::kPageArticleContent,
                         gen::kRefreshArticleID,
                         gen::kPageArticleList,
                         "<li>此栏目下没有文章</li>",
                         "<p>此栏目下没有文章</p>",
                         "<li>暂无相关链接",
                         "篇",
                         true};
// The columns from Rank on serve the detail block that paged writes for style 2. The closing false
// makes RowWriter append DownVersion and leave out the article-only parts.
const ListKind kDownloads{3,
                          "QW_DownLoad",
                          "DownID",
                          "DownID, Tid, Title, DownVersion, Fname, AddDate, Rank, DownSize, DownContent, DownPT, "
                          "DownLB, DownSQ",
                          gen::kPageDownLoadFolder,
                          gen::kPageDownLoadContent,
                          gen::kRefreshDownLoadID,
                          gen::kPageDownLoadList,
                          "<li>此栏目下没有下载</li>",
                          "<p>此栏目下没有下载</p>",
                          "<li>暂无相关下载",
                          "个",
                          false};

std::string sqlOf(const ListKind& kind, const ItemLists::Query& q, bool limited) {
  // At least one condition is needed or WHERE would stand empty; published supplies two from the
  // start. The order is joined in as SQL text, not as a bound value, so it has to be a finished
  // sort clause.
  std::string sql = "SELECT " + std::string(kind.columns) + " FROM " + std::string(kind.table) + " WHERE ";
  for (size_t i = 0; i < q.where.size(); ++i) sql += (i ? " AND " : "") + q.where[i];
  sql += " ORDER BY " + std::string(q.order);
  if (limited) sql += " LIMIT " + std::to_string(q.limit);
  return sql;
}

ItemLists::Query published(const FolderScope* scope) {
  ItemLists::Query q;
  q.where = {"Verific = 1", "DelTF = 0"};
  // The folder condition and its values are taken over together. A null scope leaves the caller to
  // add its own condition, and a whole-channel scope needs none.
  if (scope && !scope->whole) {
    q.where.push_back(scope->sql);
    q.params = scope->params;
  }
  return q;
}

void addProperty(ItemLists::Query& q, const Variant& property) {
  std::string p = trimmedText(property);
  // These conditions hold no placeholder, so they can follow the folder condition without touching
  // params. Any other property value adds no filter.
  if (p == "1") q.where.emplace_back("Recommend = 1");
  if (p == "2") q.where.emplace_back("Popular = 1");
}

// Writes the pieces of one row that every title list shares: the mark, the
// folder label, the title link and the date cell. The folder address and
// label are cached for a run of rows of one folder.
class RowWriter {
 public:
  // kind and l are kept by reference and must outlive the writer. The attributes, height and mark
  // are the same for the whole list, so they are built once here and not per row.
  RowWriter(RefreshFunction& r, const ListKind& kind, const ItemLists::Layout& l)
      : r_(r), kind_(kind), l_(l), fmt_(r), folders_(r) {
    titleCss_ = Formatting::css(l.titleCss.text());
    dateCss_ = Formatting::css(l.dateCss.text());
    height_ = Formatting::rowHeight(l.rowHeight);
    mark_ = fmt_.navi(l.navType, l.nav);
    std::string rule = l.dateRule.text();
    dated_ = !rule.empty() && rule != "0";
  }

  bool dated() const { return dated_; }
  const std::string& height() const { return height_; }
  // The separator row has to span the date cell as well when there is one.
  long cells() const { return dated_ ? 2 : 1; }

  // Title link forms: the renderer's (title attribute shortened for
  // articles, the uncut title and version for downloads) or the paged
  // list's (the stored title).
  enum class Form { List, Paged };

  std::string lead(const db::Recordset& rs, Form form) {
    // folder must run first: it sets tid_, path_ and label_, which the link and the comment
    // address below read.
    folder(trimmedText(rs.field("Tid")));
    std::string title = rs.field("Title").text(), attr, text, comment;
    if (kind_.articles) {
      // articleTitle overwrites its argument, so it works on a copy and the stored title remains
      // for the Paged form.
      std::string shortened = title;
      text = Formatting::articleTitle(shortened, l_.titleLen, l_.showPicFlag, rs.field("TitleType"),
                                      rs.field("TitleFontColor"), rs.field("TitleFontType"));
      // The shortened title is already escaped; the stored one is raw and still needs the
      // attribute escaper.
      attr = form == Form::List ? shortened : text::attrEncode(title);
      if (rs.field("ShowComment").text() == "1" && rs.field("Comment").text() == "1")
        comment = " <a href=\"" + text::addressEncode(r_.siteDomain()) + "Common/Comment.asp?ChannelID=1&Classid=" +
                  text::urlEncodeUtf8(tid_) + "&InfoID=" + text::urlEncodeUtf8(rs.field("NewsID").text()) +
                  "\" target=\"_blank\">评论</a>";
    } else {
      // The version is joined on before the text is shortened, so it counts toward titleLen and
      // may be cut from the link text, while the title attribute keeps it.
      if (form == Form::List) title += " " + rs.field("DownVersion").text();
      attr = text::attrEncode(title);
      text = Formatting::shortTitle(Variant(title), l_.titleLen);
    }
    return mark_ + label_ + "<a" + titleCss_ + " href=\"" + text::addressEncode(path_ + rs.field("Fname").text()) + "\"" +
           l_.openTypeStr + " title=\"" + attr + "\">" + text + "</a>" + comment;
  }
  // The mark and title link without the folder label (the download detail block).
  std::string plainLead(const db::Recordset& rs) {
    // The call is needed for path_ even though label_ is not written.
    folder(trimmedText(rs.field("Tid")));
    std::string title = rs.field("Title").text();
    return mark_ + "<a" + titleCss_ + " href=\"" + text::addressEncode(path_ + rs.field("Fname").text()) + "\"" +
           l_.openTypeStr + " title=\"" + text::attrEncode(title) + "\">" +
           Formatting::shortTitle(Variant(title), l_.titleLen) + "</a>";
  }

  std::string date(const Variant& added) const {
    return RefreshFunction::formatDate(added, l_.dateRule).text();
  }
  std::string dateCell(const db::Recordset& rs) const {
    if (!dated_) return "";
    const Variant& added = rs.field("AddDate");
    // The first piece closes the cell tag and leaves the span tag open, so the class attribute and
    // the closing bracket can follow; a date of today adds the red style.
    return "<td width=\"20%\" nowrap align=" + l_.dateAlign.text() +
           (LabelValues::today(added) ? "><span style=\"color:red\"" : "><span") + dateCss_ + ">" +
           text::htmlEncode(date(added)) + "</span></td>";
  }
  const std::string& dateCss() const { return dateCss_; }
  // The inner table of one item: its row (mark, folder label, title link,
  // date cell) opened by `cellStart`, and the separator row.
  std::string inner(const db::Recordset& rs, Form form, std::string_view cellStart) {
    std::string out = "<table width=\"100%\" height=\"100%\" cellpadding=\"0\" cellspacing=\"0\" border=\"0\">\r\n";
    out += std::string(cellStart) + lead(rs, form) + "</td>" + dateCell(rs) + "</tr>\r\n";
    if (!l_.splitPic.text().empty()) out += split(cells()) + "\r\n";
    return out + "</table>\r\n";
  }
  std::string split(long span) { return fmt_.splitPic(l_.splitPic, span); }

 private:
  void folder(const std::string& tid) {
    // cached_ separates the first call from a repeat: tid_ starts empty, and an item with an empty
    // Tid would otherwise match it before path_ and label_ are built. One folder is remembered at
    // a time, so a change of folder looks both up again.
    if (cached_ && tid == tid_) return;
    cached_ = true;
    tid_ = tid;
    path_ = folders_.folderPath(tid, false);
    label_ = l_.showClassName ? "[" + folders_.nameAndLink(tid, l_.openTypeStr, "") + "]" : "";
  }

  RefreshFunction& r_;
  const ListKind& kind_;
  const ItemLists::Layout& l_;
  Formatting fmt_;
  FolderAddresses folders_;
  std::string titleCss_, dateCss_, height_, mark_;
  bool dated_ = false;
  bool cached_ = false;
  std::string tid_, path_, label_;
};

ItemLists::Layout layoutOf(RefreshFunction& r, const Variant& showClassName, const Variant& openType,
                           const Variant& rowHeight, const Variant& titleLen, const Variant& columns, bool showPicFlag,
                           Args a, size_t navAt) {
  ItemLists::Layout l;
  l.showClassName = LabelValues::flag(showClassName);
  l.openTypeStr = RefreshFunction::openTypeAttr(openType);
  l.rowHeight = rowHeight;
  l.titleLen = titleLen;
  l.columns = LabelValues::columns(columns);
  l.showPicFlag = showPicFlag;
  // NavType, Nav, SplitPic, DateRule, DateAlign, TitleCss, DateCss from `navAt` on
  // (a missing trailing one reads empty).
  Variant* slots[] = {&l.navType, &l.nav, &l.splitPic, &l.dateRule, &l.dateAlign, &l.titleCss, &l.dateCss};
  // The slots are filled in array order and the size check stops at the last argument: 12
  // arguments read from position 6 fill six slots and leave dateCss as it was.
  for (size_t i = 0; i < std::size(slots); ++i)
    if (navAt + i < a.size()) *slots[i] = a[navAt + i];
  (void)r;
  return l;
}

}  // namespace

const ListKind& ItemLists::articles() { return kArticles; }
const ListKind& ItemLists::downloads() { return kDownloads; }

std::string ItemLists::render(const ListKind& kind, const Query& q, const Layout& l) {
  auto rs = r_.db().query(sqlOf(kind, q, true), q.params);
  // The empty result is a signal: related replaces it with its own text and boxes with the kind's
  // empty box.
  if (rs->eof()) return "";
  RowWriter w(r_, kind, l);
  std::string width = std::to_string(LabelValues::cellWidth(l.columns));
  std::string out = "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\" align=\"center\">";
  out += kCrLf;
  while (!rs->eof()) {
    out += "<tr>";
    out += kCrLf;
    // The inner loop moves the recordset, so l.columns has to be at least 1 for the outer loop to
    // end. With 3 columns, 7 items give lines of 3, 3 and 1.
    for (long c = 0; c < l.columns && !rs->eof(); ++c, rs->moveNext()) {
      out += "<td WIDTH=\"" + width + "%\" height=\"" + w.height() + "\">";
      out += kCrLf;
      out += w.inner(*rs, RowWriter::Form::List, "<tr><td> ");
      out += "</td>";
      out += kCrLf;
    }
    out += "</tr>";
    out += kCrLf;
  }
  out += l.moreLink + "</table>";
  out += kCrLf;
  return out;
}

// GetArticleList / GetDownLoadList: FolderID, IncludeSubClass, ShowClassName,
// OpenType, Property, Number, RowHeight, TitleLen, Sort, ColNumber,
// ShowPicFlag (articles) or ShowStyle (downloads), NavType, Nav,
// MoreLinkType, MoreLink, SplitPic, DateRule, DateAlign, TitleCss, DateCss.
std::string ItemLists::folderList(const ListKind& kind, Args a) {
  FolderAddresses folders(r_);
  FolderScope scope = folders.scope(a[0], a[1]);
  Query q = published(&scope);
  addProperty(q, a[4]);
  q.limit = LabelValues::count(a[5]);
  q.order = LabelValues::orderBy(a[8]);
  bool showPicFlag = kind.articles && LabelValues::flag(a[10]);
  // layoutOf reads seven settings in a row from 11, so MoreLinkType and MoreLink first land in
  // splitPic and dateRule; the assignments that follow put the right arguments in those fields and
  // the three after them.
  Layout l = layoutOf(r_, a[2], a[3], a[6], a[7], a[9], showPicFlag, a, 11);
  // NavType and Nav sit before MoreLinkType and MoreLink; the rest after them.
  l.splitPic = a[15];
  l.dateRule = a[16];
  l.dateAlign = a[17];
  l.titleCss = a[18];
  l.dateCss = a[19];
  // Only a folder named by its own ID gets the row: the current page's folder and the whole
  // channel are left out.
  if (!scope.current && !scope.whole && !a[14].text().empty())
    l.moreLink = Formatting(r_).moreLink(Variant(std::to_string(l.columns)), a[6], a[13], a[14],
                                         Variant(folders.folderPath(scope.folderId, true)), l.openTypeStr);
  return render(kind, q, l);
}

std::string ItemLists::related(const ListKind& kind, const Variant& number, const Layout& l) {
  GenerationContext g(r_.context());
  if (g.text(gen::kRefreshType) != kind.contentPage) return "";
  std::string self = g.text(kind.itemKey);
  auto rs = r_.db().query("SELECT KeyWords FROM " + std::string(kind.table) + " WHERE " + std::string(kind.key) + " = ?",
                          {Variant(self)});
  // An unknown item, NULL keywords or blank keywords all give nothing, while keywords without a
  // match give noRelated at the end.
  if (rs->eof() || rs->field(size_t{0}).isNull()) return "";
  std::string words = trimmedText(rs->field(size_t{0}));
  if (words.empty()) return "";
  Query q = published(nullptr);
  LabelValues::Condition any = LabelValues::keywordMatch(words);
  q.where.push_back(any.sql);
  // Assigning is enough because published(nullptr) brings no values. The item's own key is bound
  // last, matching the place of its condition, and keeps the item out of its own list.
  q.params = any.params;
  q.where.push_back(std::string(kind.key) + " <> ?");
  q.params.emplace_back(self);
  q.limit = LabelValues::count(number);
  std::string out = render(kind, q, l);
  return out.empty() ? std::string(kind.noRelated) : out;
}

// GetCirArticleList / GetCirDownLoadList: ColNumber, FolderCss, MenuBgType,
// MenuBg, ShowClassName, OpenType, Number, RowHeight, TitleLen, Sort,
// NavType, Nav, MoreLinkType, MoreLink, SplitPic, DateRule, DateAlign,
// TitleCss, then ShowPicFlag (articles) or DateCss (downloads).
std::string ItemLists::boxes(const ListKind& kind, Args a) {
  GenerationContext g(r_.context());
  if (g.text(gen::kRefreshType) != kind.folderPage) return "";
  FolderAddresses folders(r_);
  // Only the direct sub-folders get boxes, and a folder without any leaves the label blank.
  std::vector<std::string> subs = folders.children(trimmedText(g.value(gen::kRefreshFolderID)));
  if (subs.empty()) return "";
  long columns = LabelValues::columns(a[0]);
  std::string bg = Formatting(r_).menuBg(a[2], a[3], Variant(std::to_string(columns)));
  std::string target = RefreshFunction::openTypeAttr(a[5]);
  return Formatting::boxGrid(subs.size(), columns, bg, [&](size_t i) {
    // v mirrors the 20 arguments of folderList by position: Property is fixed at "0" and ColNumber
    // at "1", and argument 18 is ShowPicFlag for articles but DateCss for downloads.
    const std::string& s = subs[i];
    // The box's list: the sub-folder with its own sub-folders, one title a row.
    std::vector<Variant> v = {Variant(s), Variant("true"), a[4], a[5], Variant("0"), a[6], a[7], a[8], a[9],
                              Variant("1"), kind.articles ? a[18] : Variant("1"), a[10], a[11], a[12], a[13],
                              a[14], a[15], a[16], a[17], kind.articles ? Variant("") : a[18]};
    // Args is built from pointers to the values, so v must be complete before they are collected;
    // later growth could move its elements.
    std::vector<Variant*> refs;
    for (auto& x : v) refs.push_back(&x);
    std::string list = folderList(kind, Args(refs));
    if (trimmedText(Variant(list)).empty()) list = kind.emptyBox;
    return std::make_pair(folders.nameAndLink(s, target, a[1].text()), list);
  });
}

// GetLastArticleList / GetLastDownLoadList: PerPageNumber, RowHeight,
// ShowClassName, OpenType, TitleLen, Sort, IncludeSubClass, ShowPicFlag
// (articles) or ShowStyle (downloads), NavType, Nav, SplitPic, DateRule,
// DateAlign, TitleCss, DateCss.
std::string ItemLists::paged(const ListKind& kind, Args a) {
  GenerationContext g(r_.context());
  std::string type = g.text(gen::kRefreshType);
  bool special = kind.articles && type == gen::kPageSpecial;
  if (type != kind.folderPage && !special) {
    // The slot is cleared so that a list set earlier does not remain in it.
    g.set(kind.handBack, Variant(""));
    return "";
  }
  Query q = published(nullptr);
  q.order = LabelValues::orderBy(a[5]);
  bool found = true;
  if (special) {
    // "", "0" and NULL mean no topic; "0" is never a topic's key.
    std::string topic = trimmedText(g.value(gen::kCurrSpecialID));
    // Without a topic the count query is skipped and total stays 0, which leads to the empty text.
    found = !topic.empty() && topic != "0";
    q.where.emplace_back("SpecialID = ?");
    q.params.emplace_back(topic);
  } else {
    FolderScope scope = FolderAddresses(r_).scope(g.value(gen::kRefreshFolderID), a[6]);
    if (!scope.whole) {
      q.where.push_back(scope.sql);
      q.params = scope.params;
    } else {
      found = false;  // a column page always has its folder
    }
  }
  long total = 0;
  if (found) {
    // Counting uses the same conditions and values as the select below, so the page total fits the
    // rows.
    std::string count = "SELECT COUNT(*) FROM " + std::string(kind.table) + " WHERE ";
    for (size_t i = 0; i < q.where.size(); ++i) count += (i ? " AND " : "") + q.where[i];
    total = r_.db().query(count, q.params)->field(size_t{0}).lng();
  }
  // emptyPaged is returned at the label's own place, whereas a filled list returns an empty text
  // and travels through handBack.
  if (total == 0) {
    g.set(kind.handBack, Variant(""));
    return std::string(kind.emptyPaged);
  }
  long style = 1;
  // Articles keep style 1. For downloads 1 writes title rows and 2 the detail block; other values,
  // including -1 for text that is no number, write an empty cell.
  if (!kind.articles) style = LabelValues::numeric(a[7]) ? a[7].lng() : -1;
  bool showPicFlag = kind.articles && LabelValues::flag(a[7]);
  Layout l = layoutOf(r_, a[2], a[3], a[1], a[4], Variant(1), showPicFlag, a, 8);
  RowWriter w(r_, kind, l);
  Formatting fmt(r_);
  long size = LabelValues::count(a[0]);
  // Rounds up, so 41 items at 20 a page give (41 + 19) / 20 = 3 pages. size is the divisor and has
  // to be at least 1.
  long pages = (total + size - 1) / size;
  // One unlimited recordset runs through all pages; the inner loop continues where the previous
  // page stopped.
  auto rs = r_.db().query(sqlOf(kind, q, false), q.params);
  std::string out;
  for (long page = 1; page <= pages; ++page) {
    out += "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">";
    out += kCrLf;
    for (long n = 0; n < size && !rs->eof(); ++n, rs->moveNext()) {
      out += "<tr>";
      out += kCrLf;
      out += "<td height=\"" + w.height() + "\">";
      out += kCrLf;
      if (style == 1) {
        out += w.inner(*rs, RowWriter::Form::Paged, "<tr><td>");
      } else if (style == 2) {
        out += "<table width=\"100%\" border=\"0\">\r\n<tr><td>\r\n<table border=\"0\" cellpadding=\"0\" "
               "cellspacing=\"0\" width=\"100%\" align=\"center\" class=\"Table_Down_List\">\r\n<tr>\r\n"
               "<td height=\"25\" class=\"Table_Down_List_Title\">" +
               w.plainLead(*rs) +
               "</td>\r\n<td width=\"100\" align=\"center\" class=\"Table_Down_List_Title\"><span" + w.dateCss() +
               ">" + text::htmlEncode(w.date(rs->field("AddDate"))) +
               "</span></td>\r\n<td width=\"90\" align=\"center\" class=\"Table_Down_List_Title\">" +
               text::htmlEncode(rs->field("Rank").text()) +
               "</td>\r\n<td width=\"90\" align=\"center\" class=\"Table_Down_List_Title\">" +
               text::htmlEncode(rs->field("DownSize").text()) +
               "</td>\r\n</tr>\r\n<tr>\r\n<td height=\"25\" colspan=\"4\">" +
               Formatting::summary(rs->field("DownContent").text(), Variant(220), false) +
               "……</td>\r\n</tr>\r\n<tr>\r\n<td height=\"25\" colspan=\"4\" class=\"Table_Down_List_bottom\">"
               "<strong>运行平台：</strong>" +
               text::htmlEncode(rs->field("DownPT").text()) +
               " <strong>类别：</strong>" + text::htmlEncode(rs->field("DownLB").text()) +
               " <strong>授权方式：</strong>" + text::htmlEncode(rs->field("DownSQ").text()) +
               " </td>\r\n</tr>\r\n</table>\r\n</td></tr>\r\n" + w.split(1) + "\r\n</table>\r\n";
      }
      out += "</td>";
      out += kCrLf;
      out += "</tr>";
    }
    // Each page ends with its own totals and the page mark, the last page included.
    out += "<tr><td align=\"right\">共 " + std::to_string(total) + " " + std::string(kind.unit) +
           "  页次:<font color=red> " + std::to_string(page) + "</font>/" + std::to_string(pages) + "页  " +
           std::to_string(size) + " " + std::string(kind.unit) + "/页 [NextPage]";
  }
  g.set(kind.handBack, Variant(out));
  return "";
}

Variant ItemLists::GetArticleList(Args a) { return Variant(folderList(kArticles, a)); }
Variant ItemLists::GetDownLoadList(Args a) { return Variant(folderList(kDownloads, a)); }

// FolderID, IncludeSubClass, ColNumber, OpenType, StripArticleNumber,
// RowHeight, TitleLen, NavType, Nav, SplitPic, TitleCss.
Variant ItemLists::GetStripArticle(Args a) {
  FolderScope scope = FolderAddresses(r_).scope(a[0], a[1]);
  Query q = published(&scope);
  q.where.emplace_back("Strip = 1");
  q.limit = LabelValues::count(a[4]);
  Layout l;
  l.openTypeStr = RefreshFunction::openTypeAttr(a[3]);
  l.columns = LabelValues::columns(a[2]);
  l.rowHeight = a[5];
  l.titleLen = a[6];
  l.navType = a[7];
  l.nav = a[8];
  l.splitPic = a[9];
  // "0" makes RowWriter leave out the date cell, so the separator spans one cell.
  l.dateRule = Variant("0");
  l.titleCss = a[10];
  return Variant(render(kArticles, q, l));
}

// ChannelID, Number, RowHeight, TitleLen, ColNumber, OpenType, NavType, Nav,
// SplitPic, DateRule, DateAlign, TitleCss.
Variant ItemLists::GetCorrelativeArticle(Args a) {
  Layout l = layoutOf(r_, Variant(false), a[5], a[2], a[3], a[4], false, a, 6);
  // The label has no DateCss, yet layoutOf would take a thirteenth argument for it; clearing the
  // field rules that out.
  l.dateCss = Variant("");
  return Variant(related(kArticles, a[1], l));
}
Variant ItemLists::GetCorrelativeDownLoad(Args a) {
  Layout l = layoutOf(r_, Variant(false), a[5], a[2], a[3], a[4], false, a, 6);
  l.dateCss = Variant("");
  return Variant(related(kDownloads, a[1], l));
}

Variant ItemLists::GetCirArticleList(Args a) { return Variant(boxes(kArticles, a)); }
Variant ItemLists::GetCirDownLoadList(Args a) { return Variant(boxes(kDownloads, a)); }
Variant ItemLists::GetLastArticleList(Args a) { return Variant(paged(kArticles, a)); }
Variant ItemLists::GetLastDownLoadList(Args a) { return Variant(paged(kDownloads, a)); }

}  // namespace qw::common
