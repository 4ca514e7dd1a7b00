/*
 * Drives the mirror pages through requests and checks both the answer text and the rows in
 * QW_DownServer. The tests cover the round from adding to deleting, the refusals with their
 * messages, the paging of the list and the right each page needs. They count on starting with no
 * mirror servers, as the expected row counts are absolute.
 */
#include "download/items/DownPageTest.h"
#include "tests/support/Refusals.h"

namespace qw::download::test {
namespace {

class MirrorTest : public DownPageTest {
 protected:
  // Posts a complete, valid add form; fields in extra replace those of the same name. A case
  // therefore names only what it changes.
  PageResult saveServer(const Fields& extra) {
    return post("Down_ServerAddSave",
                with({{"Action", "Add"}, {"ServerName", "上海镜像"}, {"ServerUrl", "http://127.0.0.1:9/"},
                      {"ServerLogo", "/Images/sh.gif"}, {"Hidden", "0"}, {"Page", "1"}},
                     extra));
  }
  long long servers() { return count("SELECT COUNT(*) FROM QW_DownServer"); }
  std::string serverId(const std::string& name) {
    return f.scalar("SELECT ID FROM QW_DownServer WHERE ServerName = ?", {Variant(name)}).text();
  }
};

TEST_F(MirrorTest, AddEditAndDeleteAServer) {
  PageResult r = saveServer({});
  EXPECT_TRUE(r.contains("增加服务器成功!继续添加吗?")) << r.text;
  ASSERT_EQ(servers(), 1);
  const std::string id = serverId("上海镜像");
  // Page x is no number, so the form has to carry 1. The heading is the same for adding and
  // editing; the filled-in name shows that the row was loaded.
  r = get("Down_ServerAdd", {{"Action", "Edit"}, {"DownServerID", id}, {"Page", "x"}});
  EXPECT_TRUE(r.contains("增加镜像服务器")) << r.text;
  EXPECT_TRUE(r.contains("value=\"上海镜像\"")) << r.text;
  EXPECT_TRUE(r.contains("name=\"Page\" value=\"1\"")) << r.text;
  EXPECT_TRUE(r.contains("value=\"0\" checked>启用")) << r.text;
  // An unchanged name passes; Hidden 1 switches the server off.
  r = saveServer({{"Action", "Edit"}, {"DownServerID", id}, {"Hidden", "1"}, {"Page", "2"}});
  EXPECT_TRUE(r.contains("服务器名称修改成功!")) << r.text;
  EXPECT_TRUE(r.contains("Down_ServerMain.asp?Page=2")) << r.text;
  EXPECT_EQ(count("SELECT Hidden FROM QW_DownServer"), 1);
  r = get("Down_ServerMain");
  EXPECT_TRUE(r.contains("上海镜像")) << r.text;
  EXPECT_TRUE(r.contains("关闭")) << r.text;
  r = get("Down_ServerDel", {{"DownServerID", id}, {"Page", "3"}});
  EXPECT_TRUE(r.contains("Down_ServerMain.asp?Page=3")) << r.text;
  EXPECT_EQ(servers(), 0);
}

// Two servers exist before the cases run, so that an edit can collide with the name of another
// row.
TEST_F(MirrorTest, BadServersAreRefusedWithTheirMessage) {
  saveServer({});
  const std::string id = serverId("上海镜像");
  saveServer({{"ServerName", "北京"}});
  // Several cases depend on the order of checks or on cleaning. The empty address is posted with a
  // name already taken, yet must get the address message. The name with quotes inside turns into
  // the existing name once they are removed, so it counts as a duplicate. Key 99999 is well formed
  // but names no row.
  const struct {
    Fields fields;
    const char* alert;
  } cases[] = {
      {{{"ServerName", "'\"'"}}, "服务器名称不能为空!"},
      {{{"ServerName", "上海'镜像\""}}, "对不起,存在相同服务器名称!"},
      {{{"ServerUrl", ""}}, "服务器地址不能为空!"},
      {{{"ServerName", "x1"}, {"ServerUrl", "javascript:alert(1)"}}, "服务器地址不正确!"},
      {{{"ServerName", "x2"}, {"ServerUrl", "//evil.example/"}}, "服务器地址不正确!"},
      {{{"ServerName", "x3"}, {"ServerUrl", "http://a b/"}}, "服务器地址不正确!"},
      {{{"ServerName", "x4"}, {"ServerLogo", "javascript:alert(1)"}}, "服务器图标不正确!"},
      {{{"ServerName", "x5"}, {"ServerLogo", "//evil.example/a.gif"}}, "服务器图标不正确!"},
      {{{"ServerName", "x6"}, {"Hidden", "2"}}, "参数传递出错!"},
      {{{"Action", "Edit"}, {"DownServerID", id}, {"ServerName", "北京"}}, "对不起,服务器名称已存在!"},
      {{{"Action", "Edit"}, {"DownServerID", "abc"}}, "参数传递出错!"},
      {{{"Action", "Edit"}, {"DownServerID", "1 OR 1=1"}}, "参数传递出错!"},
      {{{"Action", "Edit"}, {"DownServerID", "99999"}}, "参数传递出错!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alert);
    PageResult r = saveServer(c.fields);
    // The text is matched together with the opening of the alert call, so the message has to be
    // what the alert shows and not just appear somewhere on the page.
    EXPECT_TRUE(r.contains(std::string("alert('") + c.alert)) << r.text;
    EXPECT_FALSE(r.contains("成功")) << r.text;
    EXPECT_EQ(servers(), 2);
  }
  // The row count alone would not reveal a wrong UPDATE, so the name of the edited row is read
  // back.
  EXPECT_EQ(f.scalar("SELECT ServerName FROM QW_DownServer WHERE ID = ?", {Variant(id)}).text(), "上海镜像");
  // ftp and https addresses and a logo address pass.
  EXPECT_TRUE(saveServer({{"ServerName", "ftp"}, {"ServerUrl", "ftp://f.example/pub/"},
                          {"ServerLogo", "https://a.example/l.gif"}})
                  .contains("增加服务器成功!"));
  for (const char* bad : {"abc", "1 OR 1=1"})
    EXPECT_TRUE(get("Down_ServerAdd", {{"Action", "Edit"}, {"DownServerID", bad}}).contains("参数传递出错!")) << bad;
  // The first key names a real row. The count of 3, the two first servers and the ftp one, shows
  // that it was not deleted before the bad part was met.
  EXPECT_TRUE(get("Down_ServerDel", {{"DownServerID", id + ",1 OR 1=1"}}).contains("参数传递出错!"));
  EXPECT_EQ(servers(), 3);
  // The unique index holds the name against a second writer.
  EXPECT_THROW(f.exec("INSERT INTO QW_DownServer (ServerName) VALUES ('北京')"), qw::Error);
}

TEST_F(MirrorTest, TheListPagesTwentyNewestFirst) {
  // One row more than a page holds, each a day later than the one before, so m1 is the oldest and
  // alone on page 2. The tag in the names shows the escaping and also ends the number: m1 followed
  // by the escaped bracket is not found in m11 or m21.
  for (int i = 1; i <= 21; ++i)
    f.exec("INSERT INTO QW_DownServer (ServerName, ServerUrl, AddDate) VALUES (?, 'http://m/', ?)",
           {Variant("m" + std::to_string(i) + "<b>"), Variant("2024-01-" + std::to_string(i) + " 10:00:00")});
  PageResult one = get("Down_ServerMain");
  EXPECT_TRUE(one.contains("m21&lt;b&gt;")) << one.text;
  EXPECT_FALSE(one.contains("m1&lt;b&gt;")) << one.text;
  // Page 3 does not exist and has to show the same rows as page 2.
  for (const char* page : {"2", "3"}) {
    PageResult two = get("Down_ServerMain", {{"page", page}});
    EXPECT_TRUE(two.contains("m1&lt;b&gt;")) << two.text;
    EXPECT_FALSE(two.contains("m2&lt;b&gt;")) << two.text;
  }
  EXPECT_TRUE(get("Down_ServerMain", {{"page", "abc"}}).contains("var Page='1';"));
}

TEST_F(MirrorTest, EveryMirrorPageNeedsItsRight) {
  // Three visitors: one logged out, one editor with an empty rights list and one with rights other
  // than the one needed.
  for (int who = 0; who < 3; ++who) {
    if (who == 0) loggedOut();
    if (who == 1) asEditor("", "0");
    if (who == 2) asEditor("QWD20000 QWD20001");
    for (const char* page : {"Down_ServerMain", "Down_ServerAdd", "Down_ServerDel"})
      EXPECT_TRUE(get(page, {{"DownServerID", "1"}}).contains(kRefused)) << page << who;
    EXPECT_TRUE(saveServer({}).contains(kRefused));
  }
  // The list and the form send the toolbar back first.
  for (const char* page : {"Down_ServerMain", "Down_ServerAdd"})
    EXPECT_EQ(get(page, {{"DownServerID", "1"}}).text, qw::test::kToolbarBackRefusal) << page;
  // The save was posted as each of the three visitors, so an empty table shows that the refusal
  // came before the insert.
  EXPECT_EQ(servers(), 0);
}

}  // namespace
}  // namespace qw::download::test
