#include "cms/SnippetFile.h"

#include <gtest/gtest.h>

#include "cms/LabelFolders.h"
#include "cms/SnippetMembership.h"

namespace {

using qw::cms::snippetFilePath;

TEST(SnippetFile, AFileLiesInTheSnippetFolderOrNowhere) {
  EXPECT_EQ(snippetFilePath("/", "JSFiles/", "gg.js"), "/JSFiles/gg.js");
  EXPECT_EQ(snippetFilePath("/sub/", " /JS/ ", "a.b.js"), "/sub/JS/a.b.js");
  EXPECT_EQ(snippetFilePath("/", "\\JS/", "..a.js"), "/JS/..a.js");
  for (const char* name : {"", ".", "..", "../x.js", "a/b.js", "a\\b.js", "/etc/passwd"})
    EXPECT_FALSE(snippetFilePath("/", "JSFiles/", name).has_value()) << name;
  EXPECT_FALSE(snippetFilePath("/", "JSFiles/", std::string_view("a\0.js", 5)).has_value());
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
  using qw::cms::listsSnippet;
  using qw::cms::withoutSnippet;
  EXPECT_TRUE(listsSnippet("11,22,", "22"));
  EXPECT_TRUE(listsSnippet("22", "22"));
  EXPECT_FALSE(listsSnippet("122,223,", "22"));
  EXPECT_FALSE(listsSnippet("", ""));
  EXPECT_EQ(withoutSnippet("11,22,33,22,", "22"), "11,33,");
  EXPECT_EQ(withoutSnippet("122,22", "22"), "122,");
  EXPECT_EQ(withoutSnippet("", "22"), "");
}

}  // namespace
