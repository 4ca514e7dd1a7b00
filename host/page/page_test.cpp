/*
 * Checks the page objects from request lookup to encoded answer, mostly through PageHarness. Some
 * tests run a whole page with h.run; others build a context with h.makeContext and call Request,
 * Response, Server, Session or Application directly. ProbePage serves as the page and, under a
 * second name, as its child. Both write to one call record, from which the tests read the order of
 * OnStartPage and OnEndPage.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "host/com/Registry.h"
#include "host/page/LongRunResponse.h"
#include "host/text/CodePage.h"
#include "tests/support/PageHarness.h"
#include "tests/support/TestSupport.h"

using namespace qw;
using qw::test::PageHarness;
using qw::test::PageRequest;

namespace {

// Records the order of the page protocol calls across components.
std::vector<std::string>& calls() {
  // One record for the whole process, so that the page and its child, which don't know each other,
  // append to the same list.
  static std::vector<std::string> c;
  return c;
}

// A page whose Execute does what its "do" query field names.
class ProbePage : public Dispatch {
 public:
  explicit ProbePage(std::string name = "probe") : name_(std::move(name)) {}
  const MemberTable& members() const override {
    using M = Members<ProbePage>;
    static const MemberTable t{M::method("Execute", &ProbePage::Execute, 0)};
    return t;
  }
  // Must run before Execute, which uses ctx_ without a null check. The context is borrowed, so it
  // has to outlive the calls made on the page.
  void OnStartPage(ScriptingContext& ctx) override {
    ctx_ = &ctx;
    calls().push_back("start " + name_);
  }
  void OnEndPage() override { calls().push_back("end " + name_); }

 private:
  Variant Execute(Args) {
    ScriptingContext& c = *ctx_;
    std::string what = c.Request().QueryString("do").text();
    c.items().set("Seen", "yes");
    // The child is never executed. Creating it is enough to put its own start and end entries into
    // the record.
    ObjectRef child = c.Server().CreateObject("Test.Child");
    if (what == "end") {
      c.Response().Write("before");
      // End throws ResponseEnded, so nothing below runs and the answer stays "before".
      c.Response().End();
    }
    if (what == "fail") raise(err::General, "secret detail 42", "ProbePage");
    // lng() converts before Write is called, so a value that doesn't convert raises without
    // writing "n=".
    if (what == "number") c.Response().Write("n=" + std::to_string(c.Request().item("n").lng()));
    if (what == "redirect") c.Response().Redirect("/admin/登录.asp?x=1");
    // Stored as "Seen" and read as "seen", which also shows that item names ignore case.
    c.Response().Write("中文 page, item " + c.items().get("seen").str());
    return {};
  }
  std::string name_;
  ScriptingContext* ctx_ = nullptr;
};

// Registers the two probe classes once for the suite, since the registry is process-wide, and
// gives each test a harness of its own.
class PageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    com::Registry::instance().addBuiltin("Test.Probe", [] { return std::make_shared<ProbePage>(); });
    com::Registry::instance().addBuiltin("Test.Child", [] { return std::make_shared<ProbePage>("child"); });
  }
  // The record outlives a test, so entries from the one before would spoil the order and count
  // checks.
  void SetUp() override { calls().clear(); }
  PageHarness h;
};

TEST_F(PageTest, RequestFieldsFollowTheLookupRules) {
  PageRequest req;
  req.path = "/admin/Main.asp";
  // "Tag" and "tag" differ only in case to test merging, "empty" is present without a value, and
  // "both" is also a form field to test which source wins.
  req.query = {{"id", "1"}, {"Tag", "a"}, {"tag", "b"}, {"empty", ""}, {"both", "q"}};
  req.form = {{"both", "f"}, {"Title", "标题"}};
  req.headers = {{"X-Forwarded-For", "10.0.0.9"}, {"User-Agent", "t"}};
  auto ctx = h.makeContext(req);
  Request& r = ctx->Request();

  struct Case {
    Variant got;
    VType type;
    const char* text;
  } cases[] = {
      {r.QueryString("ID"), VType::String, "1"},
      {r.QueryString("tag"), VType::String, "a, b"},
      {r.QueryString("empty"), VType::String, ""},
      {r.QueryString("missing"), VType::Empty, ""},
      {r.Form("title"), VType::String, "标题"},
      {r.item("both"), VType::String, "q"},  // query string first
      {r.item("Title"), VType::String, "标题"},
      {r.item("REQUEST_METHOD"), VType::String, "GET"},
      {r.ServerVariables("script_name"), VType::String, "/admin/Main.asp"},
      {r.ServerVariables("URL"), VType::String, "/admin/Main.asp"},
      {r.ServerVariables("HTTP_X_FORWARDED_FOR"), VType::String, "10.0.0.9"},
      {r.ServerVariables("HTTP_REFERER"), VType::Empty, ""},
      {r.ServerVariables("APPL_MD_PATH"), VType::String, "/LM/W3SVC/1/Root"},
      {r.ServerVariables("QUERY_STRING"), VType::String, "id=1&Tag=a&tag=b&empty=&both=q"},
  };
  for (const auto& c : cases) {
    // The type is compared as well as the text, because a field sent empty and a missing one both
    // read as "". Only String against Empty tells them apart.
    EXPECT_EQ(c.got.type(), c.type) << c.text;
    EXPECT_EQ(c.got.text(), c.text);
  }
  // Two values sit under one key whatever the case. The key list keeps the first spelling, "Tag",
  // and the order of arrival.
  EXPECT_EQ(r.queryFields().count("TAG"), 2u);
  EXPECT_EQ(r.queryFields().keys(), (std::vector<std::string>{"id", "Tag", "empty", "both"}));

  // Late-bound forms of the same lookups.
  Variant req2(ctx->requestRef());
  // An empty member name calls the default member, so this takes the same path as r.item("Title")
  // above.
  EXPECT_EQ(get(req2, "", "title").str(), "标题");
  EXPECT_EQ(get(req2, "QueryString", "tag").str(), "a, b");
  Variant form = get(req2, "Form");
  // The form holds "both" and "Title". Key counts from 1, so position 2 is "Title".
  EXPECT_EQ(get(form, "Count").lng(), 2);
  EXPECT_EQ(get(form, "Key", 2).str(), "Title");
  // Without a field name the collection reads as the whole query string, with repeated and empty
  // fields still in place.
  EXPECT_EQ(get(req2, "QueryString").str(), "id=1&Tag=a&tag=b&empty=&both=q");
}

// The text is compared decoded and the bytes as CP936, so a wrong encoding can't hide behind a
// matching decode. The child ends before the page that created it.
TEST_F(PageTest, PageRunsWithProtocolAndEncodedAnswer) {
  auto r = h.run("Test.Probe");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.header("Content-Type").value_or(""), "text/html; charset=gb2312");
  EXPECT_EQ(r.text, "中文 page, item yes");
  EXPECT_EQ(r.bytes, text::toCp936("中文 page, item yes"));
  EXPECT_EQ(calls(), (std::vector<std::string>{"start probe", "start child", "end child", "end probe"}));
}

TEST_F(PageTest, EndAndRedirectStillRunOnEndPage) {
  auto r = h.run("Test.Probe", {.query = {{"do", "end"}}});
  EXPECT_TRUE(r.ended());
  EXPECT_EQ(r.text, "before");
  EXPECT_EQ(calls().back(), "end probe");
  // A start and an end for both the page and its child, although End left Execute early.
  EXPECT_EQ(calls().size(), 4u);

  // SetUp clears only between tests, so a second run within one test has to clear the record
  // itself.
  calls().clear();
  r = h.run("Test.Probe", {.query = {{"do", "redirect"}}});
  EXPECT_EQ(r.status, 302);
  // The two Chinese characters are escaped as their CP936 bytes, two each, while the slashes and
  // the query stay as they are.
  std::string loc = "/admin/" + std::string("%B5%C7%C2%BC") + ".asp?x=1";
  EXPECT_EQ(r.header("Location").value_or(""), loc);
  EXPECT_EQ(calls().size(), 4u);
}

// The error text stays in the outcome for the server side, while the client sees only a
// 16-character request id that links the answer to it.
TEST_F(PageTest, FailureAnswersErrorPageWithoutDetail) {
  auto r = h.run("Test.Probe", {.query = {{"do", "fail"}}});
  EXPECT_TRUE(r.failed());
  EXPECT_EQ(r.status, 500);
  EXPECT_EQ(r.outcome.errorDescription, "secret detail 42");
  ASSERT_EQ(r.outcome.requestId.size(), 16u);
  EXPECT_TRUE(r.contains(r.outcome.requestId));
  EXPECT_FALSE(r.contains("secret"));
  EXPECT_FALSE(r.contains("ProbePage"));
  EXPECT_EQ(calls().size(), 4u);  // both OnEndPage ran

  // A name that isn't registered fails before any page code runs, and still answers 500.
  auto unknown = h.run("No.Such.Page");
  EXPECT_EQ(unknown.status, 500);
  EXPECT_EQ(unknown.outcome.errorNumber, err::CannotCreateObject);
}

TEST_F(PageTest, AValueOfTheWrongKindIsABadRequest) {
  // Only the start is compared, because Execute goes on to write its usual text after the number.
  EXPECT_TRUE(h.run("Test.Probe", {.query = {{"do", "number"}, {"n", "12"}}}).text.starts_with("n=12"));
  // The cases are plain text, a number followed by more text, a number above the 32-bit limit of
  // 2147483647, and an empty value. None may be cut down to something that passes.
  for (const char* bad : {"x", "1 or 1=1", "99999999999", ""}) {
    auto r = h.run("Test.Probe", {.query = {{"do", "number"}, {"n", bad}}});
    EXPECT_EQ(r.status, 400) << bad;
    EXPECT_TRUE(r.contains("参数错误")) << bad;
    ASSERT_EQ(r.outcome.requestId.size(), 16u);
    EXPECT_TRUE(r.contains(r.outcome.requestId));
    EXPECT_FALSE(r.contains("ProbePage")) << bad;
    EXPECT_FALSE(r.contains("n=")) << bad;  // what was buffered is gone
  }
}

// Two contexts are open at once, so a store shared between them would show the value 3 in b.
TEST_F(PageTest, ItemsBelongToOneRequest) {
  auto a = h.makeContext();
  auto b = h.makeContext();
  a->items().set("RefreshType", 3);
  EXPECT_TRUE(b->items().get("refreshtype").isEmpty());
  EXPECT_EQ(a->items().get("REFRESHTYPE").lng(), 3);
}

TEST_F(PageTest, ALongRunAnswersBufferedUncachedAndMayTakeItsTime) {
  auto ctx = h.makeContext();
  Response& r = ctx->Response();
  // Buffering is switched off first, so the check below proves that the setup call turns it on.
  r.setBuffer(false);
  setUpLongRunResponse(r, ctx->Server());
  EXPECT_TRUE(r.buffer());
  EXPECT_EQ(ctx->Server().scriptTimeout(), 999);
  r.Write("x");
  r.Flush();
  std::string cacheControl, expires;
  for (const auto& [k, v] : r.headers()) {
    if (k == "Cache-Control") cacheControl = v;
    if (k == "Expires") expires = v;
  }
  EXPECT_EQ(cacheControl, "no-cache");
  EXPECT_FALSE(expires.empty());
}

// Headers and status can be set until the first Flush; after that both raise, because the head has
// gone out.
TEST_F(PageTest, ResponseHeadersAndWrites) {
  auto ctx = h.makeContext();
  Response& r = ctx->Response();
  r.setExpires(-1);
  r.setCacheControl("no-cache");
  // The line break is dropped from the value, so the rest stays part of X-Test and can't begin a
  // header of its own.
  r.AddHeader("X-Test", "a\r\nSet-Cookie: evil");
  r.setStatus("404 Not Found");
  r.Write("x");
  r.Flush();
  EXPECT_THROW(r.AddHeader("X-Late", "1"), Error);
  EXPECT_THROW(r.setStatus("200 OK"), Error);
  auto hs = r.headers();
  // Returns a marker for an absent header, which an empty string could not tell from an empty
  // value.
  auto find = [&](const char* n) {
    for (auto& [k, v] : hs)
      if (k == n) return v;
    return std::string("<none>");
  };
  EXPECT_EQ(find("X-Test"), "aSet-Cookie: evil");
  EXPECT_EQ(find("Cache-Control"), "no-cache");
  EXPECT_NE(find("Expires"), "<none>");
  EXPECT_EQ(r.statusCode(), 404);
  EXPECT_THROW(r.End(), ResponseEnded);
  // Writes after End are dropped, so only the "x" from before it is sent.
  r.Write("ignored");
  r.finish();
  EXPECT_EQ(r.sentBytes(), "x");

  // A Response also works without a context. With utf-8 as its charset the text goes out
  // unconverted.
  Response u;
  u.setCharset("utf-8");
  u.Write("中");
  u.finish();
  EXPECT_EQ(u.sentBytes(), "中");
  // The status must begin with a number, as in "404 Not Found".
  EXPECT_THROW(Response().setStatus("abc"), Error);
}

TEST_F(PageTest, MapPathStaysInsideTheSite) {
  // Relative paths start from the page's folder, /admin/Sub, so "../x" becomes /admin/x.
  auto ctx = h.makeContext({.path = "/admin/Sub/Page.asp"});
  Server& s = ctx->Server();
  std::string root = s.siteRoot().string();
  struct Case {
    const char* in;
    std::string out;
  } ok[] = {
      {"/", root},
      {"/Templets/a.htm", root + "/Templets/a.htm"},
      {"\\Templets\\a.htm", root + "/Templets/a.htm"},
      {"/html/", root + "/html/"},
      {"b.txt", root + "/admin/Sub/b.txt"},
      {".", root + "/admin/Sub"},
      {"../x", root + "/admin/x"},
  };
  for (const auto& c : ok) EXPECT_EQ(s.MapPath(c.in), c.out) << c.in;
  // From /admin/Sub two steps up reach the root and a third leaves it. The last path leaves it
  // too, although it names a folder on the way.
  for (const char* bad : {"/../etc/passwd", "../../../x", "/a/../../b"})
    EXPECT_THROW(s.MapPath(bad), Error) << bad;
  // The space becomes "+" and the character its two CP936 bytes.
  EXPECT_EQ(s.URLEncode("中 a"), "%D6%D0+a");
  EXPECT_EQ(s.HTMLEncode("<a>"), "&lt;a&gt;");
}

// A folder mapped once is not walked again in the request, but a link below
// it is still followed: one that leaves the site is refused, one to another
// folder of the site is not; a folder made later is walked as it then is.
TEST_F(PageTest, MapPathChecksWhatLiesBelowAFolderItMappedBefore) {
  auto ctx = h.makeContext({.path = "/admin/Page.asp"});
  Server& s = ctx->Server();
  const std::filesystem::path root = s.siteRoot();
  test::TempDir outside;
  std::filesystem::create_directories(root / "html" / "inner");
  std::filesystem::create_directories(root / "other");
  // Mapped before the links exist, so the calls below meet a folder that is already known.
  EXPECT_EQ(s.MapPath("/html/"), root.string() + "/html/");
  std::filesystem::create_directory_symlink(outside.path(), root / "html" / "out");
  std::filesystem::create_directory_symlink(root / "other", root / "html" / "side");
  for (const char* bad : {"/html/out/x.html", "/html/out", "/html/inner/../out/x"})
    EXPECT_THROW(s.MapPath(bad), Error) << bad;
  // The result keeps the path as asked for and doesn't show the link's target, /other.
  EXPECT_EQ(s.MapPath("/html/side/x.html"), root.string() + "/html/side/x.html");
  EXPECT_EQ(s.MapPath("/html/inner/a.html"), root.string() + "/html/inner/a.html");
  // Not there when first mapped: a link put there later counts.
  EXPECT_EQ(s.MapPath("/late/"), root.string() + "/late/");
  std::filesystem::create_directory_symlink(outside.path(), root / "late");
  EXPECT_THROW(s.MapPath("/late/x.html"), Error);
}

TEST_F(PageTest, SessionAndApplicationValues) {
  // Values set through the harness and through the page reach the same store, which is checked in
  // both directions.
  h.session().set("Name", "admin");
  auto ctx = h.makeContext();
  EXPECT_EQ(ctx->Session().get("NAME").str(), "admin");
  Variant sess(ctx->sessionRef());
  put(sess, "", "PowerList", "QWA10001");
  EXPECT_EQ(h.session().get("powerlist").str(), "QWA10001");
  EXPECT_EQ(get(sess, "SessionID").str(), "TESTSESSION");

  Variant app(ctx->applicationRef());
  put(app, "", "ConnStr", "x");
  put(app, "", "Other", 1);
  Variant contents = get(app, "Contents");
  EXPECT_EQ(get(contents, "Count").lng(), 2);
  // Removes by name, ignoring case: "connstr" takes out "ConnStr" and leaves "Other" for
  // RemoveAll.
  call(contents, "Remove", "connstr");
  EXPECT_TRUE(get(app, "", "ConnStr").isEmpty());
  call(contents, "RemoveAll");
  EXPECT_EQ(h.application().values().size(), 0u);
}

TEST_F(PageTest, ApplicationLockIsExclusiveReentrantAndReleasedAtEnd) {
  auto a = h.makeContext();
  auto b = h.makeContext();
  a->Application().lock();
  a->Application().lock();  // again, same request: no wait
  a->Application().unlock();
  // Two locks and one unlock leave the lock held, so each lock needs its own unlock.
  EXPECT_TRUE(h.application().heldBy(a->id()));

  std::atomic<bool> got{false};
  // b locks on a second thread, because waiting on this one would keep a from ever reaching
  // endRequest.
  std::thread t([&] {
    b->Application().lock();
    got = true;
    b->Application().unlock();
  });
  EXPECT_FALSE(got.load());  // a still holds it
  // Has to come before join, since the thread can finish only once the lock is free.
  a->endRequest();           // ends with the lock held: released
  t.join();
  EXPECT_TRUE(got.load());
  EXPECT_FALSE(h.application().heldBy(a->id()));
}

}  // namespace
