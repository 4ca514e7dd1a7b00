// Snippet deletion and the article move-out.
#include "template/snippets/JSDel.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "template/snippets/SnippetPageTest.h"

namespace qw::tmpl {
namespace {

namespace fs = std::filesystem;

// Works on real files below the fixture's site root, in the folder JSFiles, so the tests can see
// which files a deletion or a publication touched.
class JSDelTest : public testing::SnippetPageTest {
 protected:
  fs::path file(const std::string& name) { return f.siteRoot() / "JSFiles" / name; }
  // The folders are created first because an ofstream does not create them and would fail
  // silently.
  void touch(const fs::path& p, const std::string& text = "x") {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  // Binary mode keeps the bytes as written, so the comparison with the published script is exact.
  std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  long snippets() { return f.scalar("SELECT COUNT(*) FROM QW_JSFile").lng(); }
};

constexpr const char* kA = "2024000000000001";
constexpr const char* kB = "2024000000000002";

// The list mixes two real keys, an empty part and a key without a row. kB comes last, so the
// redirect shows its type 0 and folder 0, not the folder given to kA; the page number arrives as "
// 3 " and is sent on trimmed.
TEST_F(JSDelTest, DeletesFilesTokensAndRowsThenShowsTheLastOnesFolder) {
  addSnippet(kA, 1, "GetWordJS", "甲", "a.js", "2024000000000005");
  addSnippet(kB, 0, "GetStripArticle", "乙", "../outside.js");
  touch(file("a.js"));
  touch(f.siteRoot() / "outside.js");
  addArticle("1", std::string(kA) + ",");
  // The third token is "1" followed by kA: a plain text search for kA would hit it, a whole-token
  // match must not.
  addArticle("2", std::string(kB) + "," + kA + ",1" + kA + ",");
  auto r = run("QW_Template.JSDel", {{"Page", " 3 "}}, {{"JSID", std::string(kA) + ",,2024000000000099," + kB}});
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.header("Location").value_or(""), "JS_Main.asp?Page=3&JSType=0&FolderID=0");
  EXPECT_EQ(snippets(), 0);
  EXPECT_FALSE(fs::exists(file("a.js")));
  EXPECT_TRUE(fs::exists(f.siteRoot() / "outside.js")) << "a name with a parent step deletes no file";
  EXPECT_EQ(articleList("1"), "");
  EXPECT_EQ(articleList("2"), std::string("1") + kA + ",") << "a longer key holding the JSID stays";
}

// An empty JSID still redirects, with every value blank. In the second part the login holds
// QWTL10004 only: kA (type 1) would pass, but kB (type 0) needs QWTL10003, so both rows must
// remain even though kA stands first. kA alone then goes through.
TEST_F(JSDelTest, NothingNamedNothingDeletedAndOneMissingRightDeletesNone) {
  auto none = run("QW_Template.JSDel", {}, {{"JSID", ""}});
  EXPECT_EQ(none.header("Location").value_or(""), "JS_Main.asp?Page=&JSType=&FolderID=");
  addSnippet(kA, 1, "GetWordJS", "甲", "a.js");
  addSnippet(kB, 0, "GetStripArticle", "乙", "b.js");
  loginEditor("QWTL10004");
  auto r = run("QW_Template.JSDel", {{"JSID", std::string(kA) + "," + kB}});
  EXPECT_TRUE(r.contains(testing::kRefused));
  EXPECT_EQ(snippets(), 2);
  EXPECT_EQ(run("QW_Template.JSDel", {{"JSID", kA}}).status, 302);
  EXPECT_EQ(snippets(), 1);
}

TEST_F(JSDelTest, MoveOutTakesTheArticlesOutAndPublishesTheSnippetAgain) {
  addSnippet(kA, 1, "GetExtJS,<p>it's</p>", "公告", "gg.js");
  addArticle("10", std::string(kA) + "," + kB + ",");
  addArticle("11", std::string(kA) + ",");
  addArticle("12", std::string(kB) + ",");
  // The keys carry the blanks of a ", " list, and 404 names no article; neither may stop the
  // others from being handled.
  auto r = run("QW_Template.JS_ArticleMoveOut", {{"Page", "2"}}, {{"NewsID", "10, 11, 12,404"}, {"JSID", kA}});
  EXPECT_EQ(r.header("Location").value_or(""), std::string("JSFreeView.asp?Page=2&JSID=") + kA);
  EXPECT_EQ(articleList("10"), std::string(kB) + ",");
  EXPECT_EQ(articleList("11"), "");
  EXPECT_EQ(articleList("12"), std::string(kB) + ",") << "not in the snippet: unchanged";
  // Published again by the page generator: free HTML has its single quotes made double.
  EXPECT_EQ(read(file("gg.js")), "document.write('<p>it\"s<\\/p>');");

  // A JSID that names no snippet still leaves the articles, publishing nothing.
  run("QW_Template.JS_ArticleMoveOut", {}, {{"NewsID", "10"}, {"JSID", kB}});
  // Builds on the first run, which left kB as the one token in article 10's list. No row was added
  // for kB, so this covers the branch that skips publishing.
  EXPECT_EQ(articleList("10"), "");
}

// QWTL10003 is the right for the other snippet type; the unchanged list shows that the refusal
// came before any token was removed.
TEST_F(JSDelTest, MoveOutNeedsTheFreeSnippetRight) {
  addArticle("10", std::string(kA) + ",");
  loginEditor("QWTL10003");
  EXPECT_TRUE(run("QW_Template.JS_ArticleMoveOut", {}, {{"NewsID", "10"}, {"JSID", kA}}).contains(testing::kRefused));
  EXPECT_EQ(articleList("10"), std::string(kA) + ",");
}

}  // namespace
}  // namespace qw::tmpl
