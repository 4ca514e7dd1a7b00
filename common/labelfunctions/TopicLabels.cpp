/*
 * Turns the SpecialID of a label into an SQL condition, and lists topics or the articles of a
 * topic with it. topicCondition comes first in the article labels that pass a query on: its SQL
 * joins their where list, its value their parameters, and a list, picture, marquee or slideshow
 * renderer writes the markup. Labels that list topics query QW_Special and build their tables
 * here; the box label calls the single-folder label once per top folder. The kind of page being
 * generated, read from the generation context, decides what "-1" means and whether some labels
 * write anything.
 */
#include "common/labelfunctions/TopicLabels.h"

#include "common/generator/GenerationContext.h"
#include "common/labelfunctions/FolderAddresses.h"
#include "common/labelfunctions/Formatting.h"
#include "common/labelfunctions/ItemLists.h"
#include "common/labelfunctions/LabelValues.h"
#include "common/labelfunctions/Marquees.h"
#include "common/labelfunctions/PictureLists.h"
#include "common/labelfunctions/RefreshFunction.h"
#include "common/labelfunctions/Slideshows.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

// Has to agree with noTopic: an empty value and "0" mean no topic in both, so a change to one
// needs the same change in the other.
constexpr const char* kInSomeTopic = "(SpecialID IS NOT NULL AND SpecialID <> '' AND SpecialID <> '0')";

bool noTopic(const std::string& id) { return id.empty() || id == "0"; }

// The pointers lead into the vector itself, so they hold only while it lives and is not resized.
// Callers therefore keep the vector in a named local for the whole call that uses the Args.
std::vector<Variant*> refs(std::vector<Variant>& v) {
  std::vector<Variant*> p;
  for (auto& x : v) p.push_back(&x);
  return p;
}

}  // namespace

// Picks one of three conditions. On a topic page whose current topic is 12, "-1" gives "SpecialID
// = ?" with the parameter "12"; on other pages "-1", empty and "0" widen to the articles of some
// topic. An id such as "7" is used as it stands on each kind of page. The SQL has a placeholder
// only in the last case, so sql and params must be passed on together.
TopicLabels::Condition TopicLabels::topicCondition(const Variant& specialId) {
  GenerationContext g(r_.context());
  bool topicPage = g.text(gen::kRefreshType) == gen::kPageSpecial;
  std::string id = specialId.text();
  // The id from the context still goes through the noTopic test below, so a topic page with no
  // current topic ends in "1 = 0" and lists nothing, rather than widening to articles of other
  // topics.
  if (id == "-1" && topicPage) id = trimmedText(g.value(gen::kCurrSpecialID));
  else if (id == "-1" || (noTopic(id) && !topicPage)) return {kInSomeTopic, {}};
  if (noTopic(id)) return {"1 = 0", {}};  // no topic is never looked up as a key
  return {"SpecialID = ?", {Variant(id)}};
}

// Wider than the page test in topicCondition: on the index and channel topic pages this is true as
// well, yet "-1" there still means articles of some topic, because the current topic is read for
// kPageSpecial alone.
bool TopicLabels::onTopicPages() const {
  std::string type = GenerationContext(r_.context()).text(gen::kRefreshType);
  return type == gen::kPageSpecial || type == gen::kPageSpecialIndex || type == gen::kPageChannelSpecial;
}

Variant TopicLabels::GetSpecialPara(Args a) { return Variant(topicCondition(a[0]).sql); }

namespace {

// One topic's row pieces: the link (title attribute as stored or trimmed)
// and the date cell.
struct TopicRow {
  std::string link, date;
};

}  // namespace

// FolderID, OpenType, SpecialListNumber, RowHeight, TitleLen, ColNumber,
// NavType, Nav, MoreLinkType, MoreLink, SplitPic, DateRule, DateAlign,
// TitleCss, DateCss.
Variant TopicLabels::GetArticleTotalSpecialList(Args a) {
  auto rs = r_.db().query("SELECT ID, SpecialName, SpecialAddDate FROM QW_Special WHERE ChannelID = 1 AND FolderID = ? "
                          "ORDER BY ID LIMIT " +
                              std::to_string(LabelValues::count(a[2])),
                          {Variant(a[0].text())});
  // Returns before the table is opened, so a folder without topics gives no markup and no more
  // link. GetCirChannelSpecialList recognises such a folder by this empty text.
  if (rs->eof()) return Variant("");
  Formatting fmt(r_);
  FolderAddresses folders(r_);
  std::string css = Formatting::css(a[13].text()), dateCss = Formatting::css(a[14].text());
  std::string target = RefreshFunction::openTypeAttr(a[1]), height = Formatting::rowHeight(a[3]);
  std::string mark = fmt.navi(a[6], a[7]), rule = a[11].text();
  // An empty rule or "0" means no date. The flag also sets the number passed to splitPic, which
  // has to match the cells of the title row: 2 with a date cell, 1 without.
  bool dated = !rule.empty() && rule != "0";
  long columns = LabelValues::columns(a[5]);
  std::string width = std::to_string(LabelValues::cellWidth(columns));
  std::string out = "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\" align=\"center\">\r\n";
  // Only the inner loop moves the recordset, so columns must be at least 1 or the outer loop would
  // not end. Five topics in 2 columns give rows of 2, 2 and 1 cells; the last row is not filled
  // up.
  while (!rs->eof()) {
    out += "<tr>\r\n";
    for (long c = 0; c < columns && !rs->eof(); ++c, rs->moveNext()) {
      std::string id = rs->field(size_t{0}).text(), name = rs->field(1).text();
      std::vector<Variant> v = {Variant(id), Variant(true)};
      std::string href = FolderAddresses(r_).GetSpecialPath(Args(refs(v))).text();
      out += "<td WIDTH=\"" + width + "%\" height=\"" + height +
             "\">\r\n<table width=\"100%\" height=\"100%\" cellpadding=\"0\" cellspacing=\"0\" border=\"0\">\r\n"
             "<tr><td> " +
             mark + "<a" + css + " href=\"" + text::addressEncode(href) + "\"" + target + " title=\"" +
             text::attrEncode(name) + "\">" + Formatting::shortTitle(Variant(trimmedText(Variant(name))), a[4]) +
             "</a></td>";
      if (dated)
        out += "<td width=\"20%\" nowrap align=" + a[12].text() + "><span " + dateCss + ">" +
               text::htmlEncode(RefreshFunction::formatDate(rs->field(2), a[11]).text()) + "</span></td></tr>\r\n";
      else
        out += "</tr>\r\n";
      if (!a[10].text().empty()) out += fmt.splitPic(a[10], dated ? 2 : 1) + "\r\n";
      out += "</table>\r\n</td>\r\n";
    }
    out += "</tr>\r\n";
  }
  // The link leads to the topic page address of the folder, not of one topic, and is written once
  // below the rows.
  if (!a[9].text().empty()) {
    std::vector<Variant> v = {a[0], Variant(true)};
    out += fmt.moreLink(Variant(std::to_string(columns)), Variant(height), a[8], a[9],
                        folders.GetFolderSpecialPath(Args(refs(v))), target);
  }
  return Variant(out + "</table>\r\n");
}

// ColNumber, FolderCss, MenuBgType, MenuBg, SpecialListNumber, RowHeight,
// TitleLen, OpenType, NavType, Nav, MoreLinkType, MoreLink, SplitPic,
// DateRule, DateAlign, TitleCss, DateCss.
Variant TopicLabels::GetCirChannelSpecialList(Args a) {
  // The boxes belong to the topic index page; on other kinds of page the label vanishes before a
  // query is made.
  if (GenerationContext(r_.context()).text(gen::kRefreshType) != gen::kPageSpecialIndex) return Variant("");
  auto rs = r_.db().query(
      "SELECT FolderName, ID FROM QW_Class WHERE DelTF = 0 AND TN = '0' AND ChannelID = 1 ORDER BY FolderOrder");
  if (rs->eof()) return Variant("");
  // The folders are read to the end first: boxGrid needs their number up front, and each box then
  // runs a query of its own.
  std::vector<std::pair<std::string, Variant>> tops;
  for (; !rs->eof(); rs->moveNext()) tops.emplace_back(trimmedText(rs->field(size_t{0})), rs->field(1));
  long columns = LabelValues::columns(a[0]);
  std::string bg = Formatting(r_).menuBg(a[2], a[3], Variant(std::to_string(columns)));
  std::string css = Formatting::css(a[1].text());
  return Variant(Formatting::boxGrid(tops.size(), columns, bg, [&](size_t i) {
    // Reorders this label's arguments into those of GetArticleTotalSpecialList, which go by
    // position. The "1" is its ColNumber: here a[0] counts the boxes side by side, while the
    // topics inside a box stand in a single column.
    std::vector<Variant> v = {tops[i].second, a[7], a[4], a[5], a[6], Variant("1"), a[8], a[9],
                              a[10],          a[11], a[12], a[13], a[14], a[15], a[16]};
    std::string topics = GetArticleTotalSpecialList(Args(refs(v))).text();
    // Keeps a box for a folder without topics, with a line saying so, instead of an empty body.
    if (trimmedText(Variant(topics)).empty()) topics = "<li>此频道下没有专题</li>";
    return std::make_pair("<span" + css + ">" + text::htmlEncode(tops[i].first) + "专题</span>", topics);
  }));
}

// PerPageNumber, OpenType, TitleLen, RowHeight, NavType, Nav, SplitPic,
// DateRule, DateAlign, TitleCss, DateCss.
Variant TopicLabels::GetLastChannelSpecialList(Args a) {
  // The label itself always returns empty text. Its result is the kPageArticleList entry of the
  // context, which is removed when there is nothing to show so that no list set earlier stays
  // behind.
  GenerationContext g(r_.context());
  if (g.text(gen::kRefreshType) != gen::kPageChannelSpecial) {
    g.remove(gen::kPageArticleList);
    return Variant("");
  }
  std::vector<Variant> folder = {g.value(gen::kRefreshFolderID)};
  long total = r_.db().query("SELECT COUNT(*) FROM QW_Special WHERE ChannelID = 1 AND FolderID = ?", folder)->field(
      size_t{0}).lng();
  if (total == 0) {
    g.remove(gen::kPageArticleList);
    return Variant("");
  }
  // Has the same condition as the count above, so total fits the rows read here. There is no
  // LIMIT, since one call writes all the pages.
  auto rs = r_.db().query(
      "SELECT ID, SpecialName, SpecialAddDate FROM QW_Special WHERE ChannelID = 1 AND FolderID = ? ORDER BY ID", folder);
  Formatting fmt(r_);
  std::string css = Formatting::css(a[9].text()), dateCss = Formatting::css(a[10].text());
  std::string target = RefreshFunction::openTypeAttr(a[1]), height = Formatting::rowHeight(a[3]);
  std::string mark = fmt.navi(a[4], a[5]), rule = a[7].text();
  bool dated = !rule.empty() && rule != "0";
  // Rounds up: 45 topics at 20 a page give (45 + 19) / 20 = 3 pages. The size must be at least 1,
  // as it is the divisor.
  long size = LabelValues::count(a[0]), pages = (total + size - 1) / size;
  std::string out;
  for (long page = 1; page <= pages; ++page) {
    out += "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">\r\n";
    // One recordset runs on through the pages, each taking up where the one before stopped; 45
    // topics fill pages of 20, 20 and 5.
    for (long n = 0; n < size && !rs->eof(); ++n, rs->moveNext()) {
      std::string name = trimmedText(rs->field(1));
      std::vector<Variant> v = {rs->field(size_t{0}), Variant(true)};
      std::string href = FolderAddresses(r_).GetSpecialPath(Args(refs(v))).text();
      out += "<tr>\r\n<td height=\"" + height +
             "\">\r\n<table width=\"100%\" height=\"100%\" cellpadding=\"0\" cellspacing=\"0\" border=\"0\">\r\n"
             "<tr><td>" +
             mark + "<a" + css + " href=\"" + text::addressEncode(href) + "\"" + target + " title=\"" +
             text::attrEncode(name) + "\">" + Formatting::shortTitle(Variant(name), a[2]) + "</a></td>";
      if (dated)
        out += "<td width=\"20%\" nowrap align=" + a[8].text() + "><span" + dateCss + ">" +
               text::htmlEncode(RefreshFunction::formatDate(rs->field(2), a[7]).text()) + "</span></td>";
      out += "</tr>\r\n";
      if (!a[6].text().empty()) out += fmt.splitPic(a[6], dated ? 2 : 1) + "\r\n";
      out += "</table>\r\n</td>\r\n</tr>";
    }
    // Each page, the last included, ends with the [NextPage] mark, so the text holds as many marks
    // as pages.
    out += "<tr><td>共有记录:" + std::to_string(total) + "条   页次:<font color=red> " + std::to_string(page) +
           "</font>/" + std::to_string(pages) + "页  " + std::to_string(size) + " 条记录/页 [NextPage]";
  }
  g.set(gen::kPageArticleList, Variant(out));
  return Variant("");
}

// SpecialID, ShowClassName, OpenType, ArticleListNumber, RowHeight, TitleLen,
// ArticleSort, ColNumber, ShowPicFlag, NavType, Nav, MoreLinkType, MoreLink,
// SplitPic, DateRule, DateAlign, TitleCss, DateCss.
Variant TopicLabels::GetSpecialArticleList(Args a) {
  Condition c = topicCondition(a[0]);
  ItemLists::Query q;
  // The first two conditions are constants; only the topic condition can hold a placeholder, so
  // its parameters alone make up q.params. A further condition with a "?" needs its value at the
  // matching place in params.
  q.where = {"Verific = 1", "DelTF = 0", c.sql};
  q.params = c.params;
  q.limit = LabelValues::count(a[3]);
  q.order = LabelValues::orderBy(a[6]);
  ItemLists::Layout l;
  l.showClassName = LabelValues::flag(a[1]);
  l.openTypeStr = RefreshFunction::openTypeAttr(a[2]);
  l.rowHeight = a[4];
  l.titleLen = a[5];
  l.columns = LabelValues::columns(a[7]);
  l.showPicFlag = LabelValues::flag(a[8]);
  l.navType = a[9];
  l.nav = a[10];
  l.splitPic = a[13];
  l.dateRule = a[14];
  l.dateAlign = a[15];
  l.titleCss = a[16];
  l.dateCss = a[17];
  std::string id = a[0].text();
  // The more link needs one topic named in the label itself. "-1", empty and "0" give none, even
  // on a topic page where "-1" stands for a known topic in the query.
  if (id != "-1" && !noTopic(id) && !a[12].text().empty()) {
    std::vector<Variant> v = {Variant(id), Variant(true)};
    l.moreLink = Formatting(r_).moreLink(Variant(std::to_string(l.columns)), a[4], a[11], a[12],
                                         FolderAddresses(r_).GetSpecialPath(Args(refs(v))), l.openTypeStr);
  }
  return Variant(ItemLists(r_).render(ItemLists::articles(), q, l));
}

// PerPageNumber, RowHeight, ShowClassName, OpenType, TitleLen, ArticleSort,
// NavType, Nav, SplitPic, DateRule, DateAlign, TitleCss, DateCss.
Variant TopicLabels::GetLastSpecialArticle(Args a) {
  if (GenerationContext(r_.context()).text(gen::kRefreshType) != gen::kPageSpecial) return Variant("");
  // GetLastArticleList takes its arguments by position and has two more than this label. The
  // "true" values fill places 6 and 7, so a[6] moves to place 8 and a[12] to place 14.
  std::vector<Variant> v = {a[0], a[1], a[2], a[3], a[4], a[5], Variant("true"), Variant("true"),
                            a[6], a[7], a[8], a[9], a[10], a[11], a[12]};
  return ItemLists(r_).GetLastArticleList(Args(refs(v)));
}

// SpecialID, PicWidth, PicHeight, OpenType, ShowTitle, ArticleProperty,
// PicStyle, ContentLen, TitleLen, PicArticleNumber, ArticleSort, ColNumber,
// TitleCss.
Variant TopicLabels::GetSpecialPicArticleList(Args a) {
  Condition c = topicCondition(a[0]);
  PictureLists::Grid g;
  // The grid receives the label's whole argument list, so only the topic condition is set here.
  // There is no page test, unlike in the marquee, slideshow and strip labels below.
  g.where = {c.sql};
  g.params = c.params;
  return Variant(PictureLists(r_).articleGrid(std::move(g), a, 1));
}

// SpecialID, MarqueeWidth, MarqueeHeight, MarqueeSpeed, MarqueeDirection,
// OpenType, ArticleSort, TitleLen, MarqueeStyle, MarqueeArticleNumber,
// DateRule, MarqueeBgcolor, TitleCss, DateCss.
Variant TopicLabels::GetSpecialMarqueeArticle(Args a) {
  // Outside the three topic page kinds the marquee is left out, even when the label names a topic.
  if (!onTopicPages()) return Variant("");
  Condition c = topicCondition(a[0]);
  Marquees::Titles t;
  t.where = {"Verific = 1", "DelTF = 0", "Rolls = 1", c.sql};
  t.params = c.params;
  t.order = "AddDate DESC";
  t.limit = LabelValues::count(a[9]);
  t.width = a[1];
  t.height = a[2];
  t.speed = a[3];
  t.direction = a[4];
  t.openTypeStr = RefreshFunction::openTypeAttr(a[5]);
  t.titleLen = a[7];
  t.style = a[8];
  t.dateRule = a[10];
  t.bgcolor = a[11];
  t.titleCss = a[12];
  t.dateCss = a[13];
  return Variant(Marquees(r_).articles(t));
}

// SpecialID, PicWidth, PicHeight, ArticleListNumber, OpenType, ShowTitle,
// ShowPicFlag, TitleLen, TitleCss, ChangeTime.
Variant TopicLabels::GetSpecialSlideArticle(Args a) {
  if (!onTopicPages()) return Variant("");
  Condition c = topicCondition(a[0]);
  // Filled by position, in the order in which Show declares its fields. The first seven are all
  // Variant, so reordering them there would still compile and silently mix up the values here.
  Slideshows::Show s{a[1], a[2], a[5], a[6], a[7], a[8], a[9], RefreshFunction::openTypeAttr(a[4]), {c.sql}, c.params,
                     LabelValues::count(a[3])};
  return Variant(Slideshows(r_).render(Slideshows::articles(), s));
}

// SpecialID, ColNumber, OpenType, StripArticleNumber, RowHeight, TitleLen,
// NavType, Nav, SplitPic, TitleCss.
Variant TopicLabels::GetSpecialStripArticle(Args a) {
  if (!onTopicPages()) return Variant("");
  Condition c = topicCondition(a[0]);
  ItemLists::Query q;
  q.where = {"Verific = 1", "DelTF = 0", "Strip = 1", c.sql};
  q.params = c.params;
  q.limit = LabelValues::count(a[3]);
  ItemLists::Layout l;
  l.openTypeStr = RefreshFunction::openTypeAttr(a[2]);
  l.columns = LabelValues::columns(a[1]);
  l.rowHeight = a[4];
  l.titleLen = a[5];
  l.navType = a[6];
  l.nav = a[7];
  l.splitPic = a[8];
  // This label has no date argument; "0" is the rule that stands for no date in the topic lists
  // above.
  l.dateRule = Variant("0");
  l.titleCss = a[9];
  return Variant(ItemLists(r_).render(ItemLists::articles(), q, l));
}

}  // namespace qw::common
