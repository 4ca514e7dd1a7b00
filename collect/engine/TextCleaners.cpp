/*
 * Turns collected text into plain text, key words, or escaped and unescaped HTML by running
 * ordered lists of replacements over a copy of the input. replaceAll() handles fixed text;
 * patternReplace() handles patterns, and its replacement text may name groups as "$1". Each step
 * sees the output of the steps before it, so the order inside a list is part of the rule. The
 * converters build on each other: fpHtmlEnCode() goes through noHtml() and then filterJs(), and
 * ubbCode() starts with filterJs().
 */
#include "collect/engine/TextCleaners.h"

#include "collect/engine/HttpFetch.h"
#include "host/core/StringFunctions.h"
#include "host/regex/RegExp.h"
#include "host/text/CaseFold.h"
#include "host/text/CodePage.h"

namespace qw::collect {

namespace {

// Null is tested before the text is looked at. Text made of spaces alone counts as blank too, so
// the converters that ask this give "" for it and not the spaces.
bool blank(const Variant& s) { return s.isNull() || trimmedText(s).empty(); }

// Takes off spaces only. Tabs and line breaks would stay, so fpHtmlEnCode() deals with them before
// it calls this.
std::string trimBlanks(std::string s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

// The public download pages of the media plug-ins are named without a
// vendor: the collected page keeps the paths, on a neutral host.
constexpr std::string_view kPluginHost = "https://plugins.example.com";

// A replacement is filled twice: ubbCode() puts the folders in for the braces, then the pattern
// match puts its groups in for "$1" and the like.
struct Rule {
  const char* pattern;
  const char* replacement;  // "{I}" the icon folder, "{E}" the emoticon folder, "{D}" I + C, "{H}" the plug-in host
};

// Order matters where a later pattern also fits an earlier tag. The picture UPLOAD rule stands
// before the general one. "[FLASH]" stands before the sized form, whose numbers are all optional,
// so it would match with empty width and height. The EMAIL rules stand before "[em", which also
// fits "[EMAIL]". A group like (.[^\[]*) needs one character and stops at the next "[", so an
// inner tag has to be converted first: "[b][i]x[/i][/b]" works because the i rule precedes the b
// rule.
const Rule kRules[] = {
    {R"~(\[IMG\](.)\[\/IMG\])~", R"~(<img src='$1' border=0>)~"},
    {R"~(\[IMG\](http|https|ftp):\/\/(.[^\[]*)\[\/IMG\])~",
     R"~(<a onfocus=this.blur() href="$1://$2" target=_blank><IMG SRC="$1://$2" border=0 alt=按此在新窗口浏览图片 onload="javascript:if(this.width>screen.width-333)this.width=screen.width-333"></a>)~"},
    {R"~(\[UPLOAD=(gif|jpg|jpeg|bmp|png)\](.[^\[]*)(gif|jpg|jpeg|bmp|png)\[\/UPLOAD\])~",
     R"~(<br><IMG SRC="{I}$1.gif" border=0>此主题相关图片如下：<br><A HREF="$2$1" TARGET=_blank><IMG SRC="$2$1" border=0 alt=按此在新窗口浏览图片 onload="javascript:if(this.width>screen.width-333)this.width=screen.width-333"></A>)~"},
    {R"~(\[UPLOAD=(.[^\[]*)\](.[^\[]*)\[\/UPLOAD\])~",
     R"~(<br><IMG SRC="{I}$1.gif" border=0> <a href="{D}/$2">点击浏览该文件</a>)~"},
    {R"~(\[DIR=*([0-9]*),*([0-9]*)\](.[^\[]*)\[\/DIR])~",
     R"~(<object classid=clsid:166B1BCA-3F9C-11CF-8075-444553540000 codebase={H}/pub/shockwave/cabs/director/sw.cab#version=7,0,2,0 width=$1 height=$2><param name=src value=$3><embed src=$3 pluginspage={H}/shockwave/download/ width=$1 height=$2></embed></object>)~"},
    {R"~(\[QT=*([0-9]*),*([0-9]*)\](.[^\[]*)\[\/QT])~",
     R"~(<embed src=$3 width=$1 height=$2 autoplay=true loop=false controller=true playeveryframe=false cache=false scale=TOFIT bgcolor=#000000 kioskmode=false targetcache=false pluginspage={H}/quicktime/>)~"},
    {R"~(\[MP=*([0-9]*),*([0-9]*)\](.[^\[]*)\[\/MP])~",
     R"~(<object align=middle classid=CLSID:22d6f312-b0f6-11d0-94ab-0080c74c7e95 class=OBJECT id=MediaPlayer width=$1 height=$2 ><param name=ShowStatusBar value=-1><param name=Filename value=$3><embed type=application/x-oleobject codebase={H}/activex/controls/mplayer/en/nsmp2inf.cab#Version=5,1,52,701 flename=mp src=$3  width=$1 height=$2></embed></object>)~"},
    {R"~(\[RM=*([0-9]*),*([0-9]*)\](.[^\[]*)\[\/RM])~",
     R"~(<OBJECT classid=clsid:CFCDAA03-8BE4-11cf-B84B-0020AFBBCCFA class=OBJECT id=RAOCX width=$1 height=$2><PARAM NAME=SRC VALUE=$3><PARAM NAME=CONSOLE VALUE=Clip1><PARAM NAME=CONTROLS VALUE=imagewindow><PARAM NAME=AUTOSTART VALUE=true></OBJECT><br><OBJECT classid=CLSID:CFCDAA03-8BE4-11CF-B84B-0020AFBBCCFA height=32 id=video2 width=$1><PARAM NAME=SRC VALUE=$3><PARAM NAME=AUTOSTART VALUE=-1><PARAM NAME=CONTROLS VALUE=controlpanel><PARAM NAME=CONSOLE VALUE=Clip1></OBJECT>)~"},
    {R"~((\[FLASH\])(.[^\[]*)(\[\/FLASH\]))~",
     R"~(<a href="$2" TARGET=_blank><IMG SRC={I}swf.gif border=0 alt=点击开新窗口欣赏该FLASH动画! height=16 width=16>[全屏欣赏]</a><br><OBJECT codeBase={H}/pub/shockwave/cabs/flash/swflash.cab#version=5,0,0,0 classid=clsid:D27CDB6E-AE6D-11cf-96B8-444553540000 width=500 height=400><PARAM NAME=movie VALUE="$2"><PARAM NAME=quality VALUE=high><embed src="$2" quality=high pluginspage='{H}/shockwave/download/index.cgi?P1_Prod_Version=ShockwaveFlash' type='application/x-shockwave-flash' width=500 height=400>$2</embed></OBJECT>)~"},
    {R"~((\[FLASH=*([0-9]*),*([0-9]*)\])(.[^\[]*)(\[\/FLASH\]))~",
     R"~(<a href="$4" TARGET=_blank><IMG SRC={I}swf.gif border=0 alt=点击开新窗口欣赏该FLASH动画! height=16 width=16>[全屏欣赏]</a><br><OBJECT codeBase={H}/pub/shockwave/cabs/flash/swflash.cab#version=5,0,0,0 classid=clsid:D27CDB6E-AE6D-11cf-96B8-444553540000 width=$2 height=$3><PARAM NAME=movie VALUE="$4"><PARAM NAME=quality VALUE=high><embed src="$4" quality=high pluginspage='{H}/shockwave/download/index.cgi?P1_Prod_Version=ShockwaveFlash' type='application/x-shockwave-flash' width=$2 height=$3>$4</embed></OBJECT>)~"},
    {R"~((\[URL\])(.[^\[]*)(\[\/URL\]))~", R"~(<A HREF="$2" TARGET=_blank>$2</A>)~"},
    {R"~((\[URL=(.[^\[]*)\])(.[^\[]*)(\[\/URL\]))~", R"~(<A HREF="$2" TARGET=_blank>$3</A>)~"},
    {R"~((\[EMAIL\])(\S+\@.[^\[]*)(\[\/EMAIL\]))~", R"~(<img align=absmiddle src={I}email1.gif><A HREF="mailto:$2">$2</A>)~"},
    {R"~((\[EMAIL=(\S+\@.[^\[]*)\])(.[^\[]*)(\[\/EMAIL\]))~",
     R"~(<img align=absmiddle src={I}email1.gif><A HREF="mailto:$2" TARGET=_blank>$3</A>)~"},
    {R"~(\[em(.[^\[]*)\])~", R"~(<img src={E}em$1.gif border=0 align=middle>)~"},
    {R"~(\[HTML\](.[^\[]*)\[\/HTML\])~",
     R"~(<table width='100%' border='0' cellspacing='0' cellpadding='6' class=tableborder1><td><b>以下内容为程序代码:</b><br>$1</td></table>)~"},
    {R"~(\[code\](.[^\[]*)\[\/code\])~",
     R"~(<table width='100%' border='0' cellspacing='0' cellpadding='6' class=tableborder1><td><b>以下内容为程序代码:</b><br>$1</td></table>)~"},
    {R"~(\[color=(.[^\[]*)\](.[^\[]*)\[\/color\])~", R"~(<font color=$1>$2</font>)~"},
    {R"~(\[face=(.[^\[]*)\](.[^\[]*)\[\/face\])~", R"~(<font face=$1>$2</font>)~"},
    {R"~(\[align=(center|left|right)\](.*)\[\/align\])~", R"~(<div align=$1>$2</div>)~"},
    {R"~(\[QUOTE\](.*)\[\/QUOTE\])~",
     R"~(<table style="width:80%" cellpadding=5 cellspacing=1 class=tableborder1><TR><TD class=tableborder1>$1</td></tr></table><br>)~"},
    {R"~(\[fly\](.*)\[\/fly\])~", R"~(<marquee width=90% behavior=alternate scrollamount=3>$1</marquee>)~"},
    {R"~(\[move\](.*)\[\/move\])~", R"~(<MARQUEE scrollamount=3>$1</marquee>)~"},
    {R"~(\[GLOW=*([0-9]*),*(#*[a-z0-9]*),*([0-9]*)\](.[^\[]*)\[\/GLOW])~",
     R"~(<table width=$1 style="filter:glow(color=$2, strength=$3)">$4</table>)~"},
    {R"~(\[SHADOW=*([0-9]*),*(#*[a-z0-9]*),*([0-9]*)\](.[^\[]*)\[\/SHADOW])~",
     R"~(<table width=$1 style="filter:shadow(color=$2, strength=$3)">$4</table>)~"},
    {R"~(\[i\](.[^\[]*)\[\/i\])~", R"~(<i>$1</i>)~"},
    {R"~(\[u\](.[^\[]*)(\[\/u\]))~", R"~(<u>$1</u>)~"},
    {R"~(\[b\](.[^\[]*)(\[\/b\]))~", R"~(<b>$1</b>)~"},
    {R"~(\[size=([1-7])\](.[^\[]*)\[\/size\])~", R"~(<font size=$1>$2</font>)~"},
};
// A row added or dropped must change this count, and the number of rules given in the header with
// it.
static_assert(std::size(kRules) == 29);

// "$" in a folder name must reach the output as itself, not as a group.
std::string literalForReplacement(std::string_view s) {
  std::string out;
  for (char c : s) {
    // "a$1/" leaves as "a$$1/", which the replacement writes back as "a$1/"; undoubled, "$1" would
    // be taken for the first group.
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

}  // namespace

void TextCleaners::replaceAll(std::string& s, std::string_view what, std::string_view with) {
  // An empty `what` would be found at the same place again and again, as `from` would never move
  // on.
  if (what.empty() || s.find(what) == std::string::npos) return;
  std::string out;
  size_t from = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, from)) {
    out.append(s, from, at - from);
    out.append(with);
    // The search goes on behind the match in the old text, so inserted text is not searched again:
    // "aa" to "a" turns "aaaa" into "aa".
    from = at + what.size();
  }
  out.append(s, from);
  s = std::move(out);
}

void TextCleaners::replaceAllNoCase(std::string& s, std::string_view what, std::string_view with) {
  if (what.empty()) return;
  // Matches are found in the lowered copy, but the pieces are cut from `s` at the same offsets.
  // This relies on lower-casing keeping the byte length of the text; the spelling of the parts
  // between matches is kept.
  const std::string lower = text::toLower(s), key = text::toLower(what);
  if (lower.find(key) == std::string::npos) return;
  std::string out;
  size_t from = 0;
  for (size_t at = lower.find(key); at != std::string::npos; at = lower.find(key, from)) {
    out.append(s, from, at - from);
    out.append(with);
    from = at + key.size();
  }
  out.append(s, from);
  s = std::move(out);
}

std::string TextCleaners::patternReplace(std::string_view s, const std::string& pattern, std::string_view with) {
  // `with` is replacement text, not plain text: a "$" meant as itself has to be doubled by the
  // caller, as literalForReplacement() does.
  regex::RegExp re(pattern, true, true);
  return re.replace(s, with);
}

std::string TextCleaners::noHtml(const Variant& v) {
  if (blank(v)) return {};
  std::string s = v.text();
  if (s.find('<') != std::string::npos) {  // both patterns need one
    // A match runs to the last ">" before the next "<", not to the nearest one. In "<b>x</b> a >
    // b" the second match is "</b> a >", which leaves "x b".
    s = patternReplace(s, R"((\<.[^\<]*\>))", "");
    s = patternReplace(s, R"((\<\/[^\<]*\>))", "");
  }
  replaceAll(s, "\"", "");
  replaceAll(s, "'", "");
  return s;
}

std::string TextCleaners::filterJs(const Variant& v) {
  if (blank(v)) return {};
  // One character of each word is written as a character number. Matching ignores case while the
  // new text is fixed, so "JavaScript:x" becomes "&#106avascript:x".
  static const std::pair<const char*, const char*> kSteps[] = {
      {"(javascript)", "&#106avascript"}, {"(jscript:)", "&#106script:"}, {"(js:)", "&#106s:"},
      {"(about:)", "about&#58"},          {"(file:)", "file&#58"},         {"(document.cookie)", "documents&#46cookie"},
      {"(vbscript:)", "&#118bscript:"},   {"(vbs:)", "&#118bs:"}};
  std::string s = v.text();
  // Every pattern holds a ":", "javascript" or "cookie": a text without
  // them comes back as it is.
  const std::string lower = text::toLower(s);
  if (lower.find(':') == std::string::npos && lower.find("javascript") == std::string::npos &&
      lower.find("cookie") == std::string::npos)
    return s;
  for (const auto& [pattern, with] : kSteps) s = patternReplace(s, pattern, with);
  return s;
}

std::string TextCleaners::fpHtmlEnCode(const Variant& v) {
  if (v.isNull()) return std::string(kFalse);
  // Tags go first, while their brackets are still there to find them by. The steps below then take
  // out any "<" or ">" left over.
  std::string s = filterJs(Variant(noHtml(v)));
  // Line breaks are dropped without a blank in their place, so the end of one line joins the start
  // of the next; tabs do become blanks.
  static const std::pair<const char*, const char*> kSteps[] = {
      {"&nbsp;", " "}, {"&quot;", ""}, {"&#39;", ""}, {">", ""},  {"<", ""}, {"\t", " "},
      {"\n", ""},      {"\r", ""},     {"\"", ""},    {"'", ""}};
  for (const auto& [what, with] : kSteps) replaceAll(s, what, with);
  // Trimming comes last because "&nbsp;" and tabs at the ends have only now become blanks. Runs of
  // blanks inside the text stay.
  return trimBlanks(s);
}

std::string TextCleaners::scriptHtml(std::string_view s, std::string_view tag, long way) {
  // The name goes into the pattern as it stands, and nothing after it marks its end, so "A" also
  // matches "<abbr>". Characters with a meaning in patterns would act as such.
  const std::string t(tag);
  switch (way) {
    case 1: return patternReplace(s, "<" + t + "([^>])*>", "");
    // The short match ".*?" ends at the first closing tag, so text between two elements on the
    // same line is kept.
    case 2: return patternReplace(s, "<" + t + "([^>])*>.*?</" + t + "([^>])*>", "");
    case 3: return patternReplace(patternReplace(s, "<" + t + "([^>])*>", ""), "</" + t + "([^>])*>", "");
    default: return std::string(s);
  }
}

std::string TextCleaners::createKeyWord(const Variant& v, long width) {
  // kFalse is caught here because the removal below would strip its "$" signs and make key words
  // out of "False".
  if (v.isNull() || v.text().empty() || v.text() == kFalse) return std::string(kFalse);
  std::string s = v.text();
  // "&nbsp;" has to stand before "&": with the "&" gone first, "nbsp;" would stay in the key
  // words.
  static const char* const kRemoved[] = {" ", "\t", "&nbsp;", "(", ")", "<", ">", "\"", "?", "*", "|", ",", ".",
                                         "/", "\\", "-", "@", "#", "$", "%", "&", "+", ":", "：", "‘", "“", "”"};
  for (const char* r : kRemoved) replaceAll(s, r, "");
  if (width < 1) width = 2;
  // Windows are counted in code points, so a Chinese character of several bytes is never split.
  std::u32string cps = text::toCodePoints(s);
  std::string list;
  for (size_t i = 0; i < cps.size(); ++i) {
    // The last windows are shorter, as substr() stops at the end: "abc" with width 5 gives "abc",
    // "bc" and "c".
    list += text::fromCodePoints(std::u32string_view(cps).substr(i, static_cast<size_t>(width)));
    list += '|';
    if (text::charCount(list) >= 254) break;
  }
  // With width 2 a full window adds 3 characters. For a text of 86 characters the 85th window
  // brings the list to 255; it is cut to 254 here and to 253 below, which leaves that window one
  // character.
  if (text::charCount(list) >= 254) list.resize(text::charOffset(list, 254));
  // Takes off the closing "|", or one more character after a cut. A text such as "---" loses
  // everything above, and its empty list has no last character to take off, so "" is returned and
  // not kFalse.
  if (!list.empty()) list.resize(text::charOffset(list, text::charCount(list) - 1));
  return list;
}

std::string TextCleaners::ubbCode(std::string_view content, std::string_view installDir, std::string_view channelDir) {
  // This has to run before the rules: they write "javascript:" into their own onload handlers,
  // which filterJs() would rewrite as well. Blank content comes back as "".
  std::string s = filterJs(Variant(std::string(content)));
  // The folder names are joined as they are, so `installDir` must bring its own closing "/": "/"
  // gives "/images/". `channelDir` needs none, since the upload rule writes a "/" behind "{D}".
  const std::string icons = literalForReplacement(std::string(installDir) + "images/");
  const std::string emots = literalForReplacement(std::string(installDir) + "guestbook/images/emot/");
  const std::string files = literalForReplacement(std::string(installDir) + std::string(channelDir));
  // Every rule's pattern holds a "[": a text without one has no forum tag.
  for (const Rule& r : kRules) {
    // Asked again before each rule, so the loop ends as soon as the last bracket has been
    // converted. A FLASH link writes brackets of its own and keeps it going.
    if (s.find('[') == std::string::npos) break;
    std::string with = r.replacement;
    // The braces are filled before the match runs, so the folders pass through group replacement
    // too; that is why they were prepared with doubled "$" signs.
    replaceAll(with, "{I}", icons);
    replaceAll(with, "{E}", emots);
    replaceAll(with, "{D}", files);
    replaceAll(with, "{H}", kPluginHost);
    s = patternReplace(s, r.pattern, with);
  }
  replaceAll(s, "<I></I>", "");
  return s;
}

std::string TextCleaners::dvHtmlEncode(const Variant& v) {
  if (blank(v)) return {};
  std::string s = v.text();
  // Brackets and blanks are escaped before the line breaks, or the "</P><P> " and "<BR> " written
  // here would be escaped too. "\r" goes first so that "\r\n\r\n" becomes "\n\n", and the pair is
  // taken before the single "\n", which would otherwise use it up as two breaks.
  static const std::pair<const char*, const char*> kSteps[] = {
      {">", "&gt;"},  {"<", "&lt;"},  {" ", "&nbsp;"},          {"\t", "&nbsp;"}, {"\"", "&quot;"},
      {"'", "&#39;"}, {"\r", ""},     {"\n\n", "</P><P> "},     {"\n", "<BR> "}};
  for (const auto& [what, with] : kSteps) replaceAll(s, what, with);
  return s;
}

std::string TextCleaners::dvHtmlCode(const Variant& v) {
  if (blank(v)) return {};
  std::string s = v.text();
  // Undoes dvHtmlEncode() except for what that lost: "\r" does not return, and a tab comes back as
  // a blank. The break markers are matched in exact case with their closing blank, as
  // dvHtmlEncode() writes them.
  static const std::pair<const char*, const char*> kSteps[] = {
      {"&gt;", ">"}, {"&lt;", "<"}, {"&nbsp;", " "}, {"&quot;", "\""}, {"&#39;", "'"}, {"</P><P> ", "\n\n"},
      {"<BR> ", "\n"}};
  for (const auto& [what, with] : kSteps) replaceAll(s, what, with);
  return s;
}

}  // namespace qw::collect
