// The console pages of friend links, announcements, inner links and the
// login log: what they list and how, what they change, and the values from
// a request or a row that must reach markup and script only escaped.
#include "common/links/LinksTest.h"

#include "host/core/DateFunctions.h"
#include "tests/support/HostileMarkup.h"
#include "tests/support/Refusals.h"
#include "tests/support/ScriptAddresses.h"

namespace qw::common::test {
namespace {

// Each test starts as the super administrator with one link folder. The folder is made by a member
// initializer, so it exists before the constructor body logs in, and it counts in every folder
// total below.
struct ConsolePagesTest : LinksTest {
  ConsolePagesTest() { loginSuper(); }
  long long partners = folder("合作伙伴");
};

TEST_F(ConsolePagesTest, ListsAndFormsRefuseWithTheToolbarSteppingBack) {
  // This login holds a right of the same group but not the one these pages ask for, so it shows
  // that being logged in is not enough.
  login("QWConventionPower,QWCT10001");
  for (const char* page : {"QW_Common.Announce_Main", "QW_Common.AnnounceAdd", "QW_Common.Inner_Main",
                           "QW_Common.InnerAdd", "QW_Common.Log_Main"})
    EXPECT_EQ(get(page).text, qw::test::kToolbarBackRefusal) << page;
}

TEST_F(ConsolePagesTest, TheBrowserEscapesWhatItWasGivenAndPagesSoundly) {
  // The quote would close the script string, the slashes would comment out its rest, and the tag
  // would show up in the page text: one keyword tries both the script and the markup context.
  auto r = get("QW_Common.Link_Main", {{"KeyWord", "';alert(1)//<b>"}, {"SearchType", "0"}, {"page", "abc"}});
  EXPECT_FALSE(r.failed());
  EXPECT_FALSE(r.contains("var KeyWord='';alert")) << "the keyword stays inside its script string";
  // Either numeric spelling of the escaped apostrophe passes, as both mean the same character in
  // HTML.
  EXPECT_TRUE(r.contains("含有 <font color=red>&#39;;alert(1)//&lt;b&gt;</font>") ||
              r.contains("含有 <font color=red>&#x27;;alert(1)//&lt;b&gt;</font>"))
      << r.text;
  // A page that is no number falls back to 1 before it is written into the script.
  EXPECT_TRUE(r.contains("var Page='1';"));

  // The fixture's folder plus these 20 make 21. The first page takes 16, so page 2 must hold 21 -
  // 16 = 5.
  for (int i = 0; i < 20; ++i) folder("类别" + std::to_string(i));  // 21 folders: two pages of the grid
  r = get("QW_Common.Link_Main", {{"page", "2"}});
  size_t cells = 0;
  // Counts the cells by a marker that is expected once in each.
  for (size_t p = r.text.find("TitleStr="); p != std::string::npos; p = r.text.find("TitleStr=", p + 1)) ++cells;
  EXPECT_EQ(cells, 5u) << "21 folders, 16 a page";

  // 17 plain links and the hostile one make 18 approved links, enough for a second page; the
  // nineteenth is waiting (Verific 0) and must not be listed.
  for (int i = 0; i < 17; ++i) link("站" + std::to_string(i), partners);
  link("<img src=x onerror=alert(1)>", partners);
  link("等待中", partners, 0);
  // A page far past the end must still answer without the raw tag or the waiting link.
  r = get("QW_Common.Link_Main", {{"FolderID", std::to_string(partners)}, {"page", "40000"}});
  EXPECT_FALSE(r.contains("<img src=x"));
  EXPECT_FALSE(r.contains("等待中")) << "waiting links are reviewed elsewhere";
  r = get("QW_Common.Link_Main", {{"FolderID", std::to_string(partners)}});
  EXPECT_TRUE(r.contains("Link_Main.asp?page=2&FolderID=" + std::to_string(partners) + "&KeyWord=&SearchType=0")) << r.text;
}

TEST_F(ConsolePagesTest, DeletesAndApprovalsSkipBadEntriesAndAlwaysNavigate) {
  const long long a = link("a", partners, 0), b = link("b", partners, 0), c = link("c", partners, 0);
  // The list holds an empty entry and a word between two good IDs. Both good links must be
  // approved, so a bad entry may not stop the loop, and c, which is not named, must stay waiting.
  auto r = get("QW_Common.LinkVerificOK", {{"LinkID", std::to_string(a) + ",,x," + std::to_string(b)}, {"Page", "2"}});
  EXPECT_EQ(r.text, "<script>location.href='LinkVerific.asp?Page=2';</script>");
  EXPECT_EQ(linkField(a, "Verific").lng(), 1);
  EXPECT_EQ(linkField(b, "Verific").lng(), 1);
  EXPECT_EQ(linkField(c, "Verific").lng(), 0);
  EXPECT_TRUE(get("QW_Common.LinkVerific").contains("> c</span>"));

  // The answer names the folder of the deleted link a, so the folder has to be learned before the
  // row goes. The Page value tries to close the script string and comes back as plain 1.
  r = get("QW_Common.LinkDel", {{"LinkID", std::to_string(a) + ",,x"}, {"Verific", "1"}, {"Page", "1';alert(1)//"}});
  EXPECT_EQ(r.text, "<script>location.href='Link_Main.asp?Page=1&FolderID=" + std::to_string(partners) + "';</script>");
  // The folder comes from the first entry alone: 99999 names no link, so the answer has
  // FolderID=0, although b lies in the partners folder and is still deleted.
  r = get("QW_Common.LinkDel", {{"LinkID", "99999," + std::to_string(b)}, {"Verific", "1"}, {"Page", "3"}});
  EXPECT_EQ(r.text, "<script>location.href='Link_Main.asp?Page=3&FolderID=0';</script>") << "a first entry naming nothing";
  // Of a, b and c only c is left.
  EXPECT_EQ(count("QW_Link"), 1);
  // A Verific other than 1 leads back to the waiting list instead of the link list, here with
  // nothing deleted.
  r = get("QW_Common.LinkDel", {{"LinkID", "a"}, {"Verific", "x"}});
  EXPECT_EQ(r.text, "<script>location.href='LinkVerific.asp?Page=1';</script>");

  EXPECT_TRUE(get("QW_Common.LinkFolderAdd", {{"FolderID", "\"><script>x"}}).contains("value=\"&quot;&gt;&lt;script&gt;x\""));
  // Link c is still waiting in this folder, so the two zero counts below show that deleting a
  // folder does not stop at approved links.
  r = get("QW_Common.LinkFolderDel", {{"FolderID", std::to_string(partners) + ",abc"}});
  EXPECT_EQ(r.text, "<script>location.href='Link_Main.asp';</script>");
  EXPECT_EQ(count("QW_Link"), 0) << "a folder takes its links, waiting ones too";
  EXPECT_EQ(count("QW_LinkFolder"), 0);
}

TEST_F(ConsolePagesTest, TheLogShowsNamesAsTextAndKeepsTwoDays) {
  // Dates are serial numbers counted in days, so fractions are times of day: today + 0.5 is noon.
  // The row "edge" is 86399 of 86400 seconds into the day before yesterday, 23:59:59, one second
  // too old to be kept.
  const double today = Date().dateValue().serial;
  struct Row {
    const char* name;
    double when;
  } rows[] = {{"<img src=x onerror=alert(1)>", today + 0.5},
              {"yesterday", today - 1},
              {"edge", today - 2 + 86399.0 / 86400.0},
              {"old", today - 3}};
  for (const auto& row : rows)
    f.exec("INSERT INTO QW_Log (UserName, ResultTF, LoginTime, LoginIP, LoginOS, ScriptName, Description) VALUES "
           "(?, 0, ?, '1.2.3.4', 'Other', '/admin/login.asp', '')",
           {Variant(row.name), Variant::date(row.when)});
  auto r = get("QW_Common.Log_Main");
  EXPECT_TRUE(r.contains("&lt;img src=x onerror=alert(1)&gt;"));
  EXPECT_FALSE(r.contains("<img src=x"));
  EXPECT_TRUE(r.contains("<font color=red>失败</font>"));

  EXPECT_EQ(get("QW_Common.LogDel", {{"OpType", "x"}, {"Page", "abc"}}).text,
            "<script>location.href='Log_Main.asp?Page=1';</script>");
  EXPECT_EQ(count("QW_Log"), 4) << "an OpType that is no number deletes nothing";
  // Names yesterday's row first and the old one last, with a bad entry between them. The protected
  // row must be passed over without ending the loop, or the old row would survive.
  const std::string all = f.scalar("SELECT ID FROM QW_Log WHERE UserName = 'yesterday'").text() + ",x," +
                          f.scalar("SELECT ID FROM QW_Log WHERE UserName = 'old'").text();
  get("QW_Common.LogDel", {{"OpType", "1"}, {"LogID", all}});
  // Four rows less "old" leave three; "edge" was not named and stays for the next step.
  EXPECT_EQ(count("QW_Log"), 3) << "the old row goes, yesterday's stays";
  get("QW_Common.LogDel", {});
  // Without OpType everything old is cleared: "edge" goes, and the noon row of today and
  // yesterday's midnight row remain, which fixes the limit at the start of yesterday.
  EXPECT_EQ(count("QW_Log"), 2) << "全部清除 keeps today's and yesterday's rows";
}

TEST_F(ConsolePagesTest, AnnouncementsKeepOneNewestAndLinkWordsOnAdd) {
  f.exec("INSERT INTO QW_InnerLink (Title, Url, OpenType, OpenTF, AddDate) VALUES ('内链', 'http://in.example/', "
         "'_blank', 1, CURRENT_TIMESTAMP)");
  // Posts an add with content that holds a quoted attribute and the inner link word, so one form
  // serves the quote, link and flag checks. The date can be replaced to test a bad one.
  auto add = [&](const std::string& title, const char* newest, const char* date = "2026-1-1 8:00:00") {
    return post("QW_Common.AnnounceAddSave", {{"Action", "Add"}, {"Title", title}, {"Author", "我"}, {"AddDate", date},
                                              {"Content", "<p class=\"x\">内链</p>"}, {"NewestTF", newest}});
  };
  EXPECT_TRUE(add("第'一\"个", "1").contains("公告添加成功!继续添加吗?"));
  EXPECT_TRUE(add("第二个", "1").contains("公告添加成功!"));
  EXPECT_TRUE(add("第三个", "").contains("公告添加成功!"));
  // The second add takes the flag from the first, and the third, posted with an empty NewestTF,
  // leaves it where it is.
  EXPECT_EQ(f.scalar("SELECT Title FROM QW_Announce WHERE NewestTF = 1").text(), "第二个");
  EXPECT_EQ(f.scalar("SELECT COUNT(*) FROM QW_Announce WHERE Title = '第一个'").lng(), 1) << "quotes go";
  const std::string content = f.scalar("SELECT Content FROM QW_Announce WHERE Title = '第二个'").text();
  // The added anchor keeps its double quotes while the typed class attribute has lost them. That
  // holds only if the links are put in after the quotes are stripped; in the other order the
  // anchor would lose its quotes too.
  EXPECT_NE(content.find("<a href=\"http://in.example/\""), std::string::npos) << content;
  EXPECT_NE(content.find("<p class=x>"), std::string::npos);
  EXPECT_TRUE(add("第二个", "0").contains("对不起,标题已存在!"));
  EXPECT_TRUE(add("第四个", "0", "abc").contains("公告发布日期不正确!"));

  const std::string id = f.scalar("SELECT ID FROM QW_Announce WHERE Title = '第三个'").text();
  // Saves the third announcement under its own title, which the uniqueness test must allow, and
  // ticks the box, which must move the flag away from the second.
  auto r = post("QW_Common.AnnounceAddSave", {{"Action", "Edit"}, {"AnnounceID", id}, {"Title", "第三个"}, {"Author", "我"},
                                              {"AddDate", "2026-1-1"}, {"Content", "内链"}, {"NewestTF", "1"},
                                              {"Page", "2';x"}});
  // The number in front of the quote is not rescued: "2';x" becomes page 1, not 2.
  EXPECT_TRUE(r.contains("location.href='Announce_Main.asp?Page=1'")) << r.text;
  EXPECT_EQ(f.scalar("SELECT Content FROM QW_Announce WHERE ID = ?", {Variant(id)}).text(), "内链") << "no inner links on edit";
  EXPECT_EQ(f.scalar("SELECT COUNT(*) FROM QW_Announce WHERE NewestTF = 1").lng(), 1);
  EXPECT_TRUE(get("QW_Common.AnnounceAdd", {{"Action", "Edit"}, {"AnnounceID", "99999"}}).contains("参数传递出错!"));
  EXPECT_TRUE(get("QW_Common.Announce_Main", {{"page", "abc"}}).contains("第三个"));
  get("QW_Common.AnnounceDel", {{"AnnounceID", id + ",,abc"}});
  // Three adds were stored, the duplicate title and the bad date were not, and one row has just
  // been deleted: 3 - 1 = 2.
  EXPECT_EQ(count("QW_Announce"), 2);
}

// A limited administrator's announcement loses what runs script, also what
// the removal of its quotes brings out; the super administrator's is
// stored as typed.
TEST_F(ConsolePagesTest, ALimitedAdministratorsAnnouncementIsCleanedAfterItsQuotesGo) {
  // Inside its quotes the onmouseover text is only part of a title. Once the quotes are stripped
  // it becomes an attribute of its own, so cleaning before the stripping would miss it.
  const std::string typed = std::string(qw::test::kHostileMarkup) + "<span title=\"x onmouseover=alert(4) y\">丙</span>";
  // This login may save announcements but is not the super administrator, which is what makes the
  // cleaning apply.
  login("QWConventionPower,QWCT10002");
  EXPECT_TRUE(post("QW_Common.AnnounceAddSave", {{"Action", "Add"}, {"Title", "公告"}, {"Author", "我"},
                                                 {"AddDate", "2026-1-1"}, {"Content", typed}})
                  .contains("公告添加成功!"));
  // Only title="x" is left of the span's attributes: the handler and the stray y are gone, and the
  // cleaner has put quotes round the value again.
  EXPECT_EQ(f.scalar("SELECT Content FROM QW_Announce").text(),
            std::string(qw::test::kCleanedMarkup) + "<span title=\"x\">丙</span>");
  loginSuper();
  const std::string id = f.scalar("SELECT ID FROM QW_Announce").text();
  EXPECT_TRUE(post("QW_Common.AnnounceAddSave", {{"Action", "Edit"}, {"AnnounceID", id}, {"Title", "公告"},
                                                 {"Author", "我"}, {"AddDate", "2026-1-1"}, {"Content", typed}})
                  .contains("公告修改成功!"));
  // The super administrator's text still loses its quotes, as the span shows. The hostile constant
  // comes back unchanged, so it must contain no quotes itself or this comparison fails.
  EXPECT_EQ(f.scalar("SELECT Content FROM QW_Announce").text(),
            std::string(qw::test::kHostileMarkup) + "<span title=x onmouseover=alert(4) y>丙</span>");
}

// An announcement whose content the cleaner leaves nothing of is refused
// as an empty one is, on add and on edit, and nothing is stored.
TEST_F(ConsolePagesTest, AnAnnouncementThatCleansToNothingIsRefusedAsEmpty) {
  loginSuper();
  ASSERT_TRUE(post("QW_Common.AnnounceAddSave", {{"Action", "Add"}, {"Title", "旧"}, {"Author", "我"},
                                                 {"AddDate", "2026-1-1"}, {"Content", "<p>旧</p>"}})
                  .contains("公告添加成功!"));
  const std::string id = f.scalar("SELECT ID FROM QW_Announce").text();
  login("QWConventionPower,QWCT10002");
  // The add uses a new title and the edit keeps its row's own, so neither can be refused as a
  // duplicate and the content check is what answers.
  for (const Fields& form : {Fields{{"Action", "Add"}, {"Title", "新"}}, Fields{{"Action", "Edit"}, {"AnnounceID", id}, {"Title", "旧"}}}) {
    Fields posted = form;
    // The content is a script element and a space. It is not empty as posted, and only becomes
    // blank once cleaned.
    for (auto field : {std::pair{"Author", "我"}, {"AddDate", "2026-1-1"}, {"Content", "<script>alert(1)</script> "}})
      posted.emplace_back(field.first, field.second);
    EXPECT_TRUE(post("QW_Common.AnnounceAddSave", posted).contains("公告内容不能为空!"));
    EXPECT_EQ(count("QW_Announce"), 1);
    EXPECT_EQ(f.scalar("SELECT Content FROM QW_Announce").text(), "<p>旧</p>");
  }
}

TEST_F(ConsolePagesTest, InnerLinksAreUniqueWords) {
  auto save = [&](Fields form) { return post("QW_Common.InnerAddSave", std::move(form)); };
  // The quote is dropped before storing, so this saves 词 and the next add of plain 词 collides with
  // it.
  EXPECT_TRUE(save({{"Action", "Add"}, {"Title", "词'"}, {"Url", "http://a/"}, {"OpenTF", "1"}}).contains("站内链接添加成功!"));
  EXPECT_TRUE(save({{"Action", "Add"}, {"Title", "词"}, {"Url", "http://b/"}}).contains("对不起,待替换文字已存在!"));
  // A title made only of quotes is empty once they are removed, so the empty test has to follow
  // the removal.
  EXPECT_TRUE(save({{"Action", "Add"}, {"Title", "'\""}, {"Url", "http://b/"}}).contains("待替换文字不能为空!"));
  const std::string id = f.scalar("SELECT ID FROM QW_InnerLink").text();
  // An edit may keep its own word, and OpenTF 0 is what the list shows as 否 below.
  EXPECT_TRUE(save({{"Action", "Edit"}, {"InnerID", id}, {"Title", "词"}, {"Url", "http://c/"}, {"OpenTF", "0"}})
                  .contains("站内链接修改成功!"));
  EXPECT_EQ(f.scalar("SELECT Url FROM QW_InnerLink").text(), "http://c/");
  EXPECT_TRUE(get("QW_Common.Inner_Main").contains(">否</td>"));
  EXPECT_TRUE(get("QW_Common.InnerAdd", {{"Action", "Edit"}, {"InnerID", "abc"}}).contains("参数传递出错!"));
  EXPECT_EQ(get("QW_Common.InnerDel", {{"InnerID", id}, {"Page", "x"}}).text,
            "<script>location.href='Inner_Main.asp?Page=1';</script>");
  EXPECT_EQ(count("QW_InnerLink"), 0);
}

}  // namespace
}  // namespace qw::common::test

namespace qw::common::test {
namespace {

// Rows stored before the checks (or by hand) reach markup only escaped, and
// make no link of an address that is none.
TEST_F(ConsolePagesTest, StoredValuesReachMarkupOnlyEscaped) {
  const long long id = link("<b>坏</b>", partners, 0, 0, "javascript:alert(1)");
  // Each value is shaped for a different place: the email closes an attribute and its tag, the
  // logo adds an attribute after a space, and the description ends a textarea early.
  f.exec("UPDATE QW_Link SET Email = 'x@y.cn\"><script>', Logo = 'x onerror=y', LinkType = 1, "
         "Description = '</textarea><script>' WHERE LinkID = ?",
         {Variant(id)});
  f.exec("UPDATE QW_Config SET WebName = '<script>n</script>', WebTitle = 't\"onmouseover=\"x', WebUrl = 'http://me'");
  const std::string key = std::to_string(id);
  struct Case {
    const char* progId;
    Fields query;
  } cases[] = {{"QW_Common.LinkView", {{"LinkID", key}}},
               {"QW_Common.LinkVerific", {}},
               {"QW_Common.LinkAdd", {{"LinkID", key}, {"Action", "EditLink"}}},
               {"QW_Common.FriendLinkReg", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progId);
    auto r = get(c.progId, c.query);
    EXPECT_FALSE(r.failed()) << r.text;
    // Each fragment can appear only if one of the stored values was written raw, so a failure
    // points to the value and, through the trace, to the page.
    for (const char* raw : {"<b>坏", "href=\"javascript", "<script>n", "\"onmouseover", "<script>'", "src=\"x onerror",
                            "</textarea><script>"})
      EXPECT_FALSE(r.contains(raw)) << raw;
  }
  auto view = get("QW_Common.LinkView", {{"LinkID", key}});
  // The address is a javascript: one, so the name has to appear as escaped text.
  EXPECT_TRUE(view.contains("&lt;b&gt;坏&lt;/b&gt;")) << "a name without a link";
  EXPECT_TRUE(get("QW_Common.FriendLinkReg").contains("&lt;a href=&quot;http://me/&quot;"))
      << "the code box holds encoded HTML: the site address, installation folder included";
  EXPECT_TRUE(get("QW_Common.LinkView", {{"LinkID", "abc"}}).contains("参数传递出错!"));
}

// Every stored address (a link's address and logo, an inner link, the site's
// address and logo) is written by the address rule: one that would run
// script links nowhere, in whatever spelling it was stored.
TEST_F(ConsolePagesTest, StoredScriptAddressesLinkNowhere) {
  // Browsers ignore letter case, leading spaces and control characters, and tabs inside the
  // scheme, so these spellings run like the plain one; vbscript: is a second script scheme. The
  // number 38 marks the address so it can be found in the output.
  for (const char* stored : {"javascript:alert(38)", " JavaScript:alert(38)", "\x01javascript:alert(38)",
                             "java\tscript:alert(38)", "vbscript:msgbox(38)"}) {
    SCOPED_TRACE(stored);
    // Empties both tables so that each round sees only its own spelling.
    f.exec("DELETE FROM QW_Link");
    f.exec("DELETE FROM QW_InnerLink");
    const std::string key = std::to_string(link("站点", partners, 0, 0, stored));
    f.exec("UPDATE QW_Link SET Logo = ?, LinkType = 1", {Variant(stored)});
    f.exec("INSERT INTO QW_InnerLink (Title, Url, OpenType, OpenTF, AddDate) VALUES ('内链', ?, '_blank', 1, "
           "CURRENT_TIMESTAMP)",
           {Variant(stored)});
    f.exec("UPDATE QW_Config SET WebUrl = ?, WebLogo = ?", {Variant(stored), Variant(stored)});
    struct Case {
      const char* progId;
      Fields query;
    } cases[] = {{"QW_Common.LinkView", {{"LinkID", key}}}, {"QW_Common.LinkVerific", {}},
                 {"QW_Common.Link_Main", {}},                 {"QW_Common.Inner_Main", {}},
                 {"QW_Common.FriendLinkReg", {}}};
    for (const auto& c : cases) {
      auto r = get(c.progId, c.query);
      EXPECT_FALSE(r.failed()) << c.progId << r.text;
      // The pages may contain script addresses of their own, so only those carrying the marker 38
      // count as a stored value that got through.
      for (const std::string& address : qw::test::scriptAddresses(r.text))
        EXPECT_EQ(address.find("38"), std::string::npos) << c.progId << ": " << address;
    }
  }
}

}  // namespace
}  // namespace qw::common::test
