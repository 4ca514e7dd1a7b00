/*
 * Checks the exact text of the paging bar by calling the members by name on a Common object, as
 * pages do. Most tests use para(), which returns the bar from ShowPagePara; the two writing
 * members are checked through the page's output. The expected arrows are spelled out again here,
 * so a change to the pager's own constants makes the exact comparison fail.
 */
#include "common/services/AdminPager.h"

#include <gtest/gtest.h>

#include "tests/support/SiteFixture.h"

using qw::Variant;
using qw::common::Common;
using qw::test::SiteFixture;

namespace {

const std::string kFirst = "<font face='webdings' size='2' title='第一页'>9</font>";
const std::string kPrev = "<font face='webdings' size='2' title='上一页'>3</font>";
const std::string kNext = "<font face='webdings' size='2' title='下一页'>4</font>";
const std::string kLast = "<font face='webdings' size='2' title='最后一页'>:</font>";

struct AdminPagerTest : ::testing::Test {
  // The order of these three matters: page is made from f and c from page, and members are
  // initialised from top to bottom.
  SiteFixture f;
  qw::test::SitePage page = f.page();
  Common& c = f.common(page);

  // Fixes the file name and the unit; the defaults give a bar without jump list whose links end in
  // "&ID=5".
  std::string para(Variant total, Variant perPage, Variant current, Variant jump = false,
                   Variant params = "ID=5") {
    return c.call("ShowPagePara", total, perPage, "List.asp", jump, "条", current, params).str();
  }
  static size_t count(const std::string& s, const std::string& part) {
    size_t n = 0;
    // Moves on by one character after a hit, so overlapping matches would count as well.
    for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) ++n;
    return n;
  }
};

TEST_F(AdminPagerTest, FirstOfTwoPagesWithTheJumpList) {
  EXPECT_EQ(para(21, 20, 1, true),
            "页次：<font color=red>1</font>/2页 共有:21条 每页:20条 " + kFirst + " " + kPrev + " " +
                " <a href=List.asp?page=2&ID=5>" + kNext + "</a> <a href=List.asp?page=2&ID=5>" + kLast + "</a> " +
                "GO:<select  onChange='location.href=this.value;' style='width:55;' name='select'>"
                "<option value=List.asp?page=1&ID=5 selected>NO.1</option>"
                "<option value=List.asp?page=2&ID=5>NO.2</option></select>");
}

TEST_F(AdminPagerTest, ArrowsLinkWhereThereIsAPageToGoTo) {
  // links holds the target pages in the order of the arrows. On page 2 of 3, first and previous
  // both go to 1, next and last both to 3.
  struct Case { long total, current; std::vector<int> links; bool nextPlain; } cases[] = {
      {60, 2, {1, 1, 3, 3}, false},   // middle page: all four arrows are links
      {60, 3, {1, 2}, true},          // last page: next and last are plain
      {60, 5, {1, 4}, true},          // beyond the last page
  };
  for (auto& k : cases) {
    std::string bar = para(k.total, 20, k.current);
    std::string links;
    // The link prefix is 8 + 8 + 6 = 22 characters long. Taking one character after it is enough
    // because the pages here have one digit.
    for (size_t at = bar.find("<a href="); at != std::string::npos; at = bar.find("<a href=", at + 1))
      links += bar.substr(at + 22, 1);  // the digit after "<a href=List.asp?page="
    std::string want;
    for (int p : k.links) want += std::to_string(p);
    EXPECT_EQ(links, want) << k.current;
    // A linked arrow is followed by "</a>", so this run of blanks and arrows occurs only when both
    // are plain.
    EXPECT_EQ(bar.find(" " + kNext + " " + kLast + " ") != std::string::npos, k.nextPlain) << k.current;
    EXPECT_NE(bar.find("<font color=red>" + std::to_string(k.current) + "</font>/3页"), std::string::npos);
    EXPECT_EQ(bar.find("GO:"), std::string::npos);
  }
  // Page 5 of 3 marks no page of the jump list.
  EXPECT_EQ(para(60, 20, 5, true).find("selected"), std::string::npos);
  // 60 rows at 20 a page make three options.
  EXPECT_EQ(count(para(60, 20, 2, true), "<option"), 3u);
  // Only the boolean true adds the jump list.
  EXPECT_EQ(para(60, 20, 2, "true").find("GO:"), std::string::npos);
}

TEST_F(AdminPagerTest, OnePageOrNoneHasNoBar) {
  // The first three come to 0, 1 and 1 pages; the last two stop at the page size, before any
  // division.
  struct Case { Variant total, perPage; } cases[] = {
      {0, 20}, {20, 20}, {1, 20}, {21, 0}, {21, -5},
  };
  for (auto& k : cases) EXPECT_EQ(para(k.total, k.perPage, 1, true), "") << k.total.text() << "/" << k.perPage.text();
  // Each of the three numbers is converted before the pager can return early, so a text in any of
  // these places raises.
  EXPECT_THROW(para("many", 20, 1), qw::Error);
  EXPECT_THROW(para(21, "twenty", 1), qw::Error);
  EXPECT_THROW(para(21, 20, "first"), qw::Error);
}

TEST_F(AdminPagerTest, LinksCarryTheParameterString) {
  // An empty parameter string leaves a lone "&".
  EXPECT_NE(para(41, 20, 1, false, "").find("<a href=List.asp?page=2&>"), std::string::npos);
  // ShowPage's links carry the page alone, and it writes the bar.
  c.call("ShowPage", 41, 20, "List.asp", false, "个", 2);
  // One full page has an empty bar, so this call writes nothing and the count at the end stays 1.
  c.call("ShowPage", 20, 20, "List.asp", false, "个", 1);
  std::string out = page.output();
  // On page 2 the first and previous arrows both lead to page 1, with nothing after the number.
  EXPECT_NE(out.find("<a href=List.asp?page=1>" + kFirst + "</a> <a href=List.asp?page=1>" + kPrev + "</a> "),
            std::string::npos);
  EXPECT_EQ(count(out, "页次"), 1u);
}

// The returning form runs first on the same page. The output equals one bar exactly, so that call
// wrote nothing itself.
TEST_F(AdminPagerTest, ShowPageParamterWritesWhatShowPageParaReturns) {
  std::string text = para(95, 10, 4, true, "Key=%D6%D0");
  c.call("ShowPageParamter", 95, 10, "List.asp", true, "条", 4, "Key=%D6%D0");
  EXPECT_EQ(page.output(), text);
}

// Blank, quote and angle brackets are encoded while the slash stays, so "</script>" becomes
// "%3C/script%3E".
TEST_F(AdminPagerTest, CallerTextCannotEndTheLinkEarly) {
  std::string bar = para(41, 20, 1, true, "Key=a b'><script>x</script>");
  EXPECT_EQ(bar.find("<script>"), std::string::npos);
  EXPECT_NE(bar.find("<a href=List.asp?page=2&Key=a%20b%27%3E%3Cscript%3Ex%3C/script%3E>"), std::string::npos) << bar;
}

}  // namespace
