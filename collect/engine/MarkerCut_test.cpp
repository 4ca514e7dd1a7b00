/*
 * Checks MarkerCut's cuts and link answers on literal input, with no fetch and no page context.
 * The failure answer is spelled out as "$False$" instead of being taken from the constant, so a
 * changed constant shows up here. body() and paging() take their markers by non-const reference
 * and change them, so their tests pass named strings; the other functions are given literals or
 * temporary values.
 */
#include "collect/engine/MarkerCut.h"

#include <gtest/gtest.h>

using qw::Variant;
using qw::collect::MarkerCut;

namespace {

TEST(MarkerCutTest, BodyCutsBetweenMarkersWithoutRegardToCaseAndLowersTheCallersMarkers) {
  std::string s = "<TD Class=T>", e = "</td>";
  // The first end marker behind the start marker wins in either case: "</TD>" ends the cut at
  // "Hello", although a "</td>" follows later.
  EXPECT_EQ(MarkerCut::body(Variant("x<td class=t>Hello</TD>y</td>"), s, e, false, false), "Hello");
  EXPECT_EQ(s, "<td class=t>");
  EXPECT_EQ(e, "</td>");
  std::string a = "[", b = "]";
  EXPECT_EQ(MarkerCut::body(Variant("[]"), a, b, false, false), "$False$") << "nothing between the markers";
  // With both markers kept, the same text gives a result, so it is an empty cut that counts as
  // nothing found.
  EXPECT_EQ(MarkerCut::body(Variant("[]"), a, b, true, true), "[]");
  EXPECT_EQ(MarkerCut::body(Variant("$False$"), a, b, false, false), "$False$");
  EXPECT_EQ(MarkerCut::body(Variant(Variant::Null), a, b, false, false), "$False$");
  std::string none = "";
  EXPECT_EQ(MarkerCut::body(Variant("[x]"), none, b, false, false), "$False$");
}

TEST(MarkerCutTest, ListTakesMarkersAsPatternsAndAnswersFalseForOnesThatCannotBeUsed) {
  EXPECT_EQ(MarkerCut::list(Variant("<a href=\"a.htm\">A</a> <a href='b.htm'>B</a>"), Variant("href="), Variant(">"),
                            false, false),
            "a.htm$Array$b.htm");
  EXPECT_EQ(MarkerCut::list(Variant("href=a\n>"), Variant("href="), Variant(">"), false, false), "$False$")
      << "a passage never reaches across a line feed";
  for (const char* bad : {"(", "[a", "(a|aa)+$"}) {
    // The closing "b" keeps "(a|aa)+$" from matching, and a run of 3000 "a" can be split in a huge
    // number of ways, so a backtracking search would not end in useful time.
    const std::string text = std::string(3000, 'a') + "b";
    EXPECT_EQ(MarkerCut::list(Variant(text), Variant(bad), Variant("(a|aa)+$"), false, false), "$False$") << bad;
  }
}

TEST(MarkerCutTest, PagingTakesTheStartMarkerNearestBeforeTheFirstEndMarker) {
  // Two "href=" stand before the end marker. The nearer one is used, and the cut loses its quotes.
  std::string s = "href=", e = ">下一页";
  EXPECT_EQ(MarkerCut::paging(Variant("<a href=\"1.htm\">上一页</a> <a href='2.htm'>下一页</a>"), s, e, false, false),
            "2.htm");
  std::string s2 = "href=", e2 = ">下一页";
  EXPECT_EQ(MarkerCut::paging(Variant(">下一页 <a href=x>"), s2, e2, false, false), "$False$");
}

TEST(MarkerCutTest, DefiniteUrlResolvesLinksAsTheHistoricRulesDo) {
  struct Case {
    const char* link;
    const char* page;
    const char* want;
  };
  // A last part without a dot is taken as a folder and gets a "/", as "list2" and "?page=2" show.
  // The same holds for the page: one ending in "/n" has "n" as its folder, so "a.htm" lands inside
  // it.
  const Case cases[] = {
      {"/img/a.gif", "http://h.cn/n/list.asp", "http://h.cn/img/a.gif"},
      {"./a.htm", "http://h.cn/n/list.asp", "http://h.cn/n/a.htm"},
      {"a.htm", "http://h.cn/n/list.asp", "http://h.cn/n/a.htm"},
      {"d/a.htm", "http://h.cn/n/list.asp", "http://h.cn/n/d/a.htm"},
      {"../a.htm", "http://h.cn/n/list.asp", "http://h.cn/a.htm"},
      {"../../../a.htm", "http://h.cn/n/list.asp", "http://h.cn/a.htm"},
      {"list2", "http://h.cn/n/list.asp", "http://h.cn/n/list2/"},
      {"?page=2", "http://h.cn/n/list.asp", "http://h.cn/n/?page=2/"},
      {"HTTP://Other.com/x.htm", "http://h.cn/n/list.asp", "HTTP://Other.com/x.htm"},
      {"a.htm", "http://h.cn/n", "http://h.cn/n/a.htm"},
      {"a.htm", "h.cn/n/", "http://h.cn/n/a.htm"},
      {"www.b.com", "http://h.cn/", "http://www.b.com/"},
      {"http://a.com/r.asp?u=http://b.com/", "http://h.cn/", "http://a.com/r.asp?u=b.com/"},
      // https is absolute too and keeps its scheme
      {"/a.htm", "https://h.cn/n/list.asp", "https://h.cn/a.htm"},
      {"https://s.com/p/a.htm", "http://h.cn/", "https://s.com/p/a.htm"},
      {"", "http://h.cn/", "$False$"},
      {"a.htm", "$False$", "$False$"},
  };
  for (const Case& c : cases) EXPECT_EQ(MarkerCut::definiteUrl(Variant(c.link), Variant(c.page)), c.want) << c.link;
}

TEST(MarkerCutTest, JoinCharAndCount) {
  EXPECT_EQ(MarkerCut::joinChar("a.asp"), "a.asp?");
  EXPECT_EQ(MarkerCut::joinChar("a.asp?x=1"), "a.asp?x=1&");
  EXPECT_EQ(MarkerCut::joinChar("a.asp?"), "a.asp?");
  EXPECT_EQ(MarkerCut::joinChar("a.asp?x=1&"), "a.asp?x=1&");
  // A "?" in first place does not count as an opened query, so another one is appended.
  EXPECT_EQ(MarkerCut::joinChar("?x"), "?x?");
  EXPECT_EQ(MarkerCut::countOf("aa", "aaaa"), 3);
}

}  // namespace
