/*
 * Requests the colour dialog through the fixture's harness and checks the markup that comes back.
 * A session without a Name must yield the refusal and no palette cell; one with a Name must yield
 * the grid. Nothing runs the dialog's script: its code check and its return call are looked up as
 * text in the page.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "tests/support/SiteFixture.h"
#include "website/Pages.h"

using qw::Variant;
using qw::test::PageResult;
using qw::test::SiteFixture;

namespace {

class SelectColorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SiteFixture::useLinked(qw::site::kPageTable); }
  PageResult open() { return f.harness().run("QW_Site.SelectColor", {.path = "/admin/Editor/SelectColor.asp"}); }
  SiteFixture f;
};

TEST_F(SelectColorTest, VisitorGetsTheRefusalAndNoPalette) {
  auto r = open();
  EXPECT_TRUE(r.contains("你没有此项操作的权限"));
  EXPECT_TRUE(r.contains("window.close()"));
  EXPECT_FALSE(r.contains("data-color"));
}

TEST_F(SelectColorTest, PaletteOffersEveryWebColourAndGreysAsHashAndSixHexDigits) {
  f.session().set("Name", Variant("admin"));
  auto r = open();
  // Spells out one cell's attributes in exact order and spacing, so a cell written differently is
  // not matched and shows up as a short count below.
  static const std::regex cell(R"re(<td data-color="([^"]*)" title="([^"]*)" style="background:([^"]*)"></td>)re");
  static const std::regex code("#[0-9A-F]{6}");
  std::set<std::string> codes;
  size_t cells = 0;
  for (std::sregex_iterator it(r.text.begin(), r.text.end(), cell), end; it != end; ++it, ++cells) {
    const std::string c = (*it)[1];
    EXPECT_TRUE(std::regex_match(c, code)) << c;
    EXPECT_EQ((*it)[2], c);
    EXPECT_EQ((*it)[3], c);
    codes.insert(c);
  }
  EXPECT_EQ(cells, 13u * 18u);  // twelve rows of web colours, one of greys
  for (const char* c : {"#000000", "#FFFFFF", "#FF0000", "#00FF00", "#0000FF", "#3399CC", "#0F0F0F", "#F0F0F0"})
    EXPECT_TRUE(codes.count(c)) << c;
  // The grid has 234 cells but 232 distinct codes: 12 x 18 = 216 web colours, and 16 of the 18
  // greys are new.
  EXPECT_EQ(codes.size(), 216u + 16u) << "black and white stand in both sets";
  // The answer goes back through the dialog helper; a typed code is checked first.
  EXPECT_TRUE(r.contains("<script language=\"JavaScript\" src=\"../JS/Public.js\"></script>"));
  EXPECT_TRUE(r.contains("DialogReturn(c)"));
  EXPECT_TRUE(r.contains("/^#[0-9A-F]{6}$/.test(v)"));
}

}  // namespace
