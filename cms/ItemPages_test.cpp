/*
 * Checks the path rules on literal inputs, so it needs no database, disk or running page.
 */
#include "cms/ItemPages.h"

#include <gtest/gtest.h>

namespace qw::cms {
namespace {

TEST(ItemPages, TheChannelDirectoryDropsOneLeadingSeparator) {
  EXPECT_EQ(channelDirectory("/", "/Article/"), "/Article/");
  EXPECT_EQ(channelDirectory("/", "Article/"), "/Article/");
  // The literal holds one backslash, which is dropped just like a slash.
  EXPECT_EQ(channelDirectory("/site/", "\\Article/"), "/site/Article/");
  EXPECT_EQ(channelDirectory("/", "/"), "/");
}

TEST(ItemPages, OnePagePerPartNumberedBeforeTheExtension) {
  using V = std::vector<std::string>;
  // Blanks around the stored name must not reach the path, while its subfolder stays.
  EXPECT_EQ(itemPageFiles("/Article/a/", " 2026/abc.html ", "x"), V{"/Article/a/2026/abc.html"});
  EXPECT_EQ(itemPageFiles("/Article/a/", "abc.html", "1[NextPage]2[NextPage]3"),
            (V{"/Article/a/abc.html", "/Article/a/abc_2.html", "/Article/a/abc_3.html"}));
  EXPECT_EQ(itemPageFiles("/A/", "noext", "1[NextPage]2"), (V{"/A/noext", "/A/noext_2"}));
  // Empty content still yields one page.
  EXPECT_EQ(itemPageFiles("/A/", "a.b.htm", ""), V{"/A/a.b.htm"});
}

TEST(ItemPages, AFolderMustNameADirectoryBelowTheChannel) {
  for (const char* ok : {"news/", "news/china/", "a"}) EXPECT_TRUE(folderBelowChannel(ok)) << ok;
  // "a/../../" shows that a valid first part doesn't excuse a later climb.
  for (const char* bad : {"", "/", "/etc/", "../x/", "a/../../", "./", "a/./b/", "a\\b/", "c:/x/", "//"})
    EXPECT_FALSE(folderBelowChannel(bad)) << bad;
}

}  // namespace
}  // namespace qw::cms
