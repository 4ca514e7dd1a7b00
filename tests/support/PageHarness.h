// PageHarness: runs a page component in process, the way the HTTP front
// would, and hands back the answer for assertions.
//
// A harness keeps one Session and one Application across its runs (so a
// test can log in with one request and act with the next), and a site
// folder (a fresh temporary one unless given). A run builds a request from
// method, path, query and form fields (UTF-8; the raw query and form are
// written as a browser on a gb2312 page would send them), runs the member
// through the same PageRunner the front uses, and decodes the body from
// the response's charset.
//     qw::test::PageHarness h;
//     h.session().set("Name", "admin");
//     auto r = h.run("QW_Article.Article_Main", {.query = {{"ClassID", "12"}}});
//     EXPECT_EQ(r.status, 200);
//     EXPECT_NE(r.text.find("文章"), std::string::npos);
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/page/PageRunner.h"
#include "host/page/ScriptingContext.h"
#include "tests/support/TestSupport.h"

namespace qw::test {

using Fields = std::vector<std::pair<std::string, std::string>>;

struct PageRequest {
  std::string method = "GET";
  std::string path = "/admin/Test.asp";
  Fields query{};
  Fields form{};
  Fields headers{};
  std::vector<UploadedFile> files{};
  std::string remoteAddr = "127.0.0.1";
  std::string appVirtualPath{};  // the web host's application path: "" at the root, "/sub" below
};

struct PageResult {
  int status = 0;
  std::string statusLine;  // "200 OK"
  Response::HeaderList headers;
  std::string bytes;  // the body as sent
  std::string text;   // the body decoded to UTF-8
  int flushes = 0;    // parts sent before the last
  PageOutcome outcome;

  std::optional<std::string> header(std::string_view name) const;
  bool failed() const { return outcome.kind == PageOutcome::Kind::Failed; }
  bool ended() const { return outcome.kind == PageOutcome::Kind::Ended; }
  bool contains(std::string_view s) const { return text.find(s) != std::string::npos; }
  // The number of <form> tags in the body, and of those that do not post in
  // GB18030 (no accept-charset="GB18030").
  size_t forms() const;
  size_t formsNotInGb18030() const;
};

class PageHarness {
 public:
  PageHarness();
  explicit PageHarness(std::filesystem::path siteRoot);

  PageResult run(std::string_view progId, const PageRequest& req = {}, std::string_view member = "Execute");
  PageResult run(const ObjectRef& component, const PageRequest& req = {},
                 std::string_view member = "Execute");

  // Requests for `path` (any case) run as the front runs a page whose row is
  // marked com::PageShows::StoredMarkup (SiteFixture::useLinked marks the
  // table's marked rows). For every harness of the program.
  static void markShowsMarkup(std::string_view path);

  // A context for a test that drives the page objects itself; finish it
  // with ctx->endRequest() and ctx->Response().finish().
  std::shared_ptr<ScriptingContext> makeContext(const PageRequest& req = {});

  qw::Session& session() { return *session_; }
  ApplicationState& application() { return *app_; }
  const std::filesystem::path& siteRoot() const { return root_; }
  // Starts a new browser session (the old values are gone).
  void newSession();
  // The current browser's session, and a switch back to one kept so: the
  // requests of several browsers against one site.
  std::shared_ptr<qw::Session> sessionRef() const { return session_; }
  void useSession(std::shared_ptr<qw::Session> s) { session_ = std::move(s); }

 private:
  template <class Runner>
  PageResult runWith(const PageRequest& req, Runner runner);

  std::unique_ptr<TempDir> temp_;
  std::filesystem::path root_;
  std::shared_ptr<qw::Session> session_;
  std::shared_ptr<ApplicationState> app_;
};

}  // namespace qw::test
