/*
 * Turns label parameters and stored values into HTML fragments: attributes, row marks, separator
 * and link rows, decorated titles and box grids. shortTitle is the common base for titles:
 * articleTitle starts with it, summary ends with it, and both receive text that is already
 * escaped. The Get members unpack positional arguments and mostly pass them to the plain C++
 * member of similar name, which the list code also calls directly.
 */
#include "common/labelfunctions/Formatting.h"

#include "common/labelfunctions/LabelValues.h"
#include "common/labelfunctions/RefreshFunction.h"
#include "common/services/TextTools.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/CaseFold.h"
#include "host/text/Escape.h"

namespace qw::common {

std::string Formatting::css(std::string_view name) {
  if (name.empty()) return "";
  // The leading space lets callers join the result straight after a tag name or another attribute.
  return " class=\"" + text::attrEncode(name) + "\"";
}

std::string Formatting::navi(const Variant& type, const Variant& nav) {
  std::string t = type.text(), n = nav.text();
  // Type is compared as text: "0" returns nav unchanged, "1" makes a picture, and every other
  // value, the empty one included, gives no mark.
  if (t == "0") return n;
  if (t != "1") return "";
  std::string src = n.empty() ? r_.siteDomain() + "Skin/Default/Navi.Gif" : LabelValues::pictureAddress(r_.siteDomain(), nav);
  return "<img src=\"" + text::addressEncode(src) + "\" border=\"0\">";
}

std::string Formatting::splitPic(const Variant& pic, long span) {
  if (pic.text().empty()) return "";
  return "<tr><td Height=\"1\" colspan=\"" + std::to_string(span) + "\" background=\"" +
         text::addressEncode(LabelValues::pictureAddress(r_.siteDomain(), pic)) + "\" ></td></tr>";
}

std::string Formatting::rowHeight(const Variant& v) { return LabelValues::numeric(v) ? v.text() : "20"; }

std::string Formatting::moreLink(const Variant& colNum, const Variant& rowHeight, const Variant& type,
                                 const Variant& name, const Variant& url, std::string_view openTypeStr) {
  std::string linkName = trimmedText(name), linkUrl = trimmedText(url), t = type.text();
  // The type picks how name is used: as link text for "0", as the picture's address for "1". Any
  // other type, or an empty name, suppresses the row.
  if (name.text().empty() || (t != "0" && t != "1")) return "";
  std::string row = "<tr><td colspan= \"" + text::attrEncode(colNum.text()) + "\" height=\"" +
                    text::attrEncode(rowHeight.text()) + "\" align=\"right\"><a href=\"" + text::addressEncode(linkUrl) +
                    "\"" + std::string(openTypeStr) + " > ";
  if (t == "0") return row + text::htmlEncode(linkName) + "</a></td></tr>";
  return row + "<img src=\"" + text::addressEncode(LabelValues::pictureAddress(r_.siteDomain(), Variant(linkName))) +
         "\" border=\"0\" align=\"absmiddle\"></a></td></tr>";
}

std::string Formatting::menuBg(const Variant& type, const Variant& bg, const Variant& columns) {
  std::string b = bg.text();
  // numeric is tested before dbl, so text that is no number goes to the picture branch without
  // being converted. Type 0 treats bg as a colour; otherwise an empty bg falls back to a default
  // picture chosen by column count, such as MenuBg2.Gif for 2 columns.
  if (LabelValues::numeric(type) && type.dbl() == 0) return b.empty() ? "" : " bgcolor=\"" + text::attrEncode(b) + "\"";
  if (b.empty())
    return " background=\"" + text::addressEncode(r_.siteDomain() + "Skin/Default/MenuBg" + columns.text() + ".Gif") + "\"";
  return " background=\"" + text::addressEncode(LabelValues::sitePathAddress(r_.siteDomain(), b)) + "\"";
}

std::string Formatting::shortTitle(const Variant& title, const Variant& len) {
  if (LabelValues::numeric(len)) return TextTools::cutToWidth(title.text(), len);
  return text::htmlEncode(title.text());
}

std::string Formatting::articleTitle(std::string& title, const Variant& titleLen, bool showPicFlag,
                                     const Variant& titleType, const Variant& fontColor, const Variant& fontType) {
  // title is overwritten first and everything below uses the new value, which is already escaped
  // and so is inserted without another escape.
  title = shortTitle(Variant(title), titleLen);
  std::string out;
  if (showPicFlag) {
    struct Prefix {
      std::string_view type, tag;
    };
    static constexpr Prefix kPrefixes[] = {{"[图文]", "<Font color=\"green\">"},
                                           {"[组图]", "<Font color=\"red\">"},
                                           {"[推荐]", "<Font color=\"#990000\">"},
                                           {"[注意]", "<Font color=\"#0000FF\">"}};
    // The trimmed type has to equal a table entry exactly, but the untrimmed type is what gets
    // written. No match leaves the title without a prefix.
    std::string type = trimmedText(titleType);
    for (const auto& p : kPrefixes)
      if (p.type == type) out = std::string(p.tag) + text::htmlEncode(titleType.text()) + "</Font>";
  }
  std::string color = fontColor.text();
  if (!color.empty())
    out += "<font color=\"" + text::attrEncode(color) + "\">" + title + "</font>";
  else
    out += title;
  // The style wraps everything built so far, so a type mark in front of the title becomes bold or
  // italic too. 1 is bold, 2 italic, 3 both; other numbers change nothing.
  if (!fontType.text().empty() && LabelValues::numeric(fontType)) {
    double t = fontType.dbl();
    if (t == 1) out = "<Strong>" + out + "</Strong>";
    if (t == 2) out = "<I>" + out + "</I>";
    if (t == 3) out = "<Strong><I>" + out + "</I></Strong>";
  }
  return out;
}

std::string Formatting::origin(const Variant& name) {
  std::string n = name.text();
  auto rs = r_.db().query("SELECT OriginName, HomePage FROM QW_Origin WHERE OriginName = ? ORDER BY ID LIMIT 1",
                          {Variant(trimmedText(name))});
  if (rs->eof()) return text::htmlEncode(n);
  std::string home = trimmedText(rs->field(1));
  // A home page holding only the bare scheme, in any letter case, counts as none, and the name is
  // then written without a link.
  if (home.empty() || text::toUpper(home) == "HTTP://") return text::htmlEncode(n);
  return "<a href=\"" + text::addressEncode(home) + "\" target=\"_blank\">" + text::htmlEncode(n) + "</a>";
}

std::string Formatting::loseHtml(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '<') {
      // A run is dropped only if the next angle bracket after "<" is ">". When "1 < 2" is followed
      // by a tag, the first "<" meets the tag's own "<" and stays, while the tag goes. An unclosed
      // "<" stays as well.
      size_t j = s.find_first_of("<>", i + 1);
      if (j != std::string_view::npos && s[j] == '>') {
        i = j + 1;
        continue;
      }
    }
    out += s[i++];
  }
  return out;
}

Variant Formatting::GetCss(Args a) { return Variant(css(a[0].text())); }
Variant Formatting::GetNavi(Args a) { return Variant(navi(a[0], a[1])); }
Variant Formatting::GetSplitPic(Args a) {
  if (a[0].text().empty()) return Variant("");
  return Variant("<tr><td Height=\"1\" colspan=\"" + text::attrEncode(a[1].text()) + "\" background=\"" +
                 text::addressEncode(LabelValues::pictureAddress(r_.siteDomain(), a[0])) + "\" ></td></tr>");
}
Variant Formatting::GetRowHeight(Args a) {
  // A numeric argument keeps its own Variant type; the fallback is the number 20, where rowHeight
  // returns text.
  return LabelValues::numeric(a[0]) ? a[0] : Variant(20);
}
Variant Formatting::GetMoreLink(Args a) { return Variant(moreLink(a[0], a[1], a[2], a[3], a[4], a[5].text())); }
Variant Formatting::GetMenuBg(Args a) { return Variant(menuBg(a[0], a[1], a[2])); }
Variant Formatting::GetArticleTitle(Args a) {
  std::string title = a[0].text();
  bool shortened = LabelValues::numeric(a[1]);
  std::string out = articleTitle(title, a[1], LabelValues::flag(a[2]), a[3], a[4], a[5]);
  // Without a numeric length the local title is merely HTML-escaped, and the caller's value is
  // left as it was.
  if (shortened) a[0] = Variant(title);  // the caller's title is handed back shortened
  return Variant(out);
}
Variant Formatting::GetOrigin(Args a) { return Variant(origin(a[0])); }
Variant Formatting::LoseHtml(Args a) { return Variant(loseHtml(a[0].text())); }
std::string Formatting::boxGrid(size_t count, long columns, std::string_view headAttr,
                                const std::function<std::pair<std::string, std::string>(size_t)>& box) {
  std::string width = std::to_string(LabelValues::cellWidth(columns));
  std::string out = "<TABLE BORDER=\"0\" Cellpadding=\"0\" Cellspacing=\"2\" Width=\"100%\">\r\n";
  // Only the inner loop advances i, so columns has to be at least 1 or the outer loop would never
  // end. Five boxes in 2 columns give rows of 2, 2 and 1; the short last row is not padded.
  for (size_t i = 0; i < count;) {
    out += "<TR>\r\n";
    for (long c = 0; c < columns && i < count; ++c, ++i) {
      auto [head, body] = box(i);
      out += "<TD WIDTH=\"" + width + "%\" HEIGHT=\"150\" VALIGN=\"top\">\r\n<table height=\"100%\" width=\"100%\" "
             "border=\"0\" align=\"center\" cellPadding=\"0\" cellSpacing=\"0\">\r\n<tr><td style=\"height: 29;"
             "border-top: 1px solid #d2d3d9;border-left: 1px solid #d2d3d9;border-right: 1px solid #d2d3d9;"
             "padding-left:30;\"" +
             std::string(headAttr) + "><strong>" + head +
             "</strong></td></tr>\r\n<tr><td style=\"border: 1px solid #D2D3D9;line-height: 150%;text-align: left;"
             "padding-left:5;padding-right:5;\" vAlign=\"top\">\r\n" +
             body + "</td></tr>\r\n</table>\r\n</TD>\r\n";
    }
    out += "</TR>\r\n";
  }
  return out + "</TABLE>\r\n";
}

std::string Formatting::summary(std::string_view html, const Variant& width, bool pageMarks) {
  std::string s = loseHtml(html);
  for (std::string_view cut : {std::string_view("\r\n"), std::string_view("[NextPage]"), std::string_view("&nbsp;")}) {
    if (!pageMarks && cut == "[NextPage]") continue;
    // Each search restarts at the front, so a match formed by joining the two sides of an erased
    // piece is removed too. CR LF goes first, which also reunites a page mark split across lines.
    for (size_t p; (p = s.find(cut)) != std::string::npos;) s.erase(p, cut.size());
  }
  return shortTitle(Variant(s), width);
}

std::string Formatting::listTitle(std::string_view title, const Variant& count, bool escaped) {
  Variant s{std::string(title)};
  long n = LabelValues::numeric(count) ? count.lng() : 0;
  long len = Len(s).lng();
  // Clipping to the length avoids a trailing break: "abc" with 5 gives three characters and two
  // breaks. A count that is no number, zero or negative gives an empty text.
  if (n > len) n = len;
  std::string out;
  for (long i = 1; i <= n; ++i) {
    std::string ch = Mid(s, Variant(i), Variant(1)).text();
    out += escaped ? text::htmlEncode(ch) : ch;
    if (i < n) out += "<br>";
  }
  return out;
}

Variant Formatting::ListTitle(Args a) { return Variant(listTitle(a[0].text(), a[1], false)); }

}  // namespace qw::common
