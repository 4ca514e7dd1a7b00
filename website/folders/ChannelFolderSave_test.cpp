/*
 * Posts the add form to the three channels' save pages and checks the answer together with the
 * stored QW_Class rows. The fixture first seeds templates, because the form has to name existing
 * template numbers. Rights come from session values set in each test before posting.
 */
#include "website/folders/ChannelFolderSave.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/SiteFixture.h"

using qw::Variant;
using qw::site::ChannelFolderSaveOf;
using qw::test::PageRequest;
using qw::test::SiteFixture;

namespace {

class ChannelFolderSaveTest : public ::testing::Test {
 protected:
  // Type 1 goes in before type 3 for a channel, giving its two templates neighbouring numbers;
  // post() relies on that order.
  void SetUp() override {
    for (int channel : {1, 2, 3})
      for (int type : {1, 3})
        f.exec("INSERT INTO QW_Template (TemplateName, TemplateType, ChannelID, IsDefault) VALUES ('t', ?, ?, 1)",
               {Variant(type), Variant(channel)});
  }
  template <int Channel>
  qw::test::PageResult post(const std::string& path, const std::string& ename) {
    // The lowest number is the channel's type 1 template, so tpl + 1 below is its type 3 one.
    long tpl = f.scalar("SELECT MIN(TemplateID) FROM QW_Template WHERE ChannelID = ?", {Variant(Channel)}).lng();
    PageRequest req{.method = "POST", .path = path};
    req.form = {{"FolderID", "0"},        {"FolderName", ename},         {"FolderEName", ename},
                {"TopFlag", "1"},         {"FolderTemplateID", std::to_string(tpl)},
                {"FolderFsoIndex", "index.htm"}, {"ArticleTemplateID", std::to_string(tpl + 1)},
                {"ArticleFnameType", ".html"},   {"ArticleFsoType", "9"},
                {"FolderDomain", ""},     {"FolderOrder", "0"}};
    // The page object is handed over directly, not looked up by its program identifier.
    return f.harness().run(std::make_shared<ChannelFolderSaveOf<Channel>>(), req);
  }
  SiteFixture f;
};

TEST_F(ChannelFolderSaveTest, EachChannelStoresItsOwnFolderAndReturnsToItsForm) {
  f.session().set("Name", Variant("admin"));
  f.session().set("SuperTF", Variant(1));
  auto a = post<1>("/admin/Article/Article_CreateFolderSave.asp", "news");
  auto p = post<2>("/admin/Picture/Picture_CreateFolderSave.asp", "pics");
  auto d = post<3>("/admin/DownLoad/Down_CreateFolderSave.asp", "soft");
  EXPECT_TRUE(a.contains("location.href='Article_CreateFolder.asp?FolderID=0'")) << a.text;
  EXPECT_TRUE(p.contains("location.href='Picture_CreateFolder.asp?FolderID=0'")) << p.text;
  EXPECT_TRUE(d.contains("location.href='Down_CreateFolder.asp?FolderID=0'")) << d.text;
  for (auto [name, channel] : {std::pair{"news", 1}, {"pics", 2}, {"soft", 3}})
    EXPECT_EQ(f.scalar("SELECT ChannelID FROM QW_Class WHERE FolderName = ?", {Variant(name)}).lng(), channel);
}

// The first post has no login at all. The second has an editor holding the article channel's
// top-folder code and the picture channel's sub-folder code; parent "0" needs QWP10001, which is
// absent. The closing count of 0 covers both refusals.
TEST_F(ChannelFolderSaveTest, RefusedWithoutTheChannelsRight) {
  EXPECT_TRUE(post<1>("/admin/Article/Article_CreateFolderSave.asp", "news").contains("你没有此项操作的权限"));
  f.session().set("Name", Variant("editor"));
  f.session().set("PicturePower", Variant(2));
  f.session().set("PowerList", Variant("QWA10001,QWP10004"));
  EXPECT_TRUE(post<2>("/admin/Picture/Picture_CreateFolderSave.asp", "pics").contains("你没有此项操作的权限"));
  EXPECT_EQ(f.scalar("SELECT COUNT(*) FROM QW_Class").lng(), 0);
}

}  // namespace
