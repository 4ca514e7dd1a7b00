// The snippet definitions, membership lists, file rules and page names that
// the snippet pages and the page generator share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cms/PageName.h"
#include "cms/SnippetFile.h"
#include "cms/SnippetKinds.h"
#include "cms/SnippetMembers.h"

namespace qw::cms {
namespace {

using Strings = std::vector<std::string>;

TEST(SnippetKindsTest, DefinitionsSplitAfterQuotesGoAndKindsKeepTheirCounts) {
  // The final comma opens a fourth, empty value; the blanks around the definition and the quotes
  // around "0" are gone.
  EXPECT_EQ(splitSnippetConfig(" GetStripArticle,\"0\",true, "), (Strings{"GetStripArticle", "0", "true", ""}));
  EXPECT_EQ(splitSnippetConfig(""), (Strings{""}));
  EXPECT_EQ(snippetConfigToken("\"GetWordJS\",A,1"), "GetWordJS");
  // Checked for null first, since the next line dereferences the result of the same lookup.
  ASSERT_NE(snippetKind("getarticlelist"), nullptr);
  EXPECT_EQ(snippetKind("GETARTICLELIST")->valueCount, 20);
  EXPECT_EQ(snippetKindOfEditor("addwordjs.asp")->token, "GetWordJS");
  EXPECT_EQ(snippetKind("GetPicJS"), nullptr) << "no editor writes it";
  // Compares addresses, so each editor must lead back to its own table entry; two kinds sharing
  // one editor name would fail here.
  for (const auto& k : snippetKinds()) EXPECT_EQ(snippetKindOfEditor(k.editor), &k);
}

TEST(SnippetKindsTest, FreeHtmlLosesOnlyItsLeadingToken) {
  // Commas inside the HTML and a later "GetExtJS," are content and must survive; only the token at
  // the very start goes.
  EXPECT_EQ(freeSnippetHtml("GetExtJS,<b>a,b</b> GetExtJS, again"), "<b>a,b</b> GetExtJS, again");
  EXPECT_EQ(freeSnippetHtml("<p>GetExtJS,</p>"), "<p>GetExtJS,</p>");
  EXPECT_EQ(freeSnippetHtml("getextjs,x"), "x");
}

TEST(SnippetKindsTest, PostedDefinitionsAreCheckedByKindTypeAndCount) {
  // A comma follows the token and each value but the last, so 18 commas carry 18 empty values. One
  // comma fewer gives 17, one more gives 19, and both are refused below.
  std::string word = "GetWordJS" + std::string(18, ',');  // 18 empty values
  // Twenty values follow the token, the last two of them empty after "left", which agrees with the
  // valueCount of 20 expected above.
  std::string twenty = "GetArticleList,0,true,false,,0,10,20,30,ID Desc,1,false,0,,0,,,0,left,,";
  struct Case {
    std::string posted;
    int jsType;
    ConfigFault fault;
  };
  const Case cases[] = {
      {word, 1, ConfigFault::None},
      {"getwordjs" + std::string(18, ','), 1, ConfigFault::None},
      {word.substr(0, word.size() - 1), 1, ConfigFault::WrongCount},  // 17 values
      {word + ",", 1, ConfigFault::WrongCount},                       // a value holding a comma
      {word, 0, ConfigFault::UnknownKind},                            // a free kind posted as system
      {twenty, 0, ConfigFault::None},
      {"GetArticleList,1,2", 0, ConfigFault::WrongCount},
      {"GetExtJS,<b>x</b>", 1, ConfigFault::None},
      {"GetExtJS,  ", 1, ConfigFault::Empty},
      {"GetPicJS,x", 1, ConfigFault::UnknownKind},
      {"", 0, ConfigFault::UnknownKind},
  };
  // The posted text is streamed so that a failure names the row that caused it.
  for (const auto& c : cases) EXPECT_EQ(checkSnippetConfig(c.posted, c.jsType), c.fault) << c.posted;
}

TEST(SnippetMembersTest, TokensMatchWhole) {
  EXPECT_TRUE(listHasSnippet("2024000000000001,2024000000000002,", "2024000000000002"));
  EXPECT_FALSE(listHasSnippet("12024000000000001,", "2024000000000001")) << "part of a longer key";
  EXPECT_FALSE(listHasSnippet("2024000000000001", "2024000000000001")) << "no comma: no token";
  EXPECT_FALSE(listHasSnippet("", ""));
  // Both "a" tokens go and "ab" stays, while "c" keeps its place and still has no comma.
  EXPECT_EQ(listWithoutSnippet("a,b,a,ab,c", "a"), "b,ab,c");
  EXPECT_EQ(listWithoutSnippet("a,", "a"), "");
  EXPECT_EQ(listWithoutSnippet("b,c,", "a"), "b,c,");
  // The outer percent signs stay wildcards; the "_" and "%" of the key itself are escaped so that
  // they match only themselves.
  EXPECT_EQ(snippetMemberPattern("1_%"), "%,1\\_\\%,%");
  EXPECT_EQ(listWithSnippet("", "a"), "a,");
  // "ab" does not count as "a", so the token is added.
  EXPECT_EQ(listWithSnippet("ab,b,", "a"), "ab,b,a,");
  EXPECT_EQ(listWithSnippet("b,a,", "a"), "b,a,") << "once";
  // Without the comma put after "b" first, the result would be the single token "ba,".
  EXPECT_EQ(listWithSnippet("b", "a"), "b,a,");
}

TEST(SnippetFileTest, FolderAndNamesStayInsideTheSnippetFolder) {
  EXPECT_EQ(snippetFolder("/", " /JSFiles/ "), "/JSFiles/");
  // The backslash becomes "/", and the missing final "/" is added so that a file name can follow
  // directly.
  EXPECT_EQ(snippetFolder("/site/", "\\JS"), "/site/JS/");
  EXPECT_EQ(snippetFilePath("/", "JSFiles/", " gg.js "), "/JSFiles/gg.js");
  // Covers a missing base name, a wrong extension, path steps, a double dot, characters unfit for
  // a name and a leading blank.
  for (const char* bad : {"", ".js", "a.txt", "../a.js", "a/b.js", "a\\b.js", "a..js", "a?.js", "a\".js", " a.js"})
    EXPECT_FALSE(isSnippetFileName(bad)) << bad;
  // The extension may be in either case, and letters outside ASCII are allowed.
  for (const char* good : {"News.js", "公告.JS", "a-b_c.js"}) EXPECT_TRUE(isSnippetFileName(good)) << good;
  // A refused name yields an empty path, so a caller has to test for "" before it writes.
  EXPECT_EQ(snippetFilePath("/", "JSFiles/", "../x.js"), "");
}

TEST(SnippetFileTest, ScriptIsOneStatementWhateverTheHtml) {
  EXPECT_EQ(snippetScript("<b class=\"x\">公告 &amp; more<br>"), "document.write('<b class=\"x\">公告 &amp; more<br>');")
      << "markup without a backslash, quote, line break or \"</\" stays as it is";
  // In a JavaScript string "\/" is just "/", so the page receives the same markup, while the
  // script text itself never contains a closing script tag.
  EXPECT_EQ(snippetScript("<script>x</script>"), "document.write('<script>x<\\/script>');");
  // U+2028 and U+2029 count as line ends in JavaScript, and older engines end a string literal at
  // them, so they are escaped like a lone CR.
  EXPECT_EQ(snippetScript("a\u2028b\u2029c\rd"), "document.write('a\\u2028b\\u2029c\\rd');");
  EXPECT_EQ(snippetScript("a\r\nb"), "document.write('ab');") << "CR LF pairs go, as the generator does";
  // A lone line feed is kept as an escape, unlike the CR LF pair above, which is dropped.
  EXPECT_EQ(snippetScript("it's\n\\"), "document.write('it\\'s\\n\\\\');");
  EXPECT_EQ(snippetScript(""), "document.write('');");
}

TEST(PageNameTest, OnlyBarePageNamesPass) {
  for (const char* good : {"AddWordJS.asp", "a_1.asp"}) EXPECT_TRUE(isBarePageName(good)) << good;
  // Here the extension must be in lower case: "a.ASP" fails, although "公告.JS" passes as a snippet
  // file name.
  for (const char* bad : {"');alert(1);//", "javascript:alert(1)", "http://evil.example/x.asp", "../x.asp",
                          ".asp", "a.asp?x=1", "a b.asp", "a.aspx", "a.ASP"})
    EXPECT_FALSE(isBarePageName(bad)) << bad;
}

}  // namespace
}  // namespace qw::cms
