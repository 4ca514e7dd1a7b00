// The public pages: click-through, link index, announcement page, and the
// rule that public pages answer without a login while every console page of
// this section refuses one.
#include "common/links/LinksTest.h"

namespace qw::common::test {
namespace {

// GoogleTest builds a new fixture for each test, so the folder is made anew each time. The
// initialiser runs after the LinksTest constructor but before SetUp(), so folder() cannot depend
// on anything that SetUp() would prepare.
struct PublicPagesTest : LinksTest {
  long long partners = folder("合作伙伴");
};

TEST_F(PublicPagesTest, TheClickThroughCountsAndFollowsOnlyListedLinks) {
  const long long shown = link("shown", partners, 1, 0, "http://例子.example/页");
  const long long waiting = link("waiting", partners, 0);
  const long long locked = link("locked", partners, 1, 1);
  // Approved and unlocked like the first link, so the query finds it; the address rule alone turns
  // it away.
  const long long script = link("script", partners, 1, 0, "javascript:alert(1)");
  auto r = get("QW_Common.ToLink", {{"LinkID", std::to_string(shown)}});
  EXPECT_EQ(r.status, 302);
  // The front percent-encodes the address's code page 936 bytes, as the forms typed them.
  EXPECT_EQ(r.header("Location").value_or(""), "http://%C0%FD%D7%D3.example/%D2%B3");
  EXPECT_EQ(linkField(shown, "Hits").lng(), 1);
  // The refusals cover the different ways to fail: rows the query filters out, an address that is
  // no site address, text that is no key, a key without a row, and an empty key.
  for (std::string key : {std::to_string(waiting), std::to_string(locked), std::to_string(script), std::string("abc"),
                          std::string("99999"), std::string()}) {
    auto no = get("QW_Common.ToLink", {{"LinkID", key}});
    EXPECT_EQ(no.text, "参数传递有误!") << key;
  }
  // The sum runs over the whole table, so it would also show a hit counted for a link whose
  // visitor was refused.
  EXPECT_EQ(f.scalar("SELECT SUM(Hits) FROM QW_Link").lng(), 1);
}

TEST_F(PublicPagesTest, TheIndexRunsTheGeneratorsPassesInOrder) {
  auto r = get("QW_Common.Link");
  EXPECT_EQ(r.text, "<body>{$GetLinkDetail}</body>[general][labels][functions][list:LinkIndex]");
  // A template of blanks counts as missing. The message takes the place of the template, and the
  // passes still run over it.
  RefreshStandIn::template8 = "  ";
  EXPECT_EQ(get("QW_Common.Link").text, "模板不存在![general][labels][functions][list:LinkIndex]");
  // The template is a static member that outlives this test, so it is put back for the tests that
  // follow. The checks above are EXPECT and not ASSERT, because a failed ASSERT would return
  // before this line.
  RefreshStandIn::template8 = "<body>{$GetLinkDetail}</body>";
}

TEST_F(PublicPagesTest, TheAnnouncementPageFillsItsFourLabels) {
  f.exec("INSERT INTO QW_Announce (Title, Author, AddDate, Content, NewestTF) VALUES ('标题', '作者', ?, '<p>内容</p>', 0)",
         {Variant("2026-3-4 5:06:07")});
  // The insert gives no ID, so the one the database assigned is read back.
  const std::string id = f.scalar("SELECT ID FROM QW_Announce").text();
  // The date appears as it was inserted, without leading zeros, and the content keeps its
  // paragraph tags unencoded.
  EXPECT_EQ(get("QW_Common.Announce", {{"AnnounceID", id}}).text, "<h1>标题</h1>作者|2026-3-4 5:06:07|<p>内容</p>");
  for (const char* bad : {"abc", "", "99999"})
    EXPECT_EQ(get("QW_Common.Announce", {{"AnnounceID", bad}}).text, "参数传递错误!") << bad;
  // The ID is valid here, so the message can come only from the empty template. It is restored
  // below, as it is static too.
  RefreshStandIn::template7 = "";
  EXPECT_EQ(get("QW_Common.Announce", {{"AnnounceID", id}}).text, "模板不存在!");
  RefreshStandIn::template7 = "<h1>{$GetAnnounceTitle}</h1>{$GetAnnounceAuthor}|{$GetAnnounceDate}|{$GetAnnounceContent}";
}

// On a site in a sub-folder the friend-link pages take the style sheet
// below it, and the application offers the site's address with the folder.
TEST_F(PublicPagesTest, FriendLinkPagesOfASiteInASubFolderStayBelowIt) {
  const long long id = link("shown", partners, 1);
  f.exec("UPDATE QW_Config SET WebUrl = 'http://site.example', InstallDir = '/sub/'");
  for (const char* progId : {"QW_Common.FriendLinkReg", "QW_Common.FriendLinkModify", "QW_Common.FriendLinkDel"}) {
    auto r = get(progId, {{"LinkID", std::to_string(id)}});
    EXPECT_TRUE(r.contains("<link href=\"/sub/Skin/Style.css\"")) << progId << "\n" << r.text;
    // The quote before the slash matters: it matches a path that begins at the root, while
    // /sub/Skin/ has no quote directly before its /Skin/ and does not trip the check.
    EXPECT_FALSE(r.contains("\"/Skin/")) << progId;
  }
  auto reg = get("QW_Common.FriendLinkReg");
  EXPECT_TRUE(reg.contains("<a href=\"http://site.example/sub/\" title=")) << reg.text;
}

// The application offers the site's logo link only when the site has a
// logo: never an image without a source.
TEST_F(PublicPagesTest, TheApplicationOffersALogoLinkOnlyWhenTheSiteHasALogo) {
  // A logo of blanks must behave like an empty one, which a plain test for the empty string would
  // miss.
  const struct {
    const char* logo;
    bool offered;
  } cases[] = {{"", false}, {"  ", false}, {"/UpFiles/logo.gif", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logo);
    f.exec("UPDATE QW_Config SET WebLogo = ?", {Variant(c.logo)});
    auto r = get("QW_Common.FriendLinkReg");
    EXPECT_TRUE(r.contains("name=\"textlink\"")) << r.text;
    // An empty image source is looked for twice, as live markup and in encoded form, because the
    // page may also show markup as text.
    EXPECT_EQ(r.contains("src=\"\""), false) << r.text;
    EXPECT_EQ(r.contains("src=&quot;&quot;"), false) << r.text;
    EXPECT_EQ(r.contains("name=\"logolink\""), c.offered) << r.text;
    EXPECT_EQ(r.contains("<img src=\"/UpFiles/logo.gif\" width=\"88\" height=\"31\" border=\"0\" align=\"absmiddle\">"),
              c.offered);
    EXPECT_EQ(r.contains("本站暂无LOGO"), !c.offered);
  }
}

// Walks the module's page table, so a page added under these paths is tested without being named
// here.
TEST_F(PublicPagesTest, PublicPagesNeedNoLoginAndConsolePagesRefuseOne) {
  logout();
  int console = 0, open = 0;
  for (const auto& row : kPageTable) {
    // Service rows have a null path. They must be skipped before the next line, since a
    // std::string cannot be built from a null pointer.
    if (!row.path) continue;
    const std::string path = row.path;
    // Calling rfind with position 0 compares only the start of the path. Convention_left.asp is
    // left out here, and as it lies below /admin/ it is not public either, so it falls into
    // neither group and is skipped.
    const bool conventions = path.rfind("/admin/Convention/", 0) == 0 && path != "/admin/Convention/Convention_left.asp";
    const bool isPublic = path.rfind("/admin/", 0) != 0;
    if (!conventions && !isPublic) continue;
    SCOPED_TRACE(path);
    auto r = f.harness().run(row.progId, PageRequest{.path = path, .query = {{"LinkID", "1"}, {"AnnounceID", "1"}}});
    EXPECT_FALSE(r.failed()) << r.text;
    const bool refused = r.contains("你没有此项操作的权限");
    // Checks both directions at once: a console page has to refuse, and a public page must not.
    EXPECT_EQ(refused, conventions);
    ++(conventions ? console : open);
  }
  // The totals keep the loop from passing by testing too little, for instance after a changed
  // prefix. A row added to or taken from either group has to change its number: 20 are the
  // Convention pages without the menu, 8 are seven FriendLink pages and Announce.asp.
  EXPECT_EQ(console, 20);
  EXPECT_EQ(open, 8);
}

}  // namespace
}  // namespace qw::common::test
