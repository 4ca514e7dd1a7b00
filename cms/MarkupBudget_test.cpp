#include "cms/MarkupBudget.h"

#include <gtest/gtest.h>

#include <string>

#include "cms/ContentCleaner.h"
#include "tests/support/CleanMarkupCheck.h"

using qw::cms::MarkupBudget;

namespace {

std::string repeated(const std::string& unit, size_t times) {
  std::string s;
  s.reserve(unit.size() * times);
  for (size_t i = 0; i < times; ++i) s += unit;
  return s;
}

// Within both bounds a text is given back as it is, whatever it holds.
TEST(MarkupBudgetTest, TextWithinTheBoundsIsGivenBackUnchanged) {
  const std::string ordinary =
      "<P align=center>正文<b>粗<i>斜</b>体</i><table><tr><td>格<td>二</table><ul><li>一<li>二</ul>"
      "<script>if (a < b) document.write('<div>')</script><!-- <div> --><textarea><p></textarea>"
      "<a title=\"x>y\" href='z'>链</a><br/><img src=x>" +
      repeated("<div>", 300) + "底";
  const MarkupBudget::Bounded b = MarkupBudget::bound(ordinary);
  EXPECT_EQ(b.html, ordinary);
  EXPECT_FALSE(b.overBudget);
}

// Shapes that the parser nests (or opens again) although their tags seem
// to close: whatever is left of them, the parser never holds more than
// kMaxDepth elements open, and the text stays.
TEST(MarkupBudgetTest, NoShapeNestsTheParseBeyondTheDepth) {
  for (const std::string& unit : {
           std::string("<div>"),               // plain nesting
           std::string("<b><i><u>"),           // formatting elements
           std::string("<table><tr><td>"),     // tables in cells, with the rows the parser adds
           std::string("<table><td>"),         // the row body and row it adds on its own
           std::string("<div><table></div>"),  // an end tag that a table keeps out
           std::string("<div><marquee></div>"),  // ... or any element that ends a scope
           std::string("<div><table><td></div>"),
           std::string("<span><div></span>"),  // a phrase's end tag that a block keeps out
           std::string("<b><div></b>"),        // formatting closed across a block
           std::string("<li><ul>"),            // lists
           std::string("<svg><link>"),         // foreign content, where no element is void
           std::string("<svg><style><div>"),   // no raw text inside foreign content
           std::string("<select><div>"),
       }) {
    const std::string in = repeated(unit, 3000) + "底";
    const MarkupBudget::Bounded b = MarkupBudget::bound(in);
    EXPECT_LE(qw::test::parsedDepth(b.html), MarkupBudget::kMaxDepth + 2) << unit;  // + html and body
    EXPECT_NE(b.html.find("底"), std::string::npos) << unit;
  }
  // Tags the parser ignores open nothing that a later tag could close back
  // to (a cell outside any table, tags inside a select, a form inside a
  // form, a self-closed svg, a link the next one takes out, elements the
  // parser makes and closes at once).
  const std::string spans = repeated("<span>", 300), divs = repeated("<div>", 300);
  for (const std::string& unit : {"<x><tr><td>a</td></tr>x<tr><td>" + divs, "<select><p><input>" + divs + "<div>",
                                  "<form><p>" + spans + "<form>", "<svg/>" + spans + "</svg>",
                                  "<a><div><a></a></div>" + spans + "</a>", "<isindex>" + spans + "</isindex>",
                                  "<menuitem>" + spans + "</menuitem>",
                                  // inside SVG and MathML every tag nests, and no HTML end tag closes them
                                  std::string("<svg><body>"), std::string("<svg><br>"), "<math><mi><div>" + divs + "</mi>",
                                  "<svg><title><b>" + spans + "</title></svg>"})
    EXPECT_LE(qw::test::parsedDepth(MarkupBudget::bound(repeated(unit, unit.size() < 20 ? 600 : 4)).html),
              MarkupBudget::kMaxDepth + 2)
        << unit.substr(0, 40);
  // Formatting closed by a paragraph's end is opened again in the next one.
  std::string reopened;
  for (int i = 0; i < 3000; ++i) reopened += "<p><font class=c" + std::to_string(i) + ">x</p>";
  EXPECT_LE(qw::test::parsedDepth(MarkupBudget::bound(reopened).html), MarkupBudget::kMaxDepth + 2);
}

// Tags beyond the depth go one by one; the rest of the text is untouched.
TEST(MarkupBudgetTest, TagsBeyondTheDepthGoAndTheirTextStays) {
  const std::string in = repeated("<div>", MarkupBudget::kMaxDepth + 10) + "底" + repeated("</div>", 5) + "<p>后</p>";
  const MarkupBudget::Bounded b = MarkupBudget::bound(in);
  EXPECT_EQ(b.html, repeated("<div>", MarkupBudget::kMaxDepth) + "底" + repeated("</div>", 5) + "<p>后</p>");
  EXPECT_FALSE(b.overBudget);
}

// What is left never joins into tags that were not there: a "<" of the
// text before a tag that goes stays text.
TEST(MarkupBudgetTest, NoTagIsMadeOfWhatIsLeft) {
  const std::string deep = repeated("<div>", MarkupBudget::kMaxDepth) + repeated("<<div>div>", 50);
  EXPECT_EQ(MarkupBudget::bound(deep).html, repeated("<div>", MarkupBudget::kMaxDepth) + repeated("&lt;div>", 50));
  const MarkupBudget::Bounded over = MarkupBudget::bound(repeated("<<b>b>x</b>", 300000));
  EXPECT_TRUE(over.overBudget);
  EXPECT_TRUE(over.html == repeated("&lt;b>x", 300000)) << over.html.substr(0, 200);
}

// Past the work budget only text is left, from the start, and the cleaner
// keeps that text: a text of many elements or of costly misnesting alike.
TEST(MarkupBudgetTest, PastTheWorkBudgetOnlyTextIsLeft) {
  for (const std::string& unit : {std::string("<b>字</b>"), std::string("<p><i class=a>字</p>"),
                                  std::string("<div><table></div>字")}) {
    const std::string in = repeated(unit, 300000) + "<script>x</script><!--c--><b>尾</b>";
    const MarkupBudget::Bounded b = MarkupBudget::bound(in);
    EXPECT_TRUE(b.overBudget) << unit;
    EXPECT_TRUE(b.html == repeated("字", 300000) + "尾") << unit << ": " << b.html.substr(0, 200);
    const std::string cleaned = qw::cms::ContentCleaner::clean(in);
    EXPECT_TRUE(cleaned == repeated("字", 300000) + "尾") << unit << ": " << cleaned.substr(0, 200);
  }
  // Formatting elements closed by a paragraph, opened again before the
  // text of every later one, cost the parser an element each time.
  std::string reopening = "<p>";
  for (int i = 0; i < 400; ++i) reopening += "<font class=c" + std::to_string(i) + ">";
  reopening += "</p>" + repeated("<p>字</p>", 20000);
  EXPECT_TRUE(MarkupBudget::bound(reopening).overBudget);
  const std::string within = repeated("<b>字</b>", 1000);
  EXPECT_FALSE(MarkupBudget::bound(within).overBudget);
  EXPECT_EQ(qw::cms::ContentCleaner::clean(within), within);
}

}  // namespace
