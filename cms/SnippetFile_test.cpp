/*
 * Checks the text helpers for snippet paths, label folder types and snippet lists, without a
 * request or a database. Refusals show as an empty string, an empty optional or an unchanged list.
 */
#include "cms/SnippetFile.h"

#include <gtest/gtest.h>

#include "cms/LabelFolders.h"
#include "cms/SnippetMembers.h"

namespace {

using qw::cms::snippetFilePath;

TEST(SnippetFile, AFileLiesInTheSnippetFolderOrNowhere) {
  EXPECT_EQ(snippetFilePath("/", "JSFiles/", "gg.js"), "/JSFiles/gg.js");
  // Blanks around the folder go before its leading slash, so the two parts meet in a single "/".
  EXPECT_EQ(snippetFilePath("/sub/", " /JS/ ", "a.b.js"), "/sub/JS/a.b.js");
  EXPECT_EQ(snippetFilePath("/", "\\JS/", "a..b.js"), "");  // no ".." anywhere in a name
  for (const char* name : {"", ".", "..", "../x.js", "a/b.js", "a\\b.js", "/etc/passwd"})
    EXPECT_EQ(snippetFilePath("/", "JSFiles/", name), "") << name;
  // The length is passed because the literal would otherwise end at the NUL. The name does end in
  // ".js", so it is the control character test that refuses it.
  EXPECT_EQ(snippetFilePath("/", "JSFiles/", std::string_view("a\0.js", 5)), "");
}

TEST(LabelFolders, FourFolderTypesEachWithItsRight) {
  using qw::cms::LabelFolders;
  EXPECT_EQ(LabelFolders::right(0), "QWTL10001");
  EXPECT_EQ(LabelFolders::right(3), "QWTL10004");
  EXPECT_EQ(LabelFolders::right(4), "");
  EXPECT_EQ(LabelFolders::right(-1), "");
  EXPECT_EQ(LabelFolders::parseType("2"), 2);
  for (const char* t : {"", "4", "02", " 1", "a"}) EXPECT_FALSE(LabelFolders::parseType(t).has_value()) << t;
}

TEST(SnippetMembership, ASnippetIsListedOnlyAsAWholeToken) {
  // A token ends with its comma: an unterminated rest is kept as it stands
  // and names no snippet.
  using qw::cms::listHasSnippet;
  using qw::cms::listWithoutSnippet;
  EXPECT_TRUE(listHasSnippet("11,22,", "22"));
  EXPECT_FALSE(listHasSnippet("22", "22"));
  // Both numbers contain 22, so a plain substring search would fail here.
  EXPECT_FALSE(listHasSnippet("122,223,", "22"));
  EXPECT_FALSE(listHasSnippet("", ""));
  // Every matching token goes, not just the first.
  EXPECT_EQ(listWithoutSnippet("11,22,33,22,", "22"), "11,33,");
  EXPECT_EQ(listWithoutSnippet("122,22", "22"), "122,22");
  EXPECT_EQ(listWithoutSnippet("", "22"), "");
}

}  // namespace
