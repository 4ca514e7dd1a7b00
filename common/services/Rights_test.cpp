/*
 * Runs the rights test, the browser scripts and the login log against a site fixture and pins
 * their exact results. Most cases go through the late-bound `call` on Common, so the forwarding
 * from its member table is exercised too; `jsValue` and `osOf` are called directly. The rights
 * cases set Session values and read back a boolean, the script cases compare the whole page
 * output, and the log cases read the rows of QW_Log. Tables of cases carry the edge values, and
 * their failure messages name the case.
 */
#include "common/services/Rights.h"

#include <gtest/gtest.h>

#include "host/db/Recordset.h"
#include "tests/support/SiteFixture.h"

using qw::Variant;
using qw::common::Common;
using qw::common::Rights;
using qw::test::SiteFixture;

namespace {

// The members are initialised in the order they are declared: the page is made from `f`, and `c`
// is the Common of that page. Reordering them would use a member before it exists.
struct RightsTest : ::testing::Test {
  SiteFixture f;
  qw::test::SitePage page = f.page();
  Common& c = f.common(page);

  // Logs in with exactly these values; the others are cleared.
  void login(Variant name, Variant super, Variant articlePower, Variant powerList) {
    // All six values are written at each login because one page serves a whole table of cases; a
    // value left out here would carry over from the case before.
    page.session("Name", name).session("SuperTF", super).session("ArticlePower", articlePower);
    page.session("PicturePower", Variant()).session("DownLoadPower", Variant()).session("PowerList", powerList);
  }
  // Goes through the member table, so a case also covers how the channel and the code arrive as
  // Variants, such as a channel given as the text "1".
  bool may(const Variant& channel, const Variant& code) {
    return c.call("ReturnPowerResult", channel, code).boolean();
  }
};

// Each row gives the four Session values, then the channel and code asked for, then the answer.
// The rows for channel 1 show its three outcomes: right 1 grants even a code that is not in the
// list, right 2 leaves it to the code, and 0, 3, empty or no value refuses although the code is
// listed.
TEST_F(RightsTest, RightsDecision) {
  const Variant none;
  struct Case {
    Variant name, super, article, list, channel, code;
    bool want;
  } cases[] = {
      // Nobody logged in: refused even as super administrator.
      {none, Variant(1), Variant(1), Variant("QWA10012"), Variant(1), Variant("QWA10012"), false},
      {Variant(""), Variant(1), none, none, Variant(0), Variant("QWST10001"), false},
      // The super administrator passes every code, an empty one too.
      {Variant("admin"), Variant("1"), none, none, Variant(0), Variant(""), true},
      {Variant("admin"), Variant(1), Variant(0), none, Variant(1), Variant("QWA10012"), true},
      // The channel right decides first.
      {Variant("ed"), Variant(0), Variant(1), Variant(""), Variant(1), Variant("QWA99999"), true},
      {Variant("ed"), Variant(0), Variant(0), Variant("QWA10012"), Variant(1), Variant("QWA10012"), false},
      {Variant("ed"), Variant(0), Variant("2"), Variant("QWA10012,"), Variant("1"), Variant("QWA10012"), true},
      {Variant("ed"), Variant(0), Variant(2), Variant("QWA10012,"), Variant(1), Variant("QWA10013"), false},
      {Variant("ed"), Variant(0), none, Variant("QWA10012"), Variant(1), Variant("QWA10012"), false},
      {Variant("ed"), Variant(0), Variant(""), Variant("QWA10012"), Variant(1), Variant("QWA10012"), false},
      {Variant("ed"), Variant(0), Variant(3), Variant("QWA10012"), Variant(1), Variant("QWA10012"), false},
      // Sections outside the channels need their module key in any case and
      // the code in exact case.
      {Variant("ed"), none, none, Variant("QWST10001"), Variant(0), Variant("QWST10001"), false},
      {Variant("ed"), none, none, Variant("QWSystemPower,QWST10001"), Variant(0), Variant("QWST10001"), true},
      {Variant("ed"), none, none, Variant("qwsystempower,QWST10001"), Variant(0), Variant("QWST10001"), true},
      {Variant("ed"), none, none, Variant("QWSystemPower,qwst10001"), Variant(0), Variant("QWST10001"), false},
      {Variant("ed"), none, none, Variant("QWSTM10002"), Variant(0), Variant("QWSTM10002"), false},
      {Variant("ed"), none, none, Variant("QWSystemPower QWSTM10002"), Variant(0), Variant("QWSTM10002"), true},
      {Variant("ed"), none, none, Variant("QWCL10002"), Variant(0), Variant("QWCL10002"), true},
      {Variant("ed"), none, none, Variant("QWTemplatePowerQWTL10001"), Variant(0), Variant("QWTL10001"), true},
      // The shop channel and an empty channel go straight to the code test.
      {Variant("ed"), none, none, Variant("QWX10001"), Variant(4), Variant("QWX10001"), true},
      {Variant("ed"), none, none, Variant("QWCL10001"), none, Variant("QWCL10001"), true},
      {Variant("ed"), none, none, Variant("   "), Variant(0), Variant("QWCL10001"), false},
      {Variant("ed"), none, none, Variant("QWCL10001"), Variant(0), Variant(""), false},
  };
  // The counter starts at 0, so "case 6" in a failure is the seventh row, the one with right "2"
  // and channel "1" as texts. Rows put in the middle shift the numbers after them.
  int i = 0;
  for (auto& k : cases) {
    login(k.name, k.super, k.article, k.list);
    EXPECT_EQ(may(k.channel, k.code), k.want) << "case " << i;
    ++i;
  }
}

TEST_F(RightsTest, ChannelTextThatIsNotANumberIsAnError) {
  // ArticlePower 1 would grant any code on channel 1, so what is tested is the reading of the
  // channel and not a missing right. The empty text throws as well, while the table above has a
  // Variant without a value as channel that reaches the code test.
  login(Variant("ed"), Variant(0), Variant(1), Variant(""));
  EXPECT_THROW(may(Variant("abc"), Variant("QWA10001")), qw::Error);
  EXPECT_THROW(may(Variant("1'"), Variant("QWA10001")), qw::Error);
  EXPECT_THROW(may(Variant(""), Variant("QWA10001")), qw::Error);
}

TEST_F(RightsTest, CheckPowerIsPublic) {
  // This list is divided by a bar where other cases use a comma, a space or nothing, since the
  // codes are found as substrings. CheckPower is given the code alone, without a channel.
  login(Variant("ed"), Variant(), Variant(), Variant("QWRefreshPower|QWRF10001"));
  EXPECT_TRUE(c.call("CheckPower", "QWRF10001").boolean());
  EXPECT_FALSE(c.call("CheckPower", "QWUA10001").boolean());
}

TEST(RightsScripts, RefusalByFlag) {
  // The doubled backslashes put the two characters backslash and n into the page, and it is the
  // browser that turns them into line breaks inside the alert.
  const std::string head = "<script>alert('错误提示:\\n\\n你没有此项操作的权限,请与系统管理员联系!');";
  // Flag 0 closes the window, 1 goes back and 2 goes to the address, even an empty one. Another
  // number or a text that is no number writes nothing at all, without an error.
  struct Case { Variant flag; const char* url; std::string want; } cases[] = {
      {Variant(0), "", head + "window.close();</script>"},
      {Variant("1"), "", head + "location.href='javascript:history.back();';</script>"},
      {Variant(2), "Main.asp?x=1", head + "location.href='Main.asp?x=1';</script>"},
      {Variant(2), "", head + "location.href='';</script>"},
      {Variant(3), "Main.asp", ""},
      {Variant("abc"), "Main.asp", ""},
  };
  for (auto& k : cases) {
    // A fresh fixture and page for each case, because the output is compared whole and would
    // otherwise still hold the script of the case before.
    SiteFixture f;
    auto page = f.page();
    Variant result = f.common(page).call("ReturnErr", k.flag, k.url);
    EXPECT_TRUE(result.isEmpty());
    EXPECT_EQ(page.output(), k.want) << k.flag.text();
  }
}

TEST(RightsScripts, FeedbackScriptsAsWritten) {
  const std::string head = "<script language=\"Javascript\"> ";
  // An empty address makes Alert leave out the jump entirely, unlike the refusal with flag 2,
  // which still writes an empty one.
  struct Case { const char* member; std::vector<Variant> args; std::string want; } cases[] = {
      {"Alert", {Variant("保存成功!\\n请返回"), Variant("List.asp?id=3")},
       head + "alert('保存成功!\\n请返回');location.href='List.asp?id=3';</script>"},
      {"Alert", {Variant("完成"), Variant("")}, head + "alert('完成');</script>"},
      {"Confirm", {Variant("继续?"), Variant("a.asp"), Variant("b.asp")},
       head + "if (confirm('继续?')){location.href='a.asp';}else{location.href='b.asp';}</script>"},
  };
  for (auto& k : cases) {
    SiteFixture f;
    auto page = f.page();
    Common& c = f.common(page);
    // The number of arguments picks the call: two for Alert, three for Confirm. A case with any
    // other number would need its own branch here.
    Variant result = k.args.size() == 2 ? c.call(k.member, k.args[0], k.args[1])
                                        : c.call(k.member, k.args[0], k.args[1], k.args[2]);
    EXPECT_TRUE(result.isEmpty());
    c.write("+");  // the response goes on
    EXPECT_EQ(page.output(), k.want + "+") << k.member;
  }
}

TEST(RightsScripts, AlertHistoryEndsTheResponse) {
  SiteFixture f;
  auto page = f.page();
  Common& c = f.common(page);
  // The script is written before the exception leaves the call, as the output below shows. The
  // write that follows adds nothing to the page, so code after AlertHistory cannot append to the
  // response.
  EXPECT_THROW(c.call("AlertHistory", "请填写标题", -1), qw::ResponseEnded);
  c.write("after");
  EXPECT_EQ(page.output(), "<script language=\"Javascript\"> alert('请填写标题');history.back(-1);</script>");
}

TEST(RightsScripts, JsValueKeepsAValueInsideItsString) {
  // The value holds what could break out of a string or its script: both kinds of quote, a
  // backslash, a closing script tag and a line break.
  std::string v = Rights::jsValue(Variant("it's \"x\"\\ </script><b>\n"));
  // The first quote has to stand right after the first backslash-quote pair begins: for it's the
  // backslash is at 2 and the quote at 3. If the quote were bare, the second search would give
  // npos, which plus 1 is 0, and the check would fail.
  EXPECT_EQ(v.find('\''), v.find("\\'") + 1);
  // A browser ends the script element at this tag even inside a quoted string, so escaping the
  // quotes alone would not be enough.
  EXPECT_EQ(v.find("</script>"), std::string::npos);
  EXPECT_EQ(v.find('\n'), std::string::npos);
  EXPECT_EQ(Rights::jsValue(Variant::Null), "");
}

TEST(RightsLog, OperatingSystemFromTheUserAgent) {
  // The NT versions 5.0, 5.1 and 5.2 have names of their own, and 6.0 falls to the general WinNT.
  // An empty agent gives Other, so the log gets a value in any case.
  struct Case { const char* ua; const char* os; } cases[] = {
      {"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.2)", "Win2003"},
      {"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)", "Win2000"},
      {"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)", "WinXP"},
      {"Mozilla/5.0 (Windows NT 6.0)", "WinNT"},
      {"Mozilla/4.0 (compatible; MSIE 5.0; Windows 98)", "Win9x"},
      {"Mozilla/5.0 (X11; linux x86_64)", "类似Unix"},
      {"Mozilla/5.0 (X11; FreeBSD amd64)", "类似Unix"},
      {"Mozilla/5.0 (X11; Linux x86_64)", "Other"},
      {"Mozilla/5.0 (Macintosh; Intel Mac OS X)", "Mac"},
      {"", "Other"},
  };
  for (auto& k : cases) EXPECT_EQ(Rights::osOf(k.ua), k.os) << k.ua;
}

TEST(RightsLog, InsertLogAppendsTheAttemptAsGiven) {
  SiteFixture f;
  auto page = f.page({.headers = {{"User-Agent", "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)"}},
                      .remoteAddr = "10.1.2.3"});
  Common& c = f.common(page);
  // The name has outer spaces, a quote and a comment mark, so the comparison below fails if the
  // text is trimmed, escaped or made part of the statement.
  EXPECT_TRUE(c.call("InsertLog", " o'neil\"; -- ", 1, "/admin/login.asp", "登录成功").isEmpty());
  // The result flag is given as text here and as a number above; both are read back as numbers.
  c.call("InsertLog", "admin", "0", "/admin/login.asp", "");
  auto rs = f.query("SELECT UserName, ResultTF, LoginIP, LoginOS, ScriptName, Description, LoginTime "
                    "FROM QW_Log ORDER BY ID");
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->field("UserName").str(), " o'neil\"; -- ");
  EXPECT_EQ(rs->field("ResultTF").lng(), 1);
  EXPECT_EQ(rs->field("LoginIP").str(), "10.1.2.3");
  EXPECT_EQ(rs->field("LoginOS").str(), "WinXP");
  EXPECT_EQ(rs->field("ScriptName").str(), "/admin/login.asp");
  EXPECT_EQ(rs->field("Description").str(), "登录成功");
  // The time is not among the arguments of the call, so this checks that the insert supplies it.
  EXPECT_FALSE(rs->field("LoginTime").isNull());
  rs->moveNext();
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->field("ResultTF").lng(), 0);
}

TEST(RightsLog, InsertLogReportsFailures) {
  SiteFixture f;
  auto page = f.page();
  Common& c = f.common(page);
  // This comes while the table still exists, so the error can only stem from the flag "yes". The
  // drop after it makes the second call fail in the database instead.
  EXPECT_THROW(c.call("InsertLog", "admin", "yes", "/login.asp", ""), qw::Error);
  f.exec("DROP TABLE QW_Log");
  EXPECT_THROW(c.call("InsertLog", "admin", 1, "/login.asp", ""), qw::Error);
}

}  // namespace
