#include <gtest/gtest.h>

#include "host/com/Registry.h"
#include "host/net/ClientSettings.h"
#include "host/net/Components.h"
#include "host/net/HttpClient.h"
#include "host/net/ResponseCharset.h"
#include "host/text/CodePage.h"
#include "tests/support/LoopbackHttpServer.h"

using namespace qw;
using qw::net::ClientSettings;
using qw::net::HttpClient;
using qw::test::LoopbackHttpServer;
using Req = LoopbackHttpServer::Req;
using Resp = LoopbackHttpServer::Resp;

namespace {

class NetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ClientSettings::get();
    HttpClient::clearCookies();
  }
  void TearDown() override { ClientSettings::set(saved_); }

  // Runs a request and returns the description of the error it raised ("" when none).
  static std::string failureOf(HttpClient& c, std::string_view url, std::string user = "", std::string pw = "") {
    try {
      c.open("GET", url, std::move(user), std::move(pw));
      c.send();
    } catch (const Error& e) {
      return e.description();
    }
    return "";
  }

  // A port on which nothing listens (a server's, after it has stopped).
  static uint16_t closedPort() {
    LoopbackHttpServer gone;
    return gone.port();
  }

  ClientSettings saved_;
  LoopbackHttpServer srv_;
};

TEST_F(NetTest, LateBoundGetUnderEveryIdentifier) {
  net::registerComponents();
  srv_.on("/p", Resp::text("hello").header("X-Tag", "t1"));
  for (const char* id : {"Microsoft.XMLHTTP", "msxml2.xmlhttp", "MSXML2.ServerXMLHTTP"}) {
    SCOPED_TRACE(id);
    Variant http = com::Registry::instance().create(id);
    EXPECT_EQ(get(http, "readyState").lng(), 0);
    call(http, "Open", "Get", srv_.url("/p"), false, "", "");
    EXPECT_EQ(get(http, "readyState").lng(), 1);
    call(http, "Send");
    EXPECT_EQ(get(http, "readyState").lng(), 4);
    EXPECT_EQ(get(http, "Status").lng(), 200);
    EXPECT_EQ(get(http, "statusText").str(), "OK");
    EXPECT_EQ(get(http, "ResponseBody").str(), "hello");
    EXPECT_EQ(call(http, "getResponseHeader", "x-tag").str(), "t1");
    EXPECT_NE(call(http, "getAllResponseHeaders").str().find("X-Tag: t1\r\n"), std::string::npos);
  }
  EXPECT_EQ(srv_.requests("/p").at(0).method, "GET");  // the method goes out upper-cased
}

TEST_F(NetTest, ResponseTextFollowsTheDeclaredCharset) {
  const std::string words = "中文页面，编码测试";
  const std::string gbk = text::toCp936(words);
  struct Case {
    const char* name;
    std::string contentType;
    std::string body;
    std::string expected;
  } cases[] = {
      {"header gbk", "text/html; charset=GBK", gbk, words},
      {"header utf-8", "text/plain; charset=\"utf-8\"", words, words},
      {"meta charset", "text/html", "<html><head><meta charset=\"utf-8\"></head>" + words,
       "<html><head><meta charset=\"utf-8\"></head>" + words},
      {"http-equiv", "text/html",
       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">" + gbk,
       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">" + words},
      {"nothing declared", "", gbk, words},
      {"unknown charset", "text/html; charset=x-nonsense", gbk, words},
      {"utf-8 byte-order mark", "text/html", "\xEF\xBB\xBF" + words, words},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    srv_.on("/t", Resp{200, {{"Content-Type", c.contentType}}, c.body});
    HttpClient h;
    h.open("GET", srv_.url("/t"));
    h.send();
    EXPECT_EQ(h.responseText(), c.expected);
  }
  // A declaration past the first 2 KB is not looked for.
  std::string late = std::string(3000, ' ') + "<meta charset=utf-8>";
  EXPECT_EQ(net::charsetOfHtml(late), "");
}

TEST_F(NetTest, ErrorStatusesAreAnswersNotFailures) {
  srv_.on("/boom", Resp{500, {{"Content-Type", "text/html"}}, "server broke"});
  HttpClient h;
  h.open("GET", srv_.url("/missing"));
  h.send();
  EXPECT_EQ(h.status(), 404);
  EXPECT_EQ(h.statusText(), "Not Found");
  EXPECT_EQ(h.responseBody(), "not found");
  h.open("GET", srv_.url("/boom"));
  h.send();
  EXPECT_EQ(h.status(), 500);
  EXPECT_EQ(h.responseText(), "server broke");
}

TEST_F(NetTest, RedirectsAreFollowedAndLoopsStopped) {
  srv_.on("/old", Resp::redirect("/middle", 301));
  srv_.on("/middle", Resp::redirect(srv_.url("/new")));
  srv_.on("/new", Resp::text("arrived").header("X-Final", "yes"));
  HttpClient h;
  h.open("GET", srv_.url("/old"));
  h.send();
  EXPECT_EQ(h.status(), 200);
  EXPECT_EQ(h.responseBody(), "arrived");
  EXPECT_EQ(h.responseHeader("X-Final"), "yes");
  EXPECT_EQ(h.responseHeader("Location"), "");  // headers of the final answer only

  srv_.on("/loop", Resp::redirect("/loop"));
  HttpClient l;
  EXPECT_NE(failureOf(l, srv_.url("/loop")).find("redirect"), std::string::npos);
  EXPECT_EQ(srv_.hits("/loop"), 6u);  // the first request and five redirects
  EXPECT_EQ(l.readyState(), 1);
}

TEST_F(NetTest, SlowAndSilentServersHitTheTimeout) {
  ClientSettings s = saved_;
  s.totalTimeout = std::chrono::milliseconds(300);
  ClientSettings::set(s);
  Resp slow = Resp::text("late");
  slow.delay = std::chrono::seconds(30);
  srv_.on("/slow", slow);
  Resp silent;
  silent.neverAnswer = true;
  srv_.on("/silent", silent);
  for (const char* path : {"/slow", "/silent"}) {
    SCOPED_TRACE(path);
    HttpClient h;
    EXPECT_NE(failureOf(h, srv_.url(path)).find("timed out"), std::string::npos);
    EXPECT_NE(h.readyState(), 4);
    EXPECT_THROW(h.status(), Error);
  }
  // A per-object timeout shortens the process setting.
  ClientSettings::set(saved_);
  HttpClient h;
  h.setTimeouts(100, 100, 100, 100);
  EXPECT_NE(failureOf(h, srv_.url("/silent")).find("timed out"), std::string::npos);
}

TEST_F(NetTest, BinaryBodiesArriveByteForByte) {
  std::string bytes;
  for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>(i * 7 % 256));
  srv_.on("/a.jpg", Resp{200, {{"Content-Type", "image/jpeg"}}, bytes});
  srv_.on("/z.txt", Resp{200, {{"Content-Encoding", "gzip"}}, LoopbackHttpServer::gzip(bytes)});
  for (const char* path : {"/a.jpg", "/z.txt"}) {
    SCOPED_TRACE(path);
    HttpClient h;
    h.open("GET", srv_.url(path));
    h.send();
    EXPECT_EQ(h.responseBody(), bytes);
    EXPECT_EQ(h.get("responseBody").str(), bytes);
  }
  EXPECT_NE(srv_.requests("/z.txt").at(0).header("Accept-Encoding").find("gzip"), std::string::npos);
}

TEST_F(NetTest, BodiesOverTheCapAreRefused) {
  ClientSettings s = saved_;
  s.maxBodyBytes = 1000;
  ClientSettings::set(s);
  srv_.on("/ok", Resp::text(std::string(1000, 'a')));
  srv_.on("/big", Resp::text(std::string(5000, 'a')));
  // The length is not announced: the cap must hold while reading too.
  srv_.on("/big-unannounced", [](const Req&) {
    Resp r{200, {{"Content-Encoding", "gzip"}}, LoopbackHttpServer::gzip(std::string(50000, 'b'))};
    return r;
  });
  HttpClient h;
  EXPECT_EQ(failureOf(h, srv_.url("/ok")), "");
  EXPECT_EQ(h.responseBody().size(), 1000u);
  for (const char* path : {"/big", "/big-unannounced"}) {
    SCOPED_TRACE(path);
    EXPECT_NE(failureOf(h, srv_.url(path)).find("larger than the limit of 1000 bytes"), std::string::npos);
    EXPECT_EQ(h.responseBody(), "");
  }
}

TEST_F(NetTest, FailuresRaiseWithoutCredentials) {
  const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort()) + "/x";
  HttpClient h;
  std::string e = failureOf(h, refused, "alice", "pw-s3cret");
  EXPECT_NE(e.find("could not be established"), std::string::npos) << e;
  EXPECT_NE(e.find(refused), std::string::npos) << e;
  EXPECT_EQ(e.find("alice"), std::string::npos) << e;
  EXPECT_EQ(e.find("pw-s3cret"), std::string::npos) << e;

  std::string inUrl = "http://bob:pw-in-url@127.0.0.1:" + std::to_string(closedPort()) + "/x";
  e = failureOf(h, inUrl);
  EXPECT_FALSE(e.empty());
  EXPECT_EQ(e.find("pw-in-url"), std::string::npos) << e;

  for (const char* bad : {"", "not a url", "ftp://127.0.0.1/file", "file:///etc/passwd", "http://"}) {
    SCOPED_TRACE(bad);
    EXPECT_NE(failureOf(h, bad), "");
  }
  EXPECT_THROW(h.send(), Error);  // send before a successful open
}

TEST_F(NetTest, CredentialsAnswerAChallenge) {
  srv_.on("/private", [](const Req& r) {
    if (r.header("Authorization") != "Basic dXNlcjpwYXNz")  // user:pass
      return Resp{401, {{"WWW-Authenticate", "Basic realm=\"x\""}}, "who?"};
    return Resp::text("welcome");
  });
  HttpClient h;
  h.open("GET", srv_.url("/private"), "user", "pass");
  h.send();
  EXPECT_EQ(h.status(), 200);
  EXPECT_EQ(h.responseBody(), "welcome");
}

TEST_F(NetTest, LoginCookieIsCarriedByLaterObjects) {
  srv_.on("/login.asp", [](const Req& r) {
    if (r.method != "POST" || r.body != "user=a&pass=%D6%D0") return Resp{403, {}, "no"};
    return Resp::text("logged in").setCookie("sid", "abc123");
  });
  srv_.on("/list.asp", [](const Req& r) { return Resp::text("sid=" + r.cookie("sid")); });

  Variant post = Variant(std::make_shared<HttpClient>());
  call(post, "Open", "POST", srv_.url("/login.asp"), false);
  // Page code gives the length in characters; the client sends the true one.
  call(post, "setRequestHeader", "Content-Length", "3");
  call(post, "setRequestHeader", "Content-Type", "application/x-www-form-urlencoded");
  call(post, "setRequestHeader", "Referer", srv_.url("/form.asp"));
  call(post, "Send", "user=a&pass=%D6%D0");
  EXPECT_EQ(get(post, "responseText").str(), "logged in");
  Req login = srv_.requests("/login.asp").at(0);
  EXPECT_EQ(login.header("Referer"), srv_.url("/form.asp"));
  EXPECT_EQ(login.header("Content-Type"), "application/x-www-form-urlencoded");

  HttpClient later;
  later.open("GET", srv_.url("/list.asp?page=2"));
  later.send();
  EXPECT_EQ(later.responseBody(), "sid=abc123");

  HttpClient::clearCookies();
  later.open("GET", srv_.url("/list.asp"));
  later.send();
  EXPECT_EQ(later.responseBody(), "sid=");
}

TEST_F(NetTest, NonAsciiAddressesArePercentEncoded) {
  srv_.on("/图片/a b.jpg", Resp::text("wrong"));
  srv_.on("/%E5%9B%BE%E7%89%87/a%20b.jpg", Resp::text("found"));
  HttpClient h;
  h.open("GET", srv_.url("/图片/a b.jpg"));
  h.send();
  EXPECT_EQ(h.responseBody(), "found");
}

}  // namespace
