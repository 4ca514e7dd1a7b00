// The page that holds the snippet editors, and the article list of a free
// snippet.
#include "website/snippets/JSEditFrame.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/SiteFixture.h"
#include "website/Pages.h"

using qw::Variant;
using qw::test::Fields;
using qw::test::SiteFixture;

namespace {

constexpr const char* kRefused = "你没有此项操作的权限";

// Each test starts with SuperTF 1, which needs no PowerList, and lowers it near its end to check
// the refusals.
class SnippetSitePagesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SiteFixture::useLinked(qw::site::kPageTable); }
  void SetUp() override {
    f.session().set("Name", Variant("admin"));
    f.session().set("SuperTF", Variant("1"));
  }
  std::string run(const char* progId, Fields query) {
    // progId picks the page; the path is the same for both pages tested here.
    auto r = f.harness().run(progId, {.path = "/admin/Template/JS/Page.asp", .query = std::move(query)});
    EXPECT_FALSE(r.failed()) << r.outcome.errorDescription;
    return r.text;
  }
  std::string frameSrc(const std::string& page) {
    // The whole run of attributes is searched first, so no other src is taken by mistake. Reading
    // up to the next quote works because quotes inside the address are encoded. A page without the
    // frame, such as a refusal, gives a marker that fails the comparison.
    size_t at = page.find("name=\"JSFrame\" id=\"JSFrame\" src=\"");
    if (at == std::string::npos) return "<no frame>";
    at = page.find("src=\"", at) + 5;
    return page.substr(at, page.find('"', at) - at);
  }
  // Stored directly, past the saver's checks, so a shortened definition will do and the file name
  // may repeat.
  void addSnippet(const std::string& jsid, int type, const std::string& config, const std::string& name) {
    f.exec("INSERT INTO QW_JSFile (JSID, JSName, JSFileName, JSType, JSConfig, OrderID) VALUES (?, ?, 'a.js', ?, ?, 1)",
           {Variant(jsid), Variant("{JS_" + name + "}"), Variant(type), Variant(config)});
  }
  SiteFixture f;
};

TEST_F(SnippetSitePagesTest, NewSnippetsOfferTheEditorsOfTheirTypeStoredOnesOpenTheirKinds) {
  // The quote in FolderID has to come out as %22, or it would end the src attribute early. No Kind
  // is given, so the first free editor is shown and its button is disabled.
  std::string free = run("QW_Site.JSEditFrame", {{"JSType", "1"}, {"FolderID", "2024\"x"}, {"Page", "3"}});
  EXPECT_EQ(frameSrc(free), "AddExtJS.asp?JSID=&amp;FolderID=2024%22x&amp;Page=3&amp;KeyWord=&amp;SearchType=&amp;StartDate=&amp;EndDate=");
  for (const char* part : {"value=\"自由HTML\" disabled", "value=\"文字列表\"", "ButtonSymbol=JSADD"})
    EXPECT_NE(free.find(part), std::string::npos) << part;
  EXPECT_EQ(free.find("滚动文章"), std::string::npos) << "system kinds are not offered for free snippets";

  EXPECT_EQ(frameSrc(run("QW_Site.JSEditFrame", {{"JSType", "1"}, {"Kind", "AddWordJS.asp"}})).substr(0, 14),
            "AddWordJS.asp?");
  EXPECT_EQ(frameSrc(run("QW_Site.JSEditFrame", {{"JSType", "0"}, {"Kind", "AddWordJS.asp"}})).substr(0, 15),
            "AddClassJS.asp?")
      << "a kind of the other type gives the type's first editor";
  // A Kind that matches no table entry leaves no trace in the frame's address.
  EXPECT_EQ(frameSrc(run("QW_Site.JSEditFrame", {{"JSType", "0"}, {"Kind", "javascript:x"}})).substr(0, 15),
            "AddClassJS.asp?");

  // The page reads just the leading token of a definition, so these need no full set of values.
  // The tag in the first name shows whether names are escaped in the bar.
  addSnippet("2024000000000001", 0, "GetMarqueeArticle,0", "滚<b>");
  addSnippet("2024000000000002", 1, "GetWordJS,A", "词");
  std::string marquee = run("QW_Site.JSEditFrame", {{"JSType", "0"}, {"JSID", "2024000000000001"}});
  EXPECT_EQ(frameSrc(marquee).substr(0, 46), "AddMarqueeArticleJS.asp?JSID=2024000000000001&");
  EXPECT_NE(marquee.find("{JS_滚&lt;b&gt;}"), std::string::npos);
  EXPECT_NE(marquee.find("ButtonSymbol=JSEDIT"), std::string::npos);
  std::string word = run("QW_Site.JSEditFrame", {{"JSType", "1"}, {"JSID", "2024000000000002"}});
  EXPECT_NE(word.find("../JSFreeView.asp?JSID=2024000000000002"), std::string::npos);

  // This JSID exists but belongs to a system snippet, so asking for it as a free one is an error,
  // not a fall back to the default editor.
  EXPECT_NE(run("QW_Site.JSEditFrame", {{"JSType", "1"}, {"JSID", "2024000000000001"}}).find("参数传递出错!"),
            std::string::npos);
  EXPECT_NE(run("QW_Site.JSEditFrame", {{"JSType", "2"}}).find(kRefused), std::string::npos);
  // With just the right for free snippets, type 0 is refused; type 2 above was refused even with
  // SuperTF 1.
  f.session().set("SuperTF", Variant("0"));
  f.session().set("PowerList", Variant("QWTemplatePower,QWTL10004"));
  EXPECT_NE(run("QW_Site.JSEditFrame", {{"JSType", "0"}}).find(kRefused), std::string::npos);
}

TEST_F(SnippetSitePagesTest, FreeViewListsTheSnippetsArticlesByWholeTokenAPageAtATime) {
  addSnippet("2024000000000002", 1, "GetWordJS,A", "词");
  // n1 to n24 carry the JSID as a whole token after another key, while n25 has it just as the tail
  // of a longer key. So 24 articles belong: 20 on page 1 (n24 to n5) and four on page 2 (n4 to
  // n1).
  for (int i = 1; i <= 25; ++i)
    f.exec("INSERT INTO QW_Article (NewsID, Title, JSID, Verific) VALUES (?, ?, ?, 1)",
           {Variant("n" + std::to_string(i)), Variant("标题<" + std::to_string(i) + ">"),
            Variant(i == 25 ? "12024000000000002," : "9,2024000000000002,")});
  std::string first = run("QW_Site.JSFreeView", {{"JSID", "2024000000000002"}});
  EXPECT_NE(first.find("(共24篇)"), std::string::npos) << "a longer key holding the JSID is not a member";
  EXPECT_NE(first.find("value=\"n24\""), std::string::npos) << "newest first";
  EXPECT_EQ(first.find("value=\"n4\""), std::string::npos);
  EXPECT_NE(first.find("标题&lt;24&gt;"), std::string::npos);
  EXPECT_NE(first.find("action=\"JS_ArticleMoveOut.asp?Page=1\""), std::string::npos);
  // Page 9 is past the end and is brought back to 2, which must also show in the form's action.
  std::string second = run("QW_Site.JSFreeView", {{"JSID", "2024000000000002"}, {"Page", "9"}});
  EXPECT_NE(second.find("value=\"n4\""), std::string::npos);
  EXPECT_EQ(second.find("value=\"n5\""), std::string::npos);
  EXPECT_NE(second.find("action=\"JS_ArticleMoveOut.asp?Page=2\""), std::string::npos);

  // An unknown JSID still gets a page, with the notice in its heading.
  EXPECT_NE(run("QW_Site.JSFreeView", {{"JSID", "404"}}).find("JS不存在"), std::string::npos);
  f.session().set("SuperTF", Variant("0"));
  // The right for system snippets does not open this page.
  f.session().set("PowerList", Variant("QWTemplatePower,QWTL10003"));
  EXPECT_NE(run("QW_Site.JSFreeView", {{"JSID", "2024000000000002"}}).find(kRefused), std::string::npos);
}

}  // namespace
