// The site the snippet page tests of QW_Template run on: the module's
// classes linked in, an administrator logged in, and helpers that store
// snippet rows and run a page.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "template/Pages.h"
#include "tests/support/ConsoleLogin.h"
#include "tests/support/SiteFixture.h"

namespace qw::tmpl::testing {

// gtest builds a new object, and with it a new f, for each test, and SetUp logs the full
// administrator in first. A test about rights then calls loginEditor to narrow that login.
class SnippetPageTest : public ::testing::Test {
 protected:
  // Runs once per suite, before the first fixture object and its member f are built, so the page
  // table is handed over before a site exists.
  static void SetUpTestSuite() { qw::test::SiteFixture::useLinked(qw::tmpl::kPageTable); }
  void SetUp() override { loginSuper(); }

  void loginSuper() { qw::test::logInSuper(f.session()); }
  // An administrator holding only `codes` (with the template module key).
  void loginEditor(const std::string& codes) { qw::test::logInEditor(f.session(), "QWTemplatePower," + codes); }
  // The name is wrapped on the way in, so 推荐 is stored as {JS_推荐}; the description keeps a blank
  // on each side.
  void addSnippet(const std::string& jsid, int type, const std::string& config, const std::string& name = "推荐",
                  const std::string& file = "a.js", const std::string& folder = "0") {
    f.exec("INSERT INTO QW_JSFile (JSID, JSName, JSFileName, JSType, JSConfig, FolderID, Description, OrderID) "
           "VALUES (?, ?, ?, ?, ?, ?, ' 说明 ', 1)",
           {qw::Variant(jsid), qw::Variant("{JS_" + name + "}"), qw::Variant(file), qw::Variant(type),
            qw::Variant(config), qw::Variant(folder)});
  }
  void addArticle(const std::string& newsId, const std::string& list) {
    f.exec("INSERT INTO QW_Article (NewsID, Title, JSID, Verific) VALUES (?, ?, ?, 1)",
           {qw::Variant(newsId), qw::Variant("文章" + newsId), qw::Variant(list)});
  }
  std::string articleList(const std::string& newsId) {
    return f.scalar("SELECT JSID FROM QW_Article WHERE NewsID = ?", {qw::Variant(newsId)}).text();
  }
  qw::test::PageResult run(const std::string& progId, qw::test::Fields query = {}, qw::test::Fields form = {}) {
    // An empty form makes the request a GET. The initializers run in the order written, so
    // form.empty() is read before form is moved from.
    qw::test::PageRequest req{.method = form.empty() ? "GET" : "POST", .path = "/admin/Template/JS/Page.asp",
                              .query = std::move(query), .form = std::move(form)};
    auto r = f.harness().run(progId, req);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns a result.
    EXPECT_FALSE(r.failed()) << progId << ": " << r.outcome.errorDescription;
    return r;
  }

  qw::test::SiteFixture f;
};

inline constexpr const char* kRefused = "你没有此项操作的权限";
inline constexpr const char* kBadKey = "参数传递出错!";

}  // namespace qw::tmpl::testing
