/*
 * Pins the converters' exact output on small literal texts, odd results included, so a change to a
 * pattern or to the order of steps shows up as a changed string. The last test passes ubbCode()
 * output through ContentCleaner, the step that follows it in use, and checks what remains of the
 * markup.
 */
#include "collect/engine/TextCleaners.h"

#include <gtest/gtest.h>

#include "cms/ContentCleaner.h"
#include "host/text/CodePage.h"

using qw::Variant;
using qw::collect::TextCleaners;

namespace {

TEST(TextCleanersTest, FpHtmlEnCodeMakesOneLineOfPlainText) {
  EXPECT_EQ(TextCleaners::fpHtmlEnCode(Variant(Variant::Null)), "$False$");
  EXPECT_EQ(TextCleaners::fpHtmlEnCode(Variant("")), "");
  EXPECT_EQ(TextCleaners::fpHtmlEnCode(Variant("$False$")), "$False$");
  // "&nbsp;" becomes a blank, while the line break and the quotes vanish, so the last word joins
  // the one before it.
  EXPECT_EQ(TextCleaners::fpHtmlEnCode(Variant("<font color=red>公司&nbsp;新闻</font>\r\n\"词\"")), "公司 新闻词");
  EXPECT_EQ(TextCleaners::fpHtmlEnCode(Variant(" a  b\tc ")), "a  b c");
}

TEST(TextCleanersTest, CreateKeyWordMakesOverlappingWindowsOfAtMost253Characters) {
  EXPECT_EQ(TextCleaners::createKeyWord(Variant("新闻中心"), 2), "新闻|闻中|中心|心");
  EXPECT_EQ(TextCleaners::createKeyWord(Variant("abc"), 5), "abc|bc|c");
  EXPECT_EQ(TextCleaners::createKeyWord(Variant(""), 2), "$False$");
  std::string s85, s84;
  for (int i = 0; i < 85; ++i) s85 += "字";
  // One character takes three bytes in UTF-8, so this leaves 84 of them.
  s84 = s85.substr(3);
  // 84 full windows of 3 characters make 252, and the last short one makes 254; without the
  // closing "|" that is 253. With 84 characters the sum is 249 + 2 - 1 = 250.
  EXPECT_EQ(qw::text::charCount(TextCleaners::createKeyWord(Variant(s85), 2)), 253u);
  EXPECT_EQ(qw::text::charCount(TextCleaners::createKeyWord(Variant(s84), 2)), 250u);
}

TEST(TextCleanersTest, ScriptHtmlTreatsElementsByWay) {
  EXPECT_EQ(TextCleaners::scriptHtml("x<script>alert(1)</script>y", "Script", 2), "xy");
  EXPECT_EQ(TextCleaners::scriptHtml("x<script>\nalert(1)</script>y", "Script", 2), "x<script>\nalert(1)</script>y");
  // The name matches as a prefix, so the abbr tags go along with the a tags.
  EXPECT_EQ(TextCleaners::scriptHtml("<abbr>a</abbr><a href=x>b</a>", "A", 3), "ab");
  EXPECT_EQ(TextCleaners::scriptHtml("<iframe src=x></iframe>", "Iframe", 1), "</iframe>");
  EXPECT_EQ(TextCleaners::scriptHtml("<b>x</b>", "b", 4), "<b>x</b>");
}

TEST(TextCleanersTest, UbbCodeConvertsForumTagsAndDefusesScriptAddresses) {
  EXPECT_EQ(TextCleaners::ubbCode("[b]x[/b]", "/", "news"), "<b>x</b>");
  // Neither picture rule fits: one takes a single character, the other an address with its scheme.
  EXPECT_EQ(TextCleaners::ubbCode("[IMG]ab[/IMG]", "/", "news"), "[IMG]ab[/IMG]");
  EXPECT_NE(TextCleaners::ubbCode("[FLASH]a.swf[/FLASH]", "/", "news").find("/images/swf.gif"), std::string::npos);
  // The rule writes "em" itself and takes only "05" from the tag.
  EXPECT_EQ(TextCleaners::ubbCode("[em05]", "/", "news"), "<img src=/guestbook/images/emot/em05.gif border=0 align=middle>");
  EXPECT_EQ(TextCleaners::ubbCode("[url=javascript:alert(1)]x[/url]", "/", "news"),
            "<A HREF=\"&#106avascript:alert(1)\" TARGET=_blank>x</A>");
}

TEST(TextCleanersTest, DisplayEscapesAndTagStripping) {
  const std::string encoded = TextCleaners::dvHtmlEncode(Variant("a <b>\r\n\r\nc\r\nd"));
  // The "\r" are gone before line feeds are looked at, so the double break becomes one paragraph
  // change and the single one a "<BR> ".
  EXPECT_EQ(encoded, "a&nbsp;&lt;b&gt;</P><P> c<BR> d");
  EXPECT_EQ(TextCleaners::dvHtmlCode(Variant(encoded)), "a <b>\n\nc\nd");
  // The closing tag's match reaches to the later ">", so " a " goes with it.
  EXPECT_EQ(TextCleaners::noHtml(Variant("<b>x</b> a > b")), "x b");
  EXPECT_EQ(TextCleaners::filterJs(Variant("   ")), "");
  EXPECT_EQ(TextCleaners::filterJs(Variant("<a href=JavaScript:x>")), "<a href=&#106avascript:x>");
}

// The forum tags' pictures pass the cleaner as pictures and links, without
// the handlers the tags write (the focus blur and the resizing on load).
TEST(TextCleanersTest, TheCleanerKeepsTheForumTagsPicturesWithoutTheirHandlers) {
  const std::string img = TextCleaners::ubbCode("[IMG]http://h.cn/a.gif[/IMG]", "/", "news");
  EXPECT_EQ(qw::cms::ContentCleaner::clean(img),
            "<a href=\"http://h.cn/a.gif\" target=\"_blank\"><img src=\"http://h.cn/a.gif\" border=\"0\" "
            "alt=\"按此在新窗口浏览图片\"></a>");
  // The colour is written without quotes, so the rest of the tag's value becomes an attribute of
  // its own in the font element; the cleaner is expected to drop it and keep the colour.
  const std::string colour = TextCleaners::ubbCode("[color=red onmouseover=alert(6)]红[/color]", "/", "n");
  EXPECT_EQ(qw::cms::ContentCleaner::clean(colour), "<font color=\"red\">红</font>");
}

}  // namespace
