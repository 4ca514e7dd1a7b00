// The login page through the HTTP front: a visitor who only looks at the
// form, or fails to log in, leaves no session behind; a login makes one.
#include <gtest/gtest.h>

#include <string>

#include "host/db/Recordset.h"
#include "host/http/HttpServer.h"
#include "host/net/HttpClient.h"
#include "tests/support/SiteFixture.h"
#include "website/Pages.h"

using namespace qw;

namespace {

class LoginSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::SiteFixture::useLinked(site::kPageTable);
    auto app = std::make_shared<ApplicationState>();
    for (const char* name : {"ConnStr", "CollcetConnStr", "DataBaseType"})
      app->values().set(name, f_.application().values().get(name));
    http::HttpOptions o;
    o.port = 0;
    o.siteDir = f_.siteRoot();
    o.accessLog = false;
    server_ = std::make_unique<http::HttpServer>(o, app);
    for (const auto& row : site::kPageTable)
      if (row.path) server_->pageMap().add(row.path, row.progId, row.member ? row.member : "Execute");
    std::string error;
    ASSERT_TRUE(server_->start(error)) << error;
    net::HttpClient::clearCookies();
  }
  void TearDown() override {
    server_->stop();
    net::HttpClient::clearCookies();
  }

  // One request; the answer's Set-Cookie header ("" when none).
  std::string request(const std::string& method, const std::string& body = "", int status = 200) {
    net::HttpClient c;
    const std::string page = "http://127.0.0.1:" + std::to_string(server_->port()) + "/admin/login.asp";
    c.open(method, page);
    if (!body.empty()) c.setRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    // The form posts from the login page itself (the front runs a console
    // page only for a request of one of its pages).
    if (method == "POST") c.setRequestHeader("Referer", page);
    c.send(body);
    EXPECT_EQ(c.status(), status) << method << " " << body;
    return c.responseHeader("Set-Cookie");
  }
  void addAdmin(const std::string& name, const std::string& password) {
    auto page = f_.page();
    Variant common(f_.commonObject(page));
    std::string digest = qw::call(common, "MD5", qw::call(common, "ReplaceBadChar", password), 16).text();
    f_.exec("INSERT INTO QW_Admin (UserName, GroupID, PassWord, Locked, SuperTF, LoginTimes) VALUES (?, 1, ?, 0, 0, 0)",
            {Variant(name), Variant(digest)});
  }

  test::SiteFixture f_;
  std::unique_ptr<http::HttpServer> server_;
};

TEST_F(LoginSessionTest, OnlyALoginMakesASession) {
  for (int i = 0; i < 500; ++i) ASSERT_EQ(request("GET"), "") << i;
  // Wrong passwords, and a name that does not exist.
  for (const char* form : {"UserName=admin&PassWord=wrong", "UserName=nobody&PassWord=x", "UserName=&PassWord="})
    EXPECT_EQ(request("POST", form), "") << form;
  EXPECT_EQ(server_->sessions().size(), 0u);

  // A login keeps the session it stored its values in (the client follows
  // the login's redirect to a page this server lacks).
  addAdmin("editor", "Right-Pass1");
  request("POST", "UserName=editor&PassWord=Right-Pass1", 404);
  EXPECT_EQ(server_->sessions().size(), 1u);
}

}  // namespace
