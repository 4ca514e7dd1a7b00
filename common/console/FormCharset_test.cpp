// Every form of the console and of the public pages posts in GB18030
// (accept-charset), so that a character outside GBK reaches the server as
// its own bytes, not as the text "&#NNNN;" a gb2312 page's form would send.
#include <gtest/gtest.h>

#include "tests/support/SiteFixture.h"

namespace qw::common::test {
namespace {

TEST(FormCharset, EveryFormOfTheseConsoleAndPublicPagesPostsInGb18030) {
  qw::test::SiteFixture f;
  f.session().set("Name", Variant("admin"));
  f.session().set("SuperTF", Variant(1));
  f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS) VALUES ('A1', 1, '新闻', 'A1/', '0', 'A1,')");
  f.exec("INSERT INTO QW_Article (NewsID, Tid, Title, ArticleContent, Verific, Comment, Fname) "
         "VALUES ('N1', 'A1', '标题', '内容', 1, 1, 'N1.html')");
  const std::pair<const char*, qw::test::Fields> pages[] = {
      {"QW_Special.Special_Add", {}},
      {"QW_Common.AnnounceAdd", {}},
      {"QW_Article.Article_KeyWordAdd", {}},
      {"QW_Common.LinkAdd", {}},
      {"QW_Common.LinkFolderAdd", {}},
      {"QW_Common.InnerAdd", {}},
      {"QW_Common.System_SiteConfig", {{"SetType", "1"}}},
      {"QW_Template.Template_Add", {{"ChannelID", "1"}, {"TemplateType", "1"}}},
      {"QW_Common.FriendLinkReg", {}},
      {"QW_Site.Comment", {{"ChannelID", "1"}, {"ClassID", "A1"}, {"InfoID", "N1"}}},
      {"QW_Site.Login", {}},
      {"QW_Common.Link", {{"ViewKind", "2"}}},
      {"QW_Article.Article_AddToSpecial", {{"NewsID", "N1"}}},
  };
  for (const auto& [progId, query] : pages) {
    auto r = f.harness().run(progId, {.path = "/x.asp", .query = query});
    EXPECT_GT(r.forms(), 0u) << progId << ": " << r.text.substr(0, 300);
    EXPECT_EQ(r.formsNotInGb18030(), 0u) << progId;
  }
}

}  // namespace
}  // namespace qw::common::test
