/*
 * Drives the cache object through its late-bound members, as a page would. The pages of one
 * fixture share Application values, so an entry written from one page is read back from another.
 * The tests cover the folder scope, expiry, refused adds, clean and the comparison rules.
 */
#include "collect/engine/ClsCache.h"

#include <gtest/gtest.h>

#include "collect/Pages.h"
#include "host/core/DateFunctions.h"
#include "tests/support/SiteFixture.h"

using qw::Variant;

namespace {

class ClsCacheTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qw::test::SiteFixture::useLinked(qw::collect::kPageTable); }
  // Putting name loads the entry, so each call returns a new object holding what the Application
  // has at that moment, not what an earlier object remembers.
  qw::ObjectRef cache(qw::test::SitePage& p, const char* name) {
    auto c = p.create("qw_collect.clscache");
    c->put("name", name);
    return c;
  }
  qw::test::SiteFixture f;
};

TEST_F(ClsCacheTest, AnEntryLivesPerFolderAndAnExpiredOneIsValidButEmpty) {
  auto a = f.page({.path = "/admin/Collect/a.asp"});
  auto c = cache(a, "tumex_items");
  c->call("add", Variant("v"), qw::DateAdd("n", Variant(1000), qw::Now()));
  auto b = f.page({.path = "/admin/Collect/b.asp"});
  EXPECT_TRUE(cache(b, "tumex_items")->get("valid").boolean());
  EXPECT_EQ(cache(b, "tumex_items")->get("value").text(), "v");
  auto other = f.page({.path = "/admin/Other/b.asp"});
  EXPECT_FALSE(cache(other, "tumex_items")->get("valid").boolean()) << "another folder, another entry";

  // The text "no date" fails the date test, so the earlier "v" must survive.
  c->call("add", Variant(""), Variant("no date"));
  EXPECT_EQ(cache(b, "tumex_items")->get("value").text(), "v") << "an add without a date stores nothing";
  // One minute in the past: valid ignores the time and stays true, while value turns Null.
  c->put("expire", qw::DateAdd("n", Variant(-1), qw::Now()));
  EXPECT_TRUE(cache(b, "tumex_items")->get("valid").boolean());
  EXPECT_TRUE(cache(b, "tumex_items")->get("value").isNull());
  c->call("clean");
  EXPECT_FALSE(cache(b, "tumex_items")->get("valid").boolean());
  EXPECT_EQ(c->get("Version").text(), "缓存类 Version 2006");
}

TEST_F(ClsCacheTest, VerifyComparesTypesThenValues) {
  auto p = f.page({.path = "/admin/Collect/a.asp"});
  auto c = cache(p, "n");
  c->call("add", Variant(5), qw::DateAdd("n", Variant(10), qw::Now()));
  EXPECT_TRUE(c->call("verify", Variant(5)).boolean());
  // Both have the text 5; only the type tells them apart.
  EXPECT_FALSE(c->call("verify", Variant("5")).boolean());
  Variant arr = Variant::arrayOf({Variant("a"), Variant("b")});
  c->call("add", arr, qw::DateAdd("n", Variant(10), qw::Now()));
  // A new object compares the array it loaded from the Application with a separately built one, so
  // equality rests on the elements.
  EXPECT_TRUE(cache(p, "n")->call("verify", Variant::arrayOf({Variant("a"), Variant("b")})).boolean());
}

}  // namespace
