/*
 * Runs the dialog against a seeded database and checks both its page text and the JSID lists it
 * leaves behind. Each test starts from the same three snippets and three articles, and begins or
 * continues as the administrator once admin() fills the session. The list() helper reads an
 * article's stored list, so the tests see the effect of a post and not just its message.
 */
#include "website/dialogs/Article_AddToJS.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/SiteFixture.h"
#include "website/Pages.h"

using qw::Variant;
using qw::test::PageRequest;
using qw::test::SiteFixture;

namespace {

class AddToJSTest : public ::testing::Test {
 protected:
  // The page is run by its name in these tests, so the page table is handed to the fixture before
  // the first of them.
  static void SetUpTestSuite() { SiteFixture::useLinked(qw::site::kPageTable); }
  void SetUp() override {
    // Only W1 meets both conditions for being chosen. H1 has the right type but another kind of
    // definition, and S1 has a word definition but the wrong type.
    f.exec("INSERT INTO QW_JSFile (JSID, JSName, JSFileName, JSType, JSConfig) VALUES ('W1', '文字JS', 'w1.js', 1, ?)",
           {Variant("GetWordJS,A,10,0,0,,,,,,,,,,,,,,")});
    f.exec("INSERT INTO QW_JSFile (JSID, JSName, JSFileName, JSType, JSConfig) VALUES ('H1', '自由HTML', 'h1.js', 1, 'GetExtJS,<b>x</b>')");
    f.exec("INSERT INTO QW_JSFile (JSID, JSName, JSFileName, JSType, JSConfig) VALUES ('S1', '系统', 's1.js', 0, 'GetWordJS,x')");
    // The three starting lists cover an empty one, one whose key merely begins with W1, and one
    // that already holds W1.
    for (auto [key, list] : {std::pair{"N1", ""}, {"N2", "W10,"}, {"N3", "H1,W1,"}})
      f.exec("INSERT INTO QW_Article (NewsID, Tid, Title, Verific, JSID) VALUES (?, 'A1', 't', 1, ?)", {Variant(key), Variant(list)});
  }
  void admin() {
    f.session().set("Name", Variant("admin"));
    f.session().set("SuperTF", Variant(1));
  }
  qw::test::PageResult post(const std::string& ids, const std::string& jsid) {
    return f.harness().run("QW_Site.Article_AddToJS", {.method = "POST", .path = "/admin/Article/Article_AddToJS.asp",
                                                      .form = {{"NewsID", ids}, {"JSID", jsid}}});
  }
  std::string list(const char* key) { return f.scalar("SELECT JSID FROM QW_Article WHERE NewsID = ?", {Variant(key)}).text(); }
  SiteFixture f;
};

TEST_F(AddToJSTest, OffersWordSnippetsOnlyAndNeedsTheFreeSnippetRight) {
  auto refused = f.harness().run("QW_Site.Article_AddToJS", {.path = "/admin/Article/Article_AddToJS.asp", .query = {{"NewsID", "N1"}}});
  EXPECT_TRUE(refused.contains("你没有此项操作的权限")) << refused.text;
  // Posted before admin() is called, so the refusal must also keep the article's list unchanged.
  EXPECT_EQ(post("N1", "W1").text.find("已加入JS"), std::string::npos);
  EXPECT_EQ(list("N1"), "");
  admin();
  auto r = f.harness().run("QW_Site.Article_AddToJS", {.path = "/admin/Article/Article_AddToJS.asp", .query = {{"NewsID", "N1, N2"}}});
  EXPECT_TRUE(r.contains("<option value=\"W1\">文字JS</option>")) << r.text;
  EXPECT_FALSE(r.contains("H1"));
  EXPECT_FALSE(r.contains("S1"));
  EXPECT_TRUE(r.contains("value=\"N1, N2\""));
  EXPECT_TRUE(r.contains("(2篇文章)"));
}

TEST_F(AddToJSTest, AddsTheTokenOncePerArticleAndPublishesTheSnippet) {
  admin();
  // The blank before N3 is trimmed and the empty last piece dropped. The quoted piece is bound as
  // an ordinary key, finds no article and is passed over.
  auto r = post("N1,N2, N3,' OR 1=1,", "W1");
  EXPECT_TRUE(r.contains("已加入JS")) << r.text;
  EXPECT_EQ(list("N1"), "W1,");
  EXPECT_EQ(list("N2"), "W10,W1,") << "a longer key is another snippet's";
  EXPECT_EQ(list("N3"), "H1,W1,") << "once";
  post("N1", "W1");
  EXPECT_EQ(list("N1"), "W1,");
  EXPECT_TRUE(std::filesystem::exists(f.siteRoot() / "JSFiles" / "w1.js"));
  // Four ways to fail the check: the wrong kind, the wrong type, no key at all, and a key with no
  // row.
  for (const char* bad : {"H1", "S1", "", "W9"}) {
    EXPECT_TRUE(post("N1", bad).contains("请选择一个文字型自由JS!")) << bad;
  }
  EXPECT_EQ(list("N1"), "W1,");
  EXPECT_TRUE(post("", "W1").contains("请先选择要加入JS的文章!"));
}

}  // namespace
