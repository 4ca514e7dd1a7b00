// The page kit as a page of a module meets it: qw::Page run through the
// PageRunner, the service facade over a stand-in service object, and the
// site connection the page takes and the kit closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/com/Registry.h"
#include "host/db/Connection.h"
#include "host/page/HostComponents.h"
#include "host/page/Page.h"
#include "tests/support/PageHarness.h"

using namespace qw;
using qw::test::PageHarness;
using qw::test::PageRequest;

namespace {

// What the stand-in service object saw, and how its Conn answers.
struct CommonLog {
  int created = 0;
  int connCalls = 0;
  bool openConnections = true;
  std::string dbFile;
};
CommonLog& seen() {
  static CommonLog l;
  return l;
}

// Stands in for "QW_Common.Common": each exit member writes the arguments it
// received, as the real one writes them into its script; none ends the
// response, so an end the test sees is the facade's.
class FakeCommon : public Dispatch {
 public:
  FakeCommon() { ++seen().created; }
  const MemberTable& members() const override {
    using M = Members<FakeCommon>;
    static const MemberTable t{
        M::method("Conn", &FakeCommon::Conn, 0),
        M::method("GetConfig", &FakeCommon::GetConfig, 1),
        M::method("ReturnErr", &FakeCommon::ReturnErr, 2),
        M::method("Alert", &FakeCommon::Alert, 2),
        M::method("AlertHistory", &FakeCommon::AlertHistory, 2),
        M::method("Confirm", &FakeCommon::Confirm, 3),
    };
    return t;
  }
  void OnStartPage(ScriptingContext& ctx) override { ctx_ = &ctx; }

 private:
  Variant Conn(Args) {
    ++seen().connCalls;
    Variant c = com::Registry::instance().create("ADODB.Connection");
    if (seen().openConnections) qw::call(c, "Open", "Provider=SQLite;Data Source=" + seen().dbFile);
    return c;
  }
  Variant GetConfig(Args a) { return "config " + a[0].text(); }
  Variant ReturnErr(Args a) { return echo("ReturnErr", a); }
  Variant Alert(Args a) { return echo("Alert", a); }
  Variant AlertHistory(Args a) { return echo("AlertHistory", a); }
  Variant Confirm(Args a) { return echo("Confirm", a); }
  Variant echo(std::string member, Args a) {
    member += "(";
    for (size_t i = 0; i < a.size(); ++i) member += (i ? "|" : "") + a[i].text();
    ctx_->Response().Write(member + ")");
    return {};
  }

  ScriptingContext* ctx_ = nullptr;
};

// A page whose render does what its "do" field names, then writes "after".
class KitPage : public Page {
 public:
  std::vector<Variant> conns;  // the connections the page took, for the test to look at

 protected:
  void render() override {
    const std::string what = field("do");
    const std::string text = "it's\nok";  // plain text: the facade escapes it
    const std::string url = "/admin/a.asp?x='1'&y=<2>";
    if (what == "config") write(services().config("WebName") + ", " + services().config("WebName"));
    if (what == "refuseClose") services().refuse(Services::Refusal::Close);
    if (what == "refuseBack") services().refuse(Services::Refusal::Back);
    if (what == "refuseTo") services().refuseTo(url);
    if (what == "alertBack") services().alertBack(text);
    if (what == "alertGo") services().alertGo(text, url);
    if (what == "confirm") services().confirm(text, url, "/no.asp");
    if (what == "alert") services().alert(text);
    if (what == "markup") write(shownMarkup("<img src=\"/admin/Del.asp?ID=1&amp;x=2\">").markup());
    if (what == "db" || what == "reopen") {
      takeConnection();
      if (what == "reopen") {
        closeDb();
        takeConnection();
      }
    }
    if (field("then") == "end") response().End();
    if (field("then") == "fail") raise(err::General, "the page failed", "KitPage");
    write("after");
  }

 private:
  void takeConnection() {
    conns.push_back(connObject());
    if (!db().isOpen()) write("closed ");
  }
};

class PageKitTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    registerHostComponents();
    com::Registry::instance().addBuiltin("QW_Common.Common", [] { return std::make_shared<FakeCommon>(); });
  }
  void SetUp() override {
    seen() = CommonLog{};
    seen().dbFile = (h.siteRoot() / "site.db").string();
  }

  // Runs a fresh KitPage with the given fields and hands it back.
  std::shared_ptr<KitPage> run(test::Fields query, test::PageResult* result = nullptr) {
    auto page = std::make_shared<KitPage>();
    auto r = h.run(page, {.query = std::move(query)});
    if (result) *result = r;
    return page;
  }

  PageHarness h;
};

TEST_F(PageKitTest, ExecuteRendersAndTheServiceObjectIsMadeOnFirstUse) {
  test::PageResult r;
  run({}, &r);
  EXPECT_EQ(r.outcome.kind, PageOutcome::Kind::Completed);
  EXPECT_EQ(r.text, "after");
  EXPECT_EQ(seen().created, 0);  // a page that needs no service creates none

  run({{"do", "config"}}, &r);
  EXPECT_EQ(r.text, "config WebName, config WebNameafter");
  EXPECT_EQ(seen().created, 1);  // one service object for the page's calls
}

TEST_F(PageKitTest, ExitsEndTheResponseWithTheirTextsEscaped) {
  // What the service object receives: the message and the addresses
  // escaped for a script string, once (an address keeps its "&", which a
  // script block reads as itself).
  const std::string msg = "it\\'s\\nok";
  const std::string url = "/admin/a.asp?x=\\'1\\'&y=\\x3C2\\x3E";
  struct Case {
    const char* what;
    std::string written;
    bool ends;
  } cases[] = {
      {"refuseClose", "ReturnErr(0|)", true},
      {"refuseBack", "ReturnErr(1|)", true},
      {"refuseTo", "ReturnErr(2|" + url + ")", true},
      {"alertBack", "AlertHistory(" + msg + "|-1)", true},
      {"alertGo", "Alert(" + msg + "|" + url + ")", true},
      {"confirm", "Confirm(" + msg + "|" + url + "|/no.asp)", true},
      {"alert", "Alert(" + msg + "|)after", false},  // returns: the page goes on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::PageResult r;
    run({{"do", c.what}}, &r);
    EXPECT_EQ(r.outcome.kind, c.ends ? PageOutcome::Kind::Ended : PageOutcome::Kind::Completed);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.text, c.written);
  }
}

TEST_F(PageKitTest, ThePageObjectsExistOnlyDuringTheRequest) {
  auto raisesObjectRequired = [](auto step) {
    try {
      step();
    } catch (const Error& e) {
      return e.number() == err::ObjectRequired;
    }
    return false;
  };
  auto fresh = std::make_shared<KitPage>();
  EXPECT_TRUE(raisesObjectRequired([&] { fresh->call("Execute"); }));
  EXPECT_TRUE(raisesObjectRequired([&] { fresh->services(); }));

  auto done = run({{"do", "config"}});
  EXPECT_TRUE(raisesObjectRequired([&] { done->call("Execute"); }));  // OnEndPage let go
  EXPECT_TRUE(raisesObjectRequired([&] { done->services(); }));
}

TEST_F(PageKitTest, TheConnectionIsClosedHoweverThePageEnds) {
  struct Case {
    const char* then;
    PageOutcome::Kind kind;
  } cases[] = {
      {"", PageOutcome::Kind::Completed},
      {"end", PageOutcome::Kind::Ended},
      {"fail", PageOutcome::Kind::Failed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.then);
    seen().connCalls = 0;
    test::PageResult r;
    auto page = run({{"do", "db"}, {"then", c.then}}, &r);
    EXPECT_EQ(r.outcome.kind, c.kind);
    EXPECT_FALSE(r.contains("closed"));  // open while the page ran
    EXPECT_EQ(seen().connCalls, 1);       // taken once, however often used
    ASSERT_EQ(page->conns.size(), 1u);
    auto conn = as<db::Connection>(page->conns[0]);
    ASSERT_TRUE(conn);
    EXPECT_FALSE(conn->isOpen());
  }
}

TEST_F(PageKitTest, AfterClosingEarlyTheNextUseTakesAnOpenConnection) {
  test::PageResult r;
  auto page = run({{"do", "reopen"}}, &r);
  EXPECT_EQ(r.text, "after");  // each was open when the page used it
  EXPECT_EQ(seen().connCalls, 2);
  ASSERT_EQ(page->conns.size(), 2u);
  EXPECT_NE(page->conns[0].obj(), page->conns[1].obj());
  for (const auto& c : page->conns) EXPECT_FALSE(as<db::Connection>(c)->isOpen());
}

TEST_F(PageKitTest, AnUnopenedConnectionRaises440) {
  seen().openConnections = false;
  test::PageResult r;
  run({{"do", "db"}}, &r);
  EXPECT_EQ(r.outcome.kind, PageOutcome::Kind::Failed);
  EXPECT_EQ(r.outcome.errorNumber, err::General);
  EXPECT_EQ(r.outcome.errorDescription, "the site database cannot be opened");
  EXPECT_EQ(r.status, 500);
}

}  // namespace

// Stored markup goes out as it is only on a page marked as showing it; any
// other page holds it in a sandboxed frame whose document sends no Referer.
TEST_F(PageKitTest, StoredMarkupIsFramedUnlessThePageIsMarked) {
  PageHarness::markShowsMarkup("/admin/Shows/Markup.asp");
  const struct {
    const char* path;
    const char* expected;
  } cases[] = {
      {"/admin/Shows/MARKUP.asp", "<img src=\"/admin/Del.asp?ID=1&amp;x=2\">after"},
      {"/admin/Test.asp",
       "<iframe sandbox referrerpolicy=\"no-referrer\" width=\"100%\" height=\"300\" frameborder=\"1\" "
       "srcdoc=\"&lt;meta name=&quot;referrer&quot; content=&quot;no-referrer&quot;&gt;"
       "&lt;img src=&quot;/admin/Del.asp?ID=1&amp;amp;x=2&quot;&gt;\"></iframe>after"},
  };
  for (const auto& c : cases) {
    auto r = h.run(std::make_shared<KitPage>(), {.path = c.path, .query = {{"do", "markup"}}});
    EXPECT_EQ(r.text, c.expected) << c.path;
  }
}
