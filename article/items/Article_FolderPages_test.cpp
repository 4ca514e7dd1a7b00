// The article channel's folder add and edit dialogs.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/SiteFixture.h"
#include "article/Pages.h"

using qw::Variant;
using qw::test::PageRequest;
using qw::test::SiteFixture;

namespace {

constexpr const char* kRefused = "你没有此项操作的权限";

// Opens the folder dialogs by their program names on a site with one top folder in each of two
// channels. Tests call grant() to choose the rights, then open() to run a page and get its text.
class ArticleFolderPagesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SiteFixture::useLinked(qw::article::kPageTable); }
  void SetUp() override {
    // A top folder has '0' as its parent in TN, and its TS path is its own id with a comma, here
    // "20240000000001,".
    for (auto [id, channel] : {std::pair{"20240000000001", 1}, {"20240000000002", 2}})
      f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, TJ) VALUES (?, ?, 'top', 'top/', '0', ?, 1)",
             {Variant(id), Variant(channel), Variant(std::string(id) + ",")});
  }
  // An editor holding only `codes` in every channel.
  void grant(const std::string& codes) {
    f.session().set("Name", Variant("editor"));
    for (const char* key : {"ArticlePower", "PicturePower", "DownLoadPower"}) f.session().set(key, Variant(2));
    // The list is replaced, not extended, so a second grant() takes away the codes of the first;
    // the edit test uses this to move from refusal to the form.
    f.session().set("PowerList", Variant(codes));
  }
  std::string open(const char* progId, const std::string& folderId) {
    PageRequest req{.path = "/admin/Folder.asp"};
    // An empty id sends no FolderID at all, which is how the add page is asked for a new top
    // folder.
    if (!folderId.empty()) req.query = {{"FolderID", folderId}};
    return f.harness().run(progId, req).text;
  }
  SiteFixture f;
};

TEST_F(ArticleFolderPagesTest, AddPagesTestTheRightOfTheLevelThenShowTheirChannelsForm) {
  grant("QWA10001");
  std::string top = open("QW_Article.Article_CreateFolder", "");
  EXPECT_NE(top.find("创建新频道"), std::string::npos) << top;
  EXPECT_NE(top.find("action=\"Article_CreateFolderSave.asp\""), std::string::npos);
  // The same right does not reach one level down: adding below an existing folder needs another
  // code.
  EXPECT_NE(open("QW_Article.Article_CreateFolder", "20240000000001").find(kRefused), std::string::npos);
}

TEST_F(ArticleFolderPagesTest, EditPageHandsItsCodesToTheEditForm) {
  grant("QWA10005");
  std::string refused = open("QW_Article.Article_FolderEdit", "20240000000001");
  EXPECT_NE(refused.find(kRefused), std::string::npos);
  // The message alone would not prove the refusal, so the form itself must be absent too.
  EXPECT_EQ(refused.find("EditFolderForm"), std::string::npos);
  grant("QWA10002");
  std::string form = open("QW_Article.Article_FolderEdit", "20240000000001");
  EXPECT_NE(form.find("编辑频道"), std::string::npos) << form;
  EXPECT_NE(form.find("文章页模板"), std::string::npos);
}

}  // namespace
