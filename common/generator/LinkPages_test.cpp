// The announcement and friend-link labels, and what the public friend-link
// page does with what visitors send and store.
#include <gtest/gtest.h>

#include "common/generator/GeneratorTestSite.h"

namespace qw::common::test {
namespace {

class LinkPagesTest : public GeneratorEngineTest {
 protected:
  void SetUp() override {
    GeneratorEngineTest::SetUp();
    // A skip in the base SetUp only returns from that function, so without this check the insert
    // would still run.
    if (IsSkipped()) return;
    f.exec("INSERT INTO QW_LinkFolder (FolderID, FolderName, AddDate) VALUES (1, '门户', '2024-01-01')");
  }
  // The number n sets the hits and the date, so it decides a link's place in both sort orders. The
  // name is stored as SiteName and as WebMaster, which puts a hostile name in both places.
  void addLink(int n, int type, const std::string& name, const std::string& logo = "http://l/x.gif",
               const std::string& email = "a@b.cn", int verific = 1) {
    f.exec("INSERT INTO QW_Link (FolderID, SiteName, WebMaster, Email, Logo, LinkType, Hits, Recommend, Locked, "
           "Verific, AddDate, Description) VALUES (1, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, '')",
           {Variant(name), Variant(name), Variant(email), Variant(logo), Variant(type), Variant(n), Variant(verific),
            Variant("2024-02-" + std::to_string(n % 28 + 1))});
  }
  // Returns the member's result followed by what the page itself wrote, so an alert shows up in
  // the text compared.
  std::string index(const qw::test::Fields& query, std::string tpl = "{$GetClassLink}#{$GetLinkDetail}") {
    auto page = f.page({.path = "/FriendLink/Index.asp", .query = query});
    Variant r(page.create("QW_Common.Refresh"));
    Variant text(tpl);
    Variant result = qw::call(r, "ReplaceListContent", text);
    // The marker tells an empty Variant, the answer to a refused request, from an empty string.
    std::string out = result.isEmpty() ? "(empty)" : result.str();
    return out + page.output();
  }
  // `tpl` with the announcement labels of the first announcement filled.
  std::string announcement(const std::string& tpl) {
    auto page = f.page();
    Variant r(page.create("QW_Common.Refresh"));
    Variant rs(page.create("ADODB.Recordset")), conn(page.create("ADODB.Connection"));
    qw::call(conn, "Open", f.connStr());
    // The column order matters: fillAnnouncement reads the fields by position.
    qw::call(rs, "Open", "SELECT Title, Author, AddDate, Content FROM QW_Announce", conn, 1, 1);
    Variant text(tpl);
    return qw::call(r, "ReplaceAnnounceContent", rs, text).str();
  }
};

TEST_P(LinkPagesTest, AnnouncementLabelsInOrder) {
  // The title carries the author label to show that labels are filled in order; the template
  // itself has no author label. The lower-case label at its end stays, as matching is by exact
  // case.
  f.exec("INSERT INTO QW_Announce (Title, Author, AddDate, Content) VALUES ('有{$GetAnnounceAuthor}', '王', "
         "'2024-03-05 08:09:10', '<b>内容</b>')");
  EXPECT_EQ(announcement("{$GetAnnounceTitle}|{$GetAnnounceDate}|{$GetAnnounceContent}|{$getannouncetitle}"),
            "有王|2024-3-5 8:09:10|<b>内容</b>|{$getannouncetitle}");
}

TEST_P(LinkPagesTest, TheListPagesTwentyAtATime) {
  // Odd numbers become logo links and even ones text links: 23 and 22, on pages of 20, 20 and 5.
  for (int n = 1; n <= 45; ++n) addLink(n, n % 2, "站" + std::to_string(n));
  addLink(99, 0, "待审", "", "", 0);
  auto count = [](const std::string& s) {
    size_t n = 0;
    for (size_t p = 0; (p = s.find("ToLink.asp?LinkID=", p)) != std::string::npos; ++p) ++n;
    // Counting addresses alone would double the result, since detailList writes two ToLink
    // addresses for each site.
    return n / 2;  // name and logo link per site
  };
  EXPECT_EQ(count(index({})), 20u);
  EXPECT_NE(index({{"LinkType", "x"}, {"ViewKind", "1"}}).find("Index.asp?page=2&ClassID=0&LinkType=2&ViewKind=1"),
            std::string::npos)
      << "the pager carries the choices as understood";
  EXPECT_EQ(count(index({{"page", "3"}})), 5u);
  EXPECT_EQ(count(index({{"page", "9"}})), 5u) << "beyond the last page: the last";
  // The value 99999 goes to page 1 and not to the last page like 9 above, because it is outside 16
  // bits and is dropped before the link count is known.
  for (const char* p : {"0", "-5", "99999", "x", "1.5"}) {
    std::string out = index({{"page", p}});
    EXPECT_EQ(count(out), 20u) << p;
    EXPECT_NE(out.find("<font color=red>1</font>"), std::string::npos) << p << ": page 1";
  }
  EXPECT_EQ(index({}).find("待审"), std::string::npos) << "only approved links";
  // There are 23 logo links, enough to fill the first page.
  EXPECT_EQ(count(index({{"LinkType", "1"}})), 20u);
  EXPECT_NE(index({{"LinkType", "1"}}).find("<option value='1' selected>"), std::string::npos);
  EXPECT_EQ(count(index({{"KeyWord", "站4"}})), 7u) << "站4 and 站40 to 站45";
}

TEST_P(LinkPagesTest, WhatVisitorsSendAndStoreCannotChangeThePage) {
  // Name, logo and address each try a different way out of their place: closing an attribute, a
  // script address, and a quote followed by an event handler.
  addLink(1, 1, "\"><script>alert(1)</script>", "javascript:alert(1)", "x\"onmouseover=alert(1)");
  addLink(2, 1, "好站", "/UpFiles/logo.gif", "a@b.cn");
  std::string out = index({{"LinkType", "&#39;+alert(1)+&#39;"}, {"ViewKind", "x"}});
  EXPECT_EQ(out.find("<script>alert(1)"), std::string::npos);
  EXPECT_NE(out.find("&quot;&gt;&lt;script&gt;"), std::string::npos);
  EXPECT_EQ(out.find("javascript:alert"), std::string::npos) << "no script address as a logo";
  EXPECT_NE(out.find("src=\"/Skin/Default/NoLinkLogo.gif\""), std::string::npos);
  EXPECT_NE(out.find("src=\"/UpFiles/logo.gif\""), std::string::npos);
  EXPECT_EQ(out.find("onmouseover"), std::string::npos) << "an address that is no e-mail address";
  // The refused LinkType falls back to 2, and that number is what the form's script contains.
  EXPECT_NE(out.find("location='Index.asp?LinkType=2&ClassID='"), std::string::npos) << "LinkType only as a listed number";
  EXPECT_EQ(out.find("alert(1)+"), std::string::npos);

  // Compares the whole output: the result is empty and the page holds the alert and nothing else.
  EXPECT_EQ(index({{"ClassID", "abc"}}), "(empty)<script language=\"Javascript\"> alert('非法参数!');</script>");
  // 40000 is a number but does not fit 16 bits, so the answer is an empty folder and not the
  // alert.
  EXPECT_NE(index({{"ClassID", "40000"}}).find("没有该类别的友情链接站点!"), std::string::npos) << "no such folder";
  std::string byFolder = index({{"ViewKind", "2"}});
  EXPECT_NE(byFolder.find("<a href='Index.asp?ViewKind=2&ClassID=1'><b>门户</b></a>"), std::string::npos);
  EXPECT_NE(byFolder.find("title='&quot;&gt;&lt;script&gt;"), std::string::npos);

  // A site in a sub-folder: the placeholder is the one below it.
  f.exec("UPDATE QW_Config SET InstallDir = '/sub/'");
  // Each call of index builds a new page, so this one is rendered with the changed installation
  // folder.
  out = index({});
  EXPECT_NE(out.find("src=\"/sub/Skin/Default/NoLinkLogo.gif\""), std::string::npos) << out;
  EXPECT_EQ(out.find("\"/Skin/"), std::string::npos);
}

TEST_P(LinkPagesTest, StoredNamesAndTitlesReadAsText) {
  const std::string hostile = "<script src=//127.0.0.1:1/x.js></script>\"'";
  const std::string shown = "&lt;script src=//127.0.0.1:1/x.js&gt;&lt;/script&gt;&quot;&#39;";
  f.exec("UPDATE QW_LinkFolder SET FolderName = ?", {Variant(hostile)});
  addLink(1, 0, "好站");
  // The three queries reach the three views that print a folder name: the list's folder cell, the
  // heading of every folder, and the heading of one chosen folder.
  for (const qw::test::Fields& query : {qw::test::Fields{}, {{"ViewKind", "2"}}, {{"ViewKind", "2"}, {"ClassID", "1"}}}) {
    std::string out = index(query);
    EXPECT_EQ(out.find("<script src"), std::string::npos) << out;
    EXPECT_NE(out.find(shown), std::string::npos) << out;
  }
  // Without a ClassID no folder is selected, so the option has no selected attribute.
  EXPECT_NE(index({}).find("<option value='1'>" + shown + "</option>"), std::string::npos);

  f.exec("INSERT INTO QW_Announce (Title, Author, AddDate, Content) VALUES (?, ?, '2024-03-05', '<b>内容</b>')",
         {Variant("</title><qx7>"), Variant(hostile)});
  // Title and author come out encoded, while the content keeps its markup.
  EXPECT_EQ(announcement("<title>{$GetAnnounceTitle}</title>{$GetAnnounceAuthor}{$GetAnnounceContent}"),
            "<title>&lt;/title&gt;&lt;qx7&gt;</title>" + shown + "<b>内容</b>");
}

QW_GENERATOR_ENGINES(LinkPagesTest);

}  // namespace
}  // namespace qw::common::test
