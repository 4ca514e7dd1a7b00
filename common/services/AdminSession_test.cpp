// A session keeps to its account's rows: what the super administrator does
// to an account or its group reaches the account's open session on its next
// request. Two browsers against one site: "mid", an administrator of an
// ordinary group, logged in through the login page, and the super
// administrator, who changes mid's rows through the console's own pages.
#include "common/services/AdminSession.h"

#include <functional>

#include "common/console/AdminPagesTest.h"

namespace qw::common::test {
namespace {

// The rights mid starts with; the tests take single codes out of this list or add one to it.
const char* const kMidRights = "QWUserAdminPower,QWUA10001,QWUA10004";

// Sets up both browsers. The harness has one current session at a time: it is the super
// administrator's after the constructor, and asMid() swaps mid's in for a single request.
struct RevokedAccessTest : AdminPagesTest {
  // The groups are declared before mid because addAdmin needs the group's id, and members are
  // initialised in this order.
  long group = addGroup("编辑组", kMidRights);
  long emptyGroup = addGroup("空组");
  long mid = addAdmin("mid", group, "mid-pass1");
  std::shared_ptr<Session> midBrowser;
  int added = 0;

  RevokedAccessTest() {
    // The login gets a session of its own, so that the super administrator's login below does not
    // overwrite it.
    f.harness().newSession();
    auto r = f.harness().run("QW_Site.Login", PageRequest{.method = "POST",
                                                          .path = "/admin/login.asp",
                                                          .form = {{"UserName", "mid"}, {"PassWord", "mid-pass1"}}});
    // A redirect to index.asp is the sign of a successful login. Without it the later refusals
    // would prove nothing.
    EXPECT_EQ(r.header("Location").value_or(""), "index.asp") << r.text;
    midBrowser = f.harness().sessionRef();
    f.harness().newSession();
    loginSuper();
  }

  // A request of mid's browser.
  PageResult asMid(std::string_view progId, PageRequest req = {}) {
    // The current session is put back after the request, so post() and get() go on acting as the
    // super administrator.
    auto own = f.harness().sessionRef();
    f.harness().useSession(midBrowser);
    auto r = f.harness().run(progId, req);
    f.harness().useSession(own);
    return r;
  }
  // mid adds an administrator with his open session; true when a row came.
  bool midAddsAnAdministrator() {
    // A new name for each attempt ("intruder1", "intruder2"), so a row left by an earlier
    // successful attempt cannot make a refused one look successful.
    std::string name = "intruder" + std::to_string(++added);
    asMid("QW_Common.AdminAdd_Save",
          PageRequest{.method = "POST",
                      .form = {{"Action", "AddAdmin"}, {"UserName", name}, {"GroupID", std::to_string(group)},
                               {"PassWord", "secret1"}, {"ConPassWord", "secret1"}, {"Locked", "0"}}});
    return !f.scalar("SELECT AdminID FROM QW_Admin WHERE UserName = ?", {name}).isEmpty();
  }
  // The console's index answers with a redirect when it turns the visitor away, so the absence of
  // a Location header means that he got in.
  bool midReachesTheConsole() {
    auto r = asMid("QW_Common.Admin_Index", PageRequest{.path = "/admin/index.asp"});
    return !r.header("Location").has_value();
  }
  bool midSeesTheAdministrators() {
    return !asMid("QW_Common.User_AdminMain").contains(kRefusal1);
  }
  // Reads the session object directly without a request, so it shows the state left by mid's last
  // request.
  bool midLoggedIn() { return !midBrowser->get("Name").isEmpty() && !midBrowser->abandoned(); }

  // The super administrator's edit of mid's account.
  void editMid(const std::string& locked, long groupID) {
    post("QW_Common.AdminAdd_Save", {{"Action", "EditAdmin"}, {"AdminID", std::to_string(mid)}, {"UserName", "mid"},
                                     {"GroupID", std::to_string(groupID)}, {"Locked", locked}});
  }
  void setGroupRights(const std::string& powerList) {
    post("QW_Common.AdminGroupPower", {{"Action", "SetOK"}, {"PowerList", powerList}},
         {{"GroupID", std::to_string(group)}});
  }
};

// One change and what must follow from it: midMay holds before the change and fails after it.
// stillLoggedIn separates a lost right, which leaves the session open, from an ended session.
struct Revocation {
  const char* what;
  std::function<void(RevokedAccessTest&)> change;
  std::function<bool(RevokedAccessTest&)> midMay;
  bool stillLoggedIn;
};

// Lets the test framework print the case's description instead of the raw bytes of the struct. It
// is found by argument lookup, so it has to stay in the namespace of Revocation.
void PrintTo(const Revocation& r, std::ostream* os) { *os << r.what; }

struct RevocationTest : RevokedAccessTest, ::testing::WithParamInterface<Revocation> {};

TEST_P(RevocationTest, ReachesTheOpenSessionOnItsNextRequest) {
  const Revocation& c = GetParam();
  SCOPED_TRACE(c.what);
  ASSERT_TRUE(midLoggedIn());
  EXPECT_TRUE(c.midMay(*this));  // before the change
  c.change(*this);
  // This request has to come before the login state is read: the session is compared with the rows
  // only when mid asks for a page, so until then it still looks logged in.
  EXPECT_FALSE(c.midMay(*this));
  EXPECT_EQ(midLoggedIn(), c.stillLoggedIn);
  EXPECT_EQ(midBrowser->abandoned(), !c.stillLoggedIn);
}

// Three cases end the session and three only take rights away. Dropping QWUA10004 must stop him
// adding an administrator, and dropping QWUserAdminPower must close the list of administrators to
// him. The edits send both lock and group, so each passes the unchanged one along: "1" with his
// own group only locks, "0" with the empty group only moves him.
INSTANTIATE_TEST_SUITE_P(
    Changes, RevocationTest,
    ::testing::Values(
        Revocation{"deleted: cannot add an administrator",
                   [](auto& t) { t.get("QW_Common.Admin_Del", {{"AdminID", std::to_string(t.mid)}}); },
                   [](auto& t) { return t.midAddsAnAdministrator(); }, false},
        Revocation{"locked: logged out", [](auto& t) { t.editMid("1", t.group); },
                   [](auto& t) { return t.midReachesTheConsole(); }, false},
        Revocation{"his group loses the right to add", [](auto& t) { t.setGroupRights("QWUserAdminPower,QWUA10001"); },
                   [](auto& t) { return t.midAddsAnAdministrator(); }, true},
        Revocation{"his group loses the section", [](auto& t) { t.setGroupRights("QWUA10001,QWUA10004"); },
                   [](auto& t) { return t.midSeesTheAdministrators(); }, true},
        Revocation{"moved to a group without rights", [](auto& t) { t.editMid("0", t.emptyGroup); },
                   [](auto& t) { return t.midAddsAnAdministrator(); }, true},
        Revocation{"his password set by the super administrator: logged out",
                   [](auto& t) {
                     t.post("QW_Common.SetAdminPass",
                            {{"Action", "SetOK"}, {"PassWord", "new-pass1"}, {"ConPassWord", "new-pass1"}},
                            {{"AdminID", std::to_string(t.mid)}});
                   },
                   [](auto& t) { return t.midReachesTheConsole(); }, false}));

// mid changes his own password, on either password page, in one of two
// open sessions: the other ends, the one that made the change stays and
// keeps working, and the new password logs in.
TEST_F(RevokedAccessTest, AnOwnPasswordChangeEndsTheAccountsOtherSessions) {
  // Changes the group's row, so mid's open session picks the added right up on its next request.
  setGroupRights(std::string(kMidRights) + ",QWUA10005");
  struct Page {
    const char* progId;
    bool asksCurrent;
  };
  // Follows the password through the loop: mid-pass1, then changed-1, then changed-2.
  std::string current = "mid-pass1";
  int n = 0;
  for (const Page& page : {Page{"QW_Common.EditAdminPass", true}, Page{"QW_Common.SetAdminPass", false}}) {
    SCOPED_TRACE(page.progId);
    // The super administrator's session is set aside while mid logs in a second time, then made
    // current again.
    auto own = f.harness().sessionRef();
    f.harness().newSession();
    f.harness().run("QW_Site.Login", PageRequest{.method = "POST", .path = "/admin/login.asp",
                                                 .form = {{"UserName", "mid"}, {"PassWord", current}}});
    auto other = f.harness().sessionRef();
    f.harness().useSession(own);
    // Shows that the second login worked; otherwise the refusal below would pass for the wrong
    // reason.
    ASSERT_FALSE(other->get("Name").isEmpty());

    const std::string next = "changed-" + std::to_string(++n);
    Fields form{{"Action", "SetOK"}, {"PassWord", next}, {"ConPassWord", next}};
    if (page.asksCurrent) form.emplace_back("OldPassWord", current);
    auto r = asMid(page.progId, PageRequest{.method = "POST", .query = {{"AdminID", std::to_string(mid)}}, .form = form});
    ASSERT_TRUE(r.contains("成功")) << r.text;
    current = next;
    // These requests compare the session's recorded credential with the changed row. They pass
    // only if the password page recorded the new one in the session that made the change.
    EXPECT_TRUE(midReachesTheConsole());
    EXPECT_TRUE(midLoggedIn());
    EXPECT_TRUE(midAddsAnAdministrator());

    // The other session still carries the old credential, and its first request after the change
    // is what ends it.
    f.harness().useSession(other);
    auto refused = f.harness().run("QW_Common.Admin_Index", PageRequest{.path = "/admin/index.asp"});
    f.harness().useSession(own);
    EXPECT_TRUE(refused.header("Location").has_value());
    EXPECT_TRUE(other->abandoned());
  }
  f.harness().newSession();
  auto again = f.harness().run("QW_Site.Login", PageRequest{.method = "POST", .path = "/admin/login.asp",
                                                            .form = {{"UserName", "mid"}, {"PassWord", current}}});
  EXPECT_EQ(again.header("Location").value_or(""), "index.asp") << again.text;
}

TEST_F(RevokedAccessTest, AGroupThatGainsARightGrantsItOnTheNextRequest) {
  // Leaves out QWUA10004 first, so the success below can only come from the right given back.
  setGroupRights("QWUserAdminPower,QWUA10001");
  EXPECT_FALSE(midAddsAnAdministrator());
  setGroupRights(kMidRights);
  EXPECT_TRUE(midAddsAnAdministrator());
  // The session's copy must be the group's column text, unchanged.
  EXPECT_EQ(midBrowser->get("PowerList").text(), groupField(group, "PowerList").text());
}

}  // namespace
}  // namespace qw::common::test
