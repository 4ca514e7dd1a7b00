/*
 * Builds scrolling boxes of article titles and of pictures, as markup together with the script
 * that moves them. For articles, the label's values are gathered into a Titles record, which one
 * function turns into a query and then into either a Marquee element or a scripted scroller. For
 * pictures, PictureCells runs the query and renders the rows, which are laid out in a table that
 * pictureBox wraps for the chosen direction. Both paths take rows marked Rolls = 1, limit them by
 * the folder scope and the label's count, and return empty text when nothing matches.
 */
#include "common/labelfunctions/Marquees.h"

#include "common/labelfunctions/FolderAddresses.h"
#include "common/labelfunctions/Formatting.h"
#include "common/labelfunctions/LabelValues.h"
#include "common/labelfunctions/PictureCells.h"
#include "common/labelfunctions/RefreshFunction.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/CaseFold.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

// Joins script and markup lines with CR LF, leaving the final break off when lastBreak is false.
// The views may point at temporaries in the caller's list, which live until the call has returned.
std::string lines(std::initializer_list<std::string_view> ls, bool lastBreak = true) {
  std::string out;
  size_t i = 0;
  for (auto l : ls) {
    out += l;
    if (++i < ls.size() || lastBreak) out += "\r\n";
  }
  return out;
}

}  // namespace

// Needs at least one condition in t.where, since WHERE is written regardless. The values in
// t.params must stand in the order of the placeholders in those conditions.
std::string Marquees::articles(const Titles& t) {
  std::string sql = "SELECT Tid, Title, TitleType, TitleFontColor, TitleFontType, Fname, AddDate FROM QW_Article WHERE ";
  for (size_t i = 0; i < t.where.size(); ++i) sql += (i ? " AND " : "") + t.where[i];
  // Order and limit are put into the SQL as text and not bound, so callers must take them from
  // LabelValues: a fixed order text and a checked whole number.
  sql += " ORDER BY " + std::string(t.order) + " LIMIT " + std::to_string(t.limit);
  auto rs = r_.db().query(sql, t.params);
  if (rs->eof()) return "";
  FolderAddresses folders(r_);
  std::string css = Formatting::css(t.titleCss.text()), dateCss = Formatting::css(t.dateCss.text());
  std::string rule = t.dateRule.text();
  // An empty date rule and "0" both mean that no date is shown.
  bool dated = !rule.empty() && rule != "0";
  // The numeric test must come first, so that a style text such as "abc" selects the plain Marquee
  // and is never converted.
  bool scroller = LabelValues::numeric(t.style) && t.style.dbl() == 1;
  std::string tid, path, items;
  bool cached = false;
  for (; !rs->eof(); rs->moveNext()) {
    std::string id = trimmedText(rs->field("Tid"));
    // Neighbouring rows of one folder share a single path lookup. The separate flag is needed
    // because a first row with an empty Tid would equal the initial tid and skip the lookup. Rows
    // are not sorted by folder, so a folder that returns later is looked up again.
    if (!cached || id != tid) {
      cached = true;
      tid = id;
      path = folders.folderPath(id, false);
    }
    std::string title = rs->field("Title").text();
    std::string shown = Formatting::articleTitle(title, t.titleLen, false, rs->field("TitleType"),
                                                 rs->field("TitleFontColor"), rs->field("TitleFontType"));
    std::string link = "<a" + css + " href=\"" + text::addressEncode(path + rs->field("Fname").text()) + "\"" +
                       t.openTypeStr + " title=\"" + title + "\">" + shown + "</a>";
    std::string date = dated ? "&nbsp;&nbsp;<span" + dateCss + ">" +
                                   text::htmlEncode(RefreshFunction::formatDate(rs->field("AddDate"), t.dateRule).text()) +
                                   "</span>"
                             : "";
    // The scroller stacks its items as table rows; the Marquee runs them on in one line, parted by
    // spaces.
    if (scroller)
      items += "<tr><td height=\"20\">&#8226;&nbsp;" + link + date + "</td></tr>\r\n";
    else
      items += link + date + "&nbsp;&nbsp;&nbsp;&nbsp;";
  }
  std::string w = text::attrEncode(t.width.text()), h = t.height.text(), v = t.speed.text();
  // Style 1 skips this branch and gets a scripted scroller. Its script copies the content into
  // Rolls2 to measure it and shows it twice in Rolls1. Each tick moves it up one pixel; with a
  // height of 100 it moves 99 times, then holds for 50 ticks. When it can scroll no further, it
  // jumps back by one copy's height, where the same content stands, so the loop shows no break.
  if (!scroller) {
    std::string bg = t.bgcolor.text();
    // Each piece begins with the quote that closes the attribute before it. An empty colour
    // therefore drops out whole, and the mouse handlers close the Height value instead.
    return "<Marquee scrollamount=\"" + text::attrEncode(v) + "\" direction=\"" + text::attrEncode(t.direction.text()) +
           "\" width=\"" + w + "\" Height=\"" + text::attrEncode(h) +
           (bg.empty() ? "" : "\" bgcolor=\"" + text::attrEncode(bg)) +
           "\" onmouseover=\"this.stop();\" onmouseout=\"this.start();\">" + items + "</Marquee>";
  }
  // The scroller's numbers go into its script as written by the label.
  return " <div id=\"Rolls1\"><table cellspacing=\"0\" cellpadding=\"0\" width=\"" + w + "\" border=\"0\">" + items +
         "</table></div><div id=\"Rolls2\" style=\"z-index: 1; visibility: hidden; position: absolute\"></div>\r\n" +
         lines({"<script>",
                "marqueesHeight=" + h + ";scrillHeight=" + h + ";scrillspeed=" + v +
                    ";stoptimes=50;stopscroll=false;Rolls1.scrollTop=0;with (Rolls1)",
                "{style.width=0;style.height=marqueesHeight;style.overflowX=\"visible\";style.overflowY=\"hidden\";"
                "noWrap=true;onmouseover=new Function(\"stopscroll=true\");",
                "onmouseout=new Function(\"stopscroll=false\");", "}", "preTop=0;", "currentTop=0;", "stoptime=0;",
                "function initRollsstext()",
                "{  Rolls2.innerHTML=\"\";Rolls2.innerHTML+=Rolls1.innerHTML;Rolls1.innerHTML=Rolls2.innerHTML+Rolls2."
                "innerHTML;setInterval(\"scrollUp()\",scrillspeed);}",
                "function scrollUp()", "{if(stopscroll==true) return;",
                "currentTop+=1;if(currentTop==scrillHeight){ stoptime+=1;currentTop-=1;if(stoptime==stoptimes){"
                "currentTop=0; stoptime=0; }}",
                "else  {preTop=Rolls1.scrollTop;", "Rolls1.scrollTop+=1;if(preTop==Rolls1.scrollTop)",
                "{ Rolls1.scrollTop=Rolls2.offsetHeight-marqueesHeight;", "Rolls1.scrollTop+=1; }", "}}",
                "setInterval(\"\",1000);", "initRollsstext();", "</script>"},
               false);
}

// The four boxes work alike: the script fills an empty second block with a copy of the first, a
// timer moves the view one pixel every `speed` milliseconds, and a jump by one copy's size
// restarts the loop. Pointing at the box clears the timer and leaving it starts a new one.
std::string Marquees::pictureBox(std::string_view cells, std::string_view direction, std::string_view width,
                                 std::string_view height, std::string_view speed) {
  std::string c(cells), w(width), h(height), v(speed);
  // Upward movement raises scrollTop from 0 and takes off the first copy's height once the second
  // copy has come up.
  if (direction == "up")
    return lines({"<div id=demoup style=\"overflow:hidden; width:" + w + "px; height:" + h + "px;\" > ",
                  "<div id=demoup1>", c + "</div>", "<div id=demoup2></div>", "</div>",
                  "<script language=\"javascript\">", " var upspeed = " + v + ";",
                  " demoup2.innerHTML = demoup1.innerHTML;", " function MarqueeUP(){",
                  " if(demoup2.offsetTop-demoup.scrollTop<=0)", " demoup.scrollTop-=demoup1.offsetHeight", " else{",
                  " demoup.scrollTop++", "}", "}", "var MyMarUP = setInterval(MarqueeUP, upspeed)",
                  "demoup.onmouseover=function() {clearInterval(MyMarUP)}",
                  "demoup.onmouseout=function() {MyMarUP=setInterval(MarqueeUP,upspeed)}", "</script>"});
  // Downward movement lowers scrollTop, so the box is first scrolled to its end; starting at 0
  // would leave no room to move.
  if (direction == "down")
    return lines({"<div id=demodown style=\"overflow:hidden; width:" + w + "px; height:" + h + "px;\">",
                  "<div id=demodown1>", c + "</div>", "<div id=demodown2></div>", "</div>",
                  "<script language=\"javascript\">", "var downspeed = " + v + ";",
                  "demodown2.innerHTML = demodown1.innerHTML;", "demodown.scrollTop = demodown.scrollHeight",
                  "function MarqueeDown(){", "if(demodown1.offsetTop-demodown.scrollTop>=0)",
                  "demodown.scrollTop+=demodown2.offsetHeight", "else{", "demodown.scrollTop--", "}}",
                  "var MyMardown = setInterval(MarqueeDown, downspeed)",
                  "demodown.onmouseover=function() {clearInterval(MyMardown)}",
                  "demodown.onmouseout=function() {MyMardown=setInterval(MarqueeDown,downspeed)}", "</script>"});
  // The copies sit in neighbouring cells of one table row, so they stay side by side instead of
  // wrapping. With copies 300 pixels wide, scrollLeft climbs to 300 and then drops to 0, where the
  // view looks the same.
  if (direction == "left")
    return lines({"<div id=demoleft style=\"overflow:hidden;height:" + h + "px;width:" + w + "px;\">",
                  "<table align=left cellpadding=0 cellspace=0 border=0>", "<tr><td id=demoleft1 valign=top>",
                  c + "</td>", "<td id=demoleft2 valign=top></td>", "</tr></table>", "</div>",
                  "<script laguage=\"javascript\">", "var leftspeed = " + v + ";",
                  "demoleft2.innerHTML = demoleft1.innerHTML", "function MarqueeLeft(){",
                  "if(demoleft2.offsetWidth-demoleft.scrollLeft<=0)", "demoleft.scrollLeft-=demoleft1.offsetWidth",
                  "else{", "demoleft.scrollLeft++", "}}", "var MyMarleft = setInterval(MarqueeLeft, leftspeed)",
                  "demoleft.onmouseover=function() {clearInterval(MyMarleft)}",
                  "demoleft.onmouseout=function() {MyMarleft=setInterval(MarqueeLeft,leftspeed)}", "</script>"});
  // Mirrors the left case: it starts at the far end, counts scrollLeft down to 0 and then adds the
  // second copy's width.
  if (direction == "right")
    return lines({"<div id=demoright style=\"overflow:hidden;height:" + h + "px;width:" + w + "px;\">",
                  "<table align=left cellpadding=0 cellspace=0 border=0><tr><td id=demoright1 valign=top>",
                  c + "</td><td id=demoright2 valign=top></td></tr></table></div>", "<script>",
                  "var rightspeed = " + v + ";", "demoright2.innerHTML = demoright1.innerHTML;",
                  "demoright.scrollLeft = demoright.scrollWidth;", "function MarqueeRight(){",
                  "if(demoright.scrollLeft<=0)", "demoright.scrollLeft+=demoright2.offsetWidth", "else{",
                  "demoright.scrollLeft--", "}}", "var MyMarRight = setInterval(MarqueeRight, rightspeed)",
                  "demoright.onmouseover=function() {clearInterval(MyMarRight)}",
                  "demoright.onmouseout=function() {MyMarRight=setInterval(MarqueeRight,rightspeed)}", "</script>"});
  // The direction is compared exactly, in lower case; a text that equals none of the four gives no
  // box and so drops the pictures too.
  return "";
}

// FolderID, IncludeSubClass, MarqueeWidth, MarqueeHeight, MarqueeSpeed,
// MarqueeDirection, OpenType, ArticleSort, TitleLen, MarqueeStyle,
// MarqueeArticleNumber, DateRule, MarqueeBgcolor, TitleCss, DateCss.
Variant Marquees::GetMarqueeArticle(Args a) {
  FolderScope scope = FolderAddresses(r_).scope(a[0], a[1]);
  Titles t;
  // These base conditions bind no values, which is why the scope's values can simply become the
  // whole parameter list below. A new condition with a placeholder would have to add its value in
  // matching order.
  t.where = {"Verific = 1", "DelTF = 0", "Rolls = 1"};
  // A scope over the whole site adds no condition. Otherwise its SQL and its values must be taken
  // over together.
  if (!scope.whole) {
    t.where.push_back(scope.sql);
    t.params = scope.params;
  }
  // The text returned is a constant of the program, so it stays valid for as long as the record is
  // used.
  t.order = LabelValues::orderBy(a[7]);
  // A missing or unusable article number reads as 10.
  t.limit = LabelValues::count(a[10]);
  t.width = a[2];
  t.height = a[3];
  t.speed = a[4];
  t.direction = a[5];
  t.openTypeStr = RefreshFunction::openTypeAttr(a[6]);
  t.titleLen = a[8];
  t.style = a[9];
  t.dateRule = a[11];
  t.bgcolor = a[12];
  t.titleCss = a[13];
  t.dateCss = a[14];
  return Variant(articles(t));
}

// FolderID, IncludeSubClass, MarqueeDirection, PictureSort, MarqueeWidth,
// MarqueeHeight, OpenType, ShowTitle, PicWidth, PicHeight, MarqueeSpeed,
// PicPictureNumber, TitleLen, TitleCss.
Variant Marquees::GetMarqueePicture(Args a) {
  // "0" takes the groups of every folder, as in the other picture labels.
  FolderScope scope = FolderAddresses(r_).scope(a[0], a[1]);
  PictureCells cells(r_, a[8], a[9], RefreshFunction::openTypeAttr(a[6]), a[12], a[13]);
  std::vector<std::string> where = {"Rolls = 1"};
  if (!scope.whole) where.push_back(scope.sql);
  auto rs = cells.query(where, scope.params, LabelValues::orderBy(a[3]), LabelValues::count(a[11]));
  if (rs->eof()) return Variant("");
  // Read after the check for rows, so a ShowTitle text that is no Boolean raises its error only
  // when there are pictures to show.
  bool titled = LabelValues::flag(a[7]);
  std::string direction = a[2].text();
  // Sideways movement needs the pictures in one table row, so that row is opened once before the
  // loop and closed after it. For the other directions each picture gets a row of its own.
  bool across = text::toLower(direction) == "left" || text::toLower(direction) == "right";
  std::string table = "<table width=\"100%\" height=\"100%\" border=\"0\">\r\n";
  if (across) table += "<tr>\r\n";
  for (; !rs->eof(); rs->moveNext()) {
    PictureCells::Row row = cells.row(*rs);
    // Each picture is a small table of its own, which keeps the title centred beneath its
    // thumbnail; without titles the second row is left out.
    std::string cell = "<table boder=\"0\" width=\"100%\" height=\"100%\">\r\n<tr><td align=\"center\">" + row.thumbnail +
                       "</td></tr>\r\n" + (titled ? "<tr><td align=\"center\">" + row.titleLink + " </td></tr>\r\n" : "") +
                       "</table>\r\n";
    table += across ? "<td>\r\n" + cell + "</td>\r\n" : "<tr><td>\r\n" + cell + "</td></tr>\r\n";
  }
  // Must close just what was opened before the loop: the shared row as well as the table for
  // sideways movement, the table alone otherwise.
  table += across ? "</tr></table>\r\n" : "</table>\r\n";
  // The direction is handed on as the label wrote it, not in the lower case used for the layout
  // choice.
  return Variant(pictureBox(table, direction, a[4].text(), a[5].text(), a[10].text()));
}

}  // namespace qw::common
