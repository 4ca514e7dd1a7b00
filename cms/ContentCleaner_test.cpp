#include "cms/ContentCleaner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/CleanMarkupCheck.h"
#include "tests/support/HostileMarkup.h"

using qw::cms::ContentCleaner;

namespace {

struct Case {
  std::string in;
  std::string out;
};

void expectCleaned(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const std::string cleaned = ContentCleaner::clean(c.in);
    EXPECT_EQ(cleaned, c.out) << c.in;
    EXPECT_EQ(qw::test::notAllowListed(cleaned), "") << c.in;
    EXPECT_EQ(qw::test::neverWritten(cleaned), "") << c.in;
    EXPECT_EQ(ContentCleaner::clean(cleaned), cleaned) << c.in;
  }
}

// What editors write comes out as it means, written in one form: attribute
// values quoted, every element closed, entities decoded but for the few that
// must stay.
TEST(ContentCleanerTest, OrdinaryMarkupSurvives) {
  expectCleaned({
      {"<p>正文<b>粗体</b><i>斜</i><u>下</u><strong>强</strong><em>重</em><s>删</s><sub>下</sub><sup>上</sup></p>",
       "<p>正文<b>粗体</b><i>斜</i><u>下</u><strong>强</strong><em>重</em><s>删</s><sub>下</sub><sup>上</sup></p>"},
      {"<img src=\"/UpFiles/a.gif\" alt=\"图\" width=100 height=\"50\" border=0 align=left>",
       "<img src=\"/UpFiles/a.gif\" alt=\"图\" width=\"100\" height=\"50\" border=\"0\" align=\"left\">"},
      {"<a href=\"http://h.example/x.html\" target=\"_blank\">链</a><a href=\"mailto:x@y.cn\">信</a>"
       "<a href=\"ftp://f.example/\">f</a><a href=\"#top\">顶</a><a href=\"../x.html\">上</a>",
       "<a href=\"http://h.example/x.html\" target=\"_blank\">链</a><a href=\"mailto:x@y.cn\">信</a>"
       "<a href=\"ftp://f.example/\">f</a><a href=\"#top\">顶</a><a href=\"../x.html\">上</a>"},
      {"<table width=\"100%\" border=1 cellpadding=2><tr><td bgcolor=#eeeeee colspan=2>格</td></tr></table>",
       "<table width=\"100%\" border=\"1\" cellpadding=\"2\"><tbody><tr><td bgcolor=\"#eeeeee\" colspan=\"2\">格</td>"
       "</tr></tbody></table>"},
      {"<table><tr><th>头<td>一<td>二</table>",
       "<table><tbody><tr><th>头</th><td>一</td><td>二</td></tr></tbody></table>"},
      {"<font color=\"#FF0000\" size=3 face=宋体>红字</font><font color=blue>蓝</font>",
       "<font color=\"#FF0000\" size=\"3\" face=\"宋体\">红字</font><font color=\"blue\">蓝</font>"},
      {"一行<br>二行<BR/>三行", "一行<br>二行<br>三行"},
      {"<ul><li>一<li>二</ul><ol start=3><li>三</ol><dl><dt>词<dd>义</dl>",
       "<ul><li>一</li><li>二</li></ul><ol start=\"3\"><li>三</li></ol><dl><dt>词</dt><dd>义</dd></dl>"},
      {"<p align=center>居中</p><center>中</center><h2>标题</h2><hr size=1><blockquote>引</blockquote><div>块</div>",
       "<p align=\"center\">居中</p><center>中</center><h2>标题</h2><hr size=\"1\"><blockquote>引</blockquote>"
       "<div>块</div>"},
      {"<pre>\n\n  代码</pre>", "<pre>\n\n  代码</pre>"},
      {"a &lt; b &amp;&amp; c &gt; d &copy; 2026&nbsp;年 \"引号\"", "a &lt; b &amp;&amp; c &gt; d © 2026&nbsp;年 \"引号\""},
      {"<a href=\"/x.asp?a=1&b=2\">q</a>", "<a href=\"/x.asp?a=1&amp;b=2\">q</a>"},
      {"<span style=\"color: red; FONT-SIZE:12px; font-family: '宋体'\">宋</span><p style=\"color:rgb(255, 0, 0)\">红</p>",
       "<span style=\"color: red; font-size: 12px; font-family: '宋体'\">宋</span>"
       "<p style=\"color: rgb(255, 0, 0)\">红</p>"},
      {"<marquee scrollamount=3 direction=up>滚动</marquee>", "<marquee scrollamount=\"3\" direction=\"up\">滚动</marquee>"},
      {"纯文字,没有标签", "纯文字,没有标签"},
      {"", ""},
  });
}

// What an allowed element may not keep, and elements whose tags go while
// their text stays.
TEST(ContentCleanerTest, AttributesAndTagsOutsideTheAllowListGo) {
  expectCleaned({
      {"<font color=red onmouseover=alert(6)>红</font>", "<font color=\"red\">红</font>"},
      {"<img src=x.gif id=clobber name=clobber usemap=#m onload=alert(1)>", "<img src=\"x.gif\">"},
      {"<a href=http://x.example/ ping=http://y.example/ referrerpolicy=unsafe-url rel=opener target=_top>x</a>",
       "<a href=\"http://x.example/\">x</a>"},
      {"<img src=\"http://x.example/\" srcset=\"javascript:alert(1)\">", "<img src=\"http://x.example/\">"},
      {"<div style=\"background:url(javascript:alert(1));color:red\">s</div>", "<div style=\"color: red\">s</div>"},
      {"<div style=\"width:expression(alert(1))\">e</div>", "<div>e</div>"},
      {"<div style=\"color:\\65xpression(alert(1)); x:\\65xpression(alert(1))\">e</div>", "<div>e</div>"},
      {"<p style=\"behavior:url(x.htc); position: fixed; color: red /* */\">b</p>", "<p>b</p>"},
      {"<span style=\"font-family: 'a\">u</span>", "<span>u</span>"},
      {"<o:p>词</o:p><section>节</section><label>签</label><form action=x>表<b>单</b></form>",
       "词节签表<b>单</b>"},
      {"<html><body onload=alert(1)><p>x</p></body></html>", "<p>x</p>"},
  });
}

// The cases that passed the earlier cleaner, and the families of published
// mutation corpora: nothing of them is written but allow-listed markup.
TEST(ContentCleanerTest, HostileMarkupLeavesOnlyAllowListedMarkup) {
  expectCleaned({
      // Foreign content that a browser leaves at </p> or </br>.
      {"<svg></p><style><!--</style><img src=1 onerror=alert(1)>-->", ""},
      {"<svg></br><style><!--</style><img src=1 onerror=alert(1)>-->", ""},
      {"<math></p><style><!--</style><img src=1 onerror=alert(1)>-->", ""},
      {"<math></br><style><!--</style><img src=1 onerror=alert(1)>-->", ""},
      {"前<svg><p>a</p></svg>后", "前后"},
      {"<math><mtext><mglyph><style><img src=x onerror=alert(1)>", ""},
      {"<form><math><mtext></form><form><mglyph><style></math><img src onerror=alert(1)>", ""},
      {"<math><mi><mglyph><svg><mtext><textarea><path id=\"</textarea><img onerror=alert(1) src=1>\">", ""},
      {"<svg><foreignObject><p><img src=x onerror=alert(1)></p></foreignObject></svg>", ""},
      {"<math><annotation-xml encoding=\"text/html\"><style><img src=x onerror=alert(1)>", ""},
      {"<svg><![CDATA[<img src=x onerror=alert(1)>]]></svg>后", "后"},
      {"<svg><a><animate attributeName=href values=\"javascript:alert(1)\"/><text>t</text></a></svg>", ""},
      // Markup the page builder changed after the cleaner.
      {"<textarea>[NextPage]<img src=x onerror=alert(1)></textarea>", ""},
      {"<!--[NextPage]<img src=x onerror=alert(1)>-->", ""},
      {"<textarea>{$GetWriteComment}<img src=x onerror=alert(1)></textarea>", ""},
      {"<textarea><http://SITE/textarea><img src=x onerror=alert(1)></textarea>", ""},
      {"<a title=\"[NextPage]<img src=x onerror=alert(1)>\" href=\"/x[1]{$GetWriteComment}.html\">m</a>",
       "<a title=\"&#91;NextPage]&lt;img src=x onerror=alert(1)&gt;\" href=\"/x%5B1]%7B$GetWriteComment}.html\">m</a>"},
      {"<img alt=\"{$GetWriteComment}{LB_x}{JS_y}\">", "<img alt=\"&#123;$GetWriteComment}&#123;LB_x}&#123;JS_y}\">"},
      // Raw text a browser and the parser may end elsewhere.
      {"a<noscript><p title=\"</noscript><img src=x onerror=alert(1)>\"></noscript>b", "a"},
      {"<style><img src=x onerror=alert(1)></style>", ""},
      {"<title><img src=x onerror=alert(1)></title>", ""},
      {"<iframe><img src=x onerror=alert(1)></iframe>", ""},
      {"<noembed><img src=x onerror=alert(1)></noembed>", ""},
      {"<noframes><img src=x onerror=alert(1)></noframes>", ""},
      {"<xmp><img src=x onerror=alert(1)></xmp>", ""},
      {"<template><img src=x onerror=alert(1)></template>", ""},
      {"x<plaintext><img src=x onerror=alert(1)>", "x"},
      {"<script>alert(1)</script><script>never closed", ""},
      {"<<script></script>script>alert(1)</script>", "&lt;script&gt;alert(1)"},
      {"<!--><img src=x onerror=alert(1)>-->", "<img src=\"x\">--&gt;"},
      {"<?xml ?><img src=x onerror=alert(1)?>", "<img src=\"x\">"},
      {"<![CDATA[<img src=x onerror=alert(1)>]]>", "]]&gt;"},
      {"<img \"\"\"><script>alert(1)</script>\">", "<img>\"&gt;"},
      // Addresses: entities, blanks and control characters, other schemes.
      {"<a href=\"&#106;avascript:alert(1)\">a</a><a href=\"&#x6A;avascript&colon;alert(1)\">b</a>"
       "<a href=\"jav&Tab;ascript:alert(1)\">c</a><a href=\"&#0000106avascript:alert(1)\">d</a>"
       "<a href=\" java\nscript:alert(1)\">e</a><a href=JaVaScRiPt:alert(1)>f</a>",
       "<a>a</a><a>b</a><a>c</a><a>d</a><a>e</a><a>f</a>"},
      {"<a href=vbscript:msgbox(1)>v</a><a href=\"data:text/html,<script>alert(1)</script>\">d</a>"
       "<img src=\"data:image/gif;base64,R0lG\">",
       "<a>v</a><a>d</a><img>"},
      {"<a href=`javascript:alert(1)`>b</a><img src=`x`onerror=alert(1)>",
       "<a href=\"`javascript:alert(1)`\">b</a><img src=\"`x`onerror=alert(1)\">"},
      {"<img src=x onerror=alert(1)//", ""},
      {"<img src=x:alert(alt) onerror=eval(src) alt=0>", "<img alt=\"0\">"},
      {"<table background=javascript:alert(1)><tr><td background=\"http://x.example/a.gif\">t</table>",
       "<table><tbody><tr><td background=\"http://x.example/a.gif\">t</td></tr></tbody></table>"},
      {"<base href=javascript:/><meta http-equiv=refresh content=\"0;url=javascript:alert(1)\">"
       "<link rel=stylesheet href=//elsewhere.example/x.css>正文",
       "正文"},
      // Forms, nested or not; select and option; table foster-parenting.
      {"<form><form><input formaction=javascript:alert(1)><button formaction=javascript:alert(2)>b</button></form>", ""},
      {"<form id=f></form><button form=f formaction=javascript:alert(1)>x</button>", ""},
      {"<select><option>甲<img src=x onerror=alert(1)></option></select>后", "后"},
      {"<select><template><img src=x onerror=alert(1)></template></select>", ""},
      {"<table><img src=x onerror=alert(1)><a href=javascript:alert(1)>x</a><style><img src=x onerror=alert(1)>"
       "</style><tr><td>c</table>",
       "<img src=\"x\"><a>x</a><table><tbody><tr><td>c</td></tr></tbody></table>"},
      {"<table><tr><td>a</td></tr>寄<tr><td>b</td></tr></table>",
       "寄<table><tbody><tr><td>a</td></tr><tr><td>b</td></tr></tbody></table>"},
      {"<object data=javascript:alert(1)><embed src=javascript:alert(1)><applet code=x></applet></object>"
       "<iframe src=javascript:alert(1)></iframe><frameset><frame src=javascript:alert(1)></frameset>",
       ""},
      {"<video><source onerror=alert(1)></video><audio src=x onerror=alert(1)></audio><map><area href=javascript:alert(1)>"
       "</map>", ""},
  });
}

// The shared table of hostile forms (the page builder's view of them is
// tested with the article pages, a browser's in the end-to-end tests).
TEST(ContentCleanerTest, TheHostileFormsLeaveNoScript) {
  for (const char* form : qw::test::kHostileForms) {
    const std::string cleaned =
        ContentCleaner::clean(qw::test::hostileMarkup(form, "alert(1)", "http://x.com.cn/"));
    EXPECT_EQ(qw::test::notAllowListed(cleaned), "") << form;
    EXPECT_EQ(qw::test::neverWritten(cleaned), "") << form;
    EXPECT_EQ(ContentCleaner::clean(cleaned), cleaned) << form;
  }
}

// A control byte before "javascript:" in the three places a browser would
// follow it: the address goes, or it is written with the byte replaced
// (U+FFFD, as the parser reads it), which a browser does not skip.
TEST(ContentCleanerTest, ControlBytesBeforeAScriptSchemeLeaveNoAddress) {
  for (int c = 0x01; c <= 0x1f; ++c) {
    const std::string b(1, static_cast<char>(c));
    for (const std::string& in : {"<iframe src=\"" + b + "javascript:alert(1)\"></iframe>",
                                  "<a href=\"" + b + "javascript:alert(1)\">x</a>",
                                  "<form action=\"" + b + "javascript:alert(1)\"><input type=submit></form>",
                                  "<a href=\"&#" + std::to_string(c) + ";javascript:alert(1)\">x</a>"}) {
      const std::string cleaned = ContentCleaner::clean(in);
      EXPECT_EQ(qw::test::notAllowListed(cleaned), "") << c << ": " << cleaned;
      for (char b : cleaned) EXPECT_FALSE(b > 0 && b < 0x20 && b != '\t' && b != '\n') << c << ": " << cleaned;
    }
  }
}

// Markup whose first writing reads back otherwise (a link the parser
// leaves open around a table, a control character it reads as U+FFFD only
// once written out) is read and written again until it settles.
TEST(ContentCleanerTest, TheOutputIsReadAgainUntilItSettles) {
  expectCleaned({
      {"<a><table><a>", "<a></a><a></a><table></table>"},
      {"<a href=x>1<table><a href=y>2</a></table>", "<a href=\"x\">1</a><a href=\"y\">2</a><table></table>"},
      {"a&#1;b", "a\xef\xbf\xbd" "b"},
  });
}

// A control character inside an address (not only before its scheme,
// where it is trimmed as a browser trims it): as a character reference it
// takes the address with it, and so does a typed form feed; any other
// typed one the parser reads as U+FFFD, which no browser skips. Tabs and
// line breaks are removed.
TEST(ContentCleanerTest, AControlCharacterInsideAnAddressTakesTheAddress) {
  const std::string replaced = "\xef\xbf\xbd";
  for (int c = 0x01; c <= 0x1f; ++c) {
    if (c == '\t' || c == '\n' || c == '\r') continue;
    const std::string typed(1, static_cast<char>(c)), ref = "&#" + std::to_string(c) + ";";
    EXPECT_EQ(ContentCleaner::clean("<a href=\"http://x.example/a" + ref + "b.html\">x</a>"), "<a>x</a>") << c;
    EXPECT_EQ(ContentCleaner::clean("<img src=\"java" + ref + "script:alert(1)\">"), "<img>") << c;
    EXPECT_EQ(ContentCleaner::clean("<a href=\"http://x.example/a" + typed + "b.html\">x</a>"),
              c == '\f' ? "<a>x</a>" : "<a href=\"http://x.example/a" + replaced + "b.html\">x</a>")
        << c;
  }
  EXPECT_EQ(ContentCleaner::clean("<a href=\"http://x.example/a&#9;b&#10;c\r.html\">x</a>"),
            "<a href=\"http://x.example/abc.html\">x</a>");
}

// Markup that the parser's rules nest without bound or keep changing still
// comes out in a settled form: below 200 written elements the tags go and
// the text stays, and tags nested deeper than the parse is allowed to go
// never reach it (their text stays too).
TEST(ContentCleanerTest, DeepAndGrowingMarkupSettles) {
  std::string deep, deeper, growing;
  for (int i = 0; i < 800; ++i) deep += "<div>";
  deep += "底";
  for (int i = 0; i < 5000; ++i) deeper += "<span>";
  deeper += "深";
  for (int i = 0; i < 300; ++i) growing += "<b class=c" + std::to_string(i) + ">";
  for (int i = 0; i < 300; ++i) growing += "<p>x";
  for (const std::string& in : {deep, deeper, growing}) {
    const std::string cleaned = ContentCleaner::clean(in);
    EXPECT_EQ(ContentCleaner::clean(cleaned), cleaned);
    EXPECT_EQ(qw::test::notAllowListed(cleaned), "");
    EXPECT_LT(cleaned.size(), in.size() * 8 + 4096);
  }
  const std::string cleaned = ContentCleaner::clean(deep);
  EXPECT_NE(cleaned.find("<div>底</div>"), std::string::npos);
  EXPECT_EQ(cleaned.substr(0, 200 * 5), [] { std::string s; for (int i = 0; i < 200; ++i) s += "<div>"; return s; }());
  EXPECT_NE(ContentCleaner::clean(deeper).find("深"), std::string::npos);
}

TEST(ContentCleanerTest, TheAllowListAnswersByName) {
  EXPECT_TRUE(ContentCleaner::allowedElement("img"));
  EXPECT_FALSE(ContentCleaner::allowedElement("script"));
  EXPECT_TRUE(ContentCleaner::allowedAttribute("img", "src"));
  EXPECT_TRUE(ContentCleaner::allowedAttribute("td", "title"));
  EXPECT_FALSE(ContentCleaner::allowedAttribute("img", "onerror"));
  EXPECT_FALSE(ContentCleaner::allowedAttribute("p", "href"));
  EXPECT_FALSE(ContentCleaner::allowedAttribute("script", "title"));
}

}  // namespace
