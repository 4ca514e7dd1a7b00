#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "host/com/Registry.h"
#include "host/http/HttpServer.h"
#include "host/http/RequestTarget.h"
#include "host/http/StaticFiles.h"
#include "host/page/ScriptingContext.h"
#include "host/text/CodePage.h"
#include "tests/support/RawHttpConnection.h"
#include "tests/support/TestSupport.h"

using namespace qw;
namespace fsys = std::filesystem;

namespace {

// A request for the gate's tables: `method` of `path` from 127.0.0.1 with
// `headers` (each line ending in CRLF), a POST carrying a small form.
std::string gateRequest(std::string_view method, std::string_view path, const std::string& headers) {
  std::string head = std::string(method) + " " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers;
  if (method == "POST") return head + "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 3\r\n\r\nx=1";
  return head + "\r\n";
}


// A one-shot gate a page waits on until the test opens it.
struct Gate {
  std::mutex mu;
  std::condition_variable cv;
  bool open = false;
  void release() {
    std::lock_guard l(mu);
    open = true;
    cv.notify_all();
  }
  void wait() {
    std::unique_lock l(mu);
    cv.wait(l, [&] { return open; });
  }
  void reset() {
    std::lock_guard l(mu);
    open = false;
  }
};

struct Shared {
  Gate gate;
  Gate reached;
  std::mutex mu;
  std::vector<std::string> log;
  std::vector<std::string> tempFiles;
  std::atomic<bool> endPageRan{false};
  std::atomic<bool> sawDisconnect{false};
  void note(std::string s) {
    std::lock_guard l(mu);
    log.push_back(std::move(s));
  }
};
Shared& shared() {
  static Shared s;
  return s;
}

// The test page: Execute does what the "do" field names.
class TestPage : public Dispatch {
 public:
  const MemberTable& members() const override {
    using M = Members<TestPage>;
    static const MemberTable t{M::method("Execute", &TestPage::Execute, 0),
                               M::method("Other", &TestPage::Other, 0)};
    return t;
  }
  void OnStartPage(ScriptingContext& ctx) override { ctx_ = &ctx; }
  void OnEndPage() override { shared().endPageRan = true; }

 private:
  Variant Other(Args) {
    ctx_->Response().Write("other member");
    return {};
  }
  Variant Execute(Args) {
    Request& q = ctx_->Request();
    Response& r = ctx_->Response();
    std::string what = q.item("do").text();
    Shared& s = shared();
    if (what == "flush") {
      r.Write("第一部分");
      r.Flush();
      s.gate.wait();
      r.Write("second part");
    } else if (what == "end") {
      r.Write("ended");
      r.End();
    } else if (what == "fail") {
      raise(err::General, "password=hunter2 in the database layer", "Secret.Source");
    } else if (what == "session") {
      Variant n = ctx_->Session().get("Count");
      ctx_->Session().set("Count", n.isEmpty() ? 1 : n.lng() + 1);
      r.Write("count=" + ctx_->Session().get("count").str());
      if (q.item("renew").text() == "1") ctx_->Session().renewId();
    } else if (what == "lock") {
      ctx_->Application().lock();
      s.note(q.QueryString("who").str() + " locked");
      if (q.QueryString("who").str() == "A") {
        s.reached.release();
        s.gate.wait();
        s.note("A ends");
      }  // never unlocked: the request's end releases it
    } else if (what == "upload") {
      for (const auto& f : q.files()) {
        std::ifstream in(f.tempPath, std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(in)), {});
        s.tempFiles.push_back(f.tempPath);
        r.Write(f.field + ":" + f.fileName + ":" + std::to_string(f.size) + ":" + content + ";");
      }
      r.Write("title=" + q.Form("title").text());
    } else if (what == "stream") {
      std::string block(64 * 1024, 'x');
      for (int i = 0; i < 100000 && r.IsClientConnected(); ++i) {
        r.Write(block);
        r.Flush();
        if (i == 0) s.reached.release();
      }
      s.sawDisconnect = !r.IsClientConnected();
    } else {
      r.Write("你好 " + q.item("name").text() + " " + q.Form("title").text() + " " +
              q.ServerVariables("REQUEST_METHOD").str());
    }
    return {};
  }
  ScriptingContext* ctx_ = nullptr;
};

using Reply = test::RawReply;
using Conn = test::RawHttpConnection;

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    com::Registry::instance().addBuiltin("HttpTest.Page", [] { return std::make_shared<TestPage>(); });
    Shared& s = shared();
    s.gate.reset();
    s.reached.reset();
    s.log.clear();
    s.tempFiles.clear();
    s.endPageRan = false;
    s.sawDisconnect = false;

    fsys::create_directories(site_ / "Admin" / "Inc");
    std::ofstream(site_ / "Admin" / "Inc" / "Style.CSS") << "body{}";
    std::ofstream(site_ / "Admin" / "index.html") << "<p>admin</p>";
    fsys::create_directories(tmp_ / "up");
    fsys::create_directories(site_ / "News");

    http::HttpOptions o;
    o.port = 0;
    o.siteDir = site_;
    o.tempDir = tmp_ / "up";
    o.maxFormBytes = 4096;
    o.maxUploadBytes = 64 * 1024;
    o.maxHeaderBytes = 16 * 1024;
    o.accessLog = false;
    o.installFolder = [] { return std::string("/Sub"); };  // normalised to "/Sub/"
    o.uploadFolders = [] {
      return std::optional<std::vector<std::string>>(std::vector<std::string>{"/UpFiles", "/Sub/Article/UpFiles/"});
    };
    server_ = std::make_unique<http::HttpServer>(o);
    server_->pageMap().add("/Test.asp", "HttpTest.Page");
    server_->pageMap().add("/other.asp", "HttpTest.Page", "Other");
    server_->pageMap().add("/News/Index.asp", "HttpTest.Page");
    server_->pageMap().add("/missing.asp", "HttpTest.NoSuchComponent");
    std::string error;
    ASSERT_TRUE(server_->start(error)) << error;
    port_ = server_->port();
  }
  void TearDown() override {
    shared().gate.release();
    server_->stop();
  }
  bool uploadsEmpty() const { return fsys::is_empty(tmp_ / "up"); }

  test::TempDir dir_;
  fsys::path site_ = dir_ / "site";
  fsys::path tmp_ = dir_ / "tmp";
  std::unique_ptr<http::HttpServer> server_;
  uint16_t port_ = 0;
};

TEST_F(HttpTest, BufferedPageWithDecodedFieldsOnKeepAlive) {
  Conn c(port_);
  ASSERT_TRUE(c.ok());
  // "name" is 中文 in code page 936, as a gb2312 form sends it.
  auto r = c.get("/test.ASP?name=%D6%D0%CE%C4");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_FALSE(r->chunked);
  EXPECT_EQ(r->header("Content-Type"), "text/html; charset=gb2312");
  EXPECT_EQ(text::fromCp936(r->body), "你好 中文  GET");
  EXPECT_EQ(r->header("Set-Cookie"), "");  // the page stored nothing in the session

  std::string form = "title=%B1%EA%CC%E2&name=x";
  ASSERT_TRUE(c.send("POST /Test.asp HTTP/1.1\r\nHost: a\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                     "Content-Length: " +
                     std::to_string(form.size()) + "\r\n\r\n" + form));
  r = c.read();
  ASSERT_TRUE(r);  // same connection
  EXPECT_EQ(text::fromCp936(r->body), "你好 x 标题 POST");

  r = c.get("/other.asp");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "other member");
  r = c.get("/News/");  // a folder serves its index page
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
}

TEST_F(HttpTest, FlushingPageIsChunkedAndFirstPartArrivesBeforeTheEnd) {
  Conn c(port_);
  ASSERT_TRUE(c.send("GET /Test.asp?do=flush HTTP/1.1\r\nHost: a\r\n\r\n"));
  auto head = c.readHead();
  ASSERT_TRUE(head);
  EXPECT_TRUE(head->chunked);
  auto first = c.readChunk();  // the page is still waiting on the gate
  ASSERT_TRUE(first);
  EXPECT_EQ(text::fromCp936(*first), "第一部分");
  shared().gate.release();
  std::string rest;
  while (auto chunk = c.readChunk()) {
    if (chunk->empty()) break;
    rest += *chunk;
  }
  EXPECT_EQ(rest, "second part");
}

TEST_F(HttpTest, EndRunsOnEndPageAndFailureHidesDetail) {
  Conn c(port_);
  auto r = c.get("/Test.asp?do=end");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "ended");
  EXPECT_TRUE(shared().endPageRan);

  shared().endPageRan = false;
  r = c.get("/Test.asp?do=fail");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 500);
  std::string text = text::fromCp936(r->body);
  EXPECT_NE(text.find("Request id: "), std::string::npos);
  EXPECT_EQ(text.find("hunter2"), std::string::npos);
  EXPECT_EQ(text.find("Secret"), std::string::npos);
  EXPECT_TRUE(shared().endPageRan);

  r = c.get("/missing.asp");  // a map entry whose component does not exist
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 500);
}

TEST_F(HttpTest, SessionCookieKeepsValuesBetweenRequests) {
  Conn c(port_);
  auto r1 = c.get("/Test.asp?do=session");
  ASSERT_TRUE(r1);
  std::string cookie = r1->header("Set-Cookie");
  EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
  EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos);
  EXPECT_NE(cookie.find("Path=/"), std::string::npos);
  std::string pair = cookie.substr(0, cookie.find(';'));
  EXPECT_EQ(pair.size(), std::string("QWSESSION=").size() + 32);
  EXPECT_EQ(r1->body, "count=1");

  Conn c2(port_);  // a new connection of the same browser
  auto r2 = c2.get("/Test.asp?do=session", "Cookie: other=1; " + pair + "\r\n");
  ASSERT_TRUE(r2);
  EXPECT_EQ(r2->body, "count=2");
  EXPECT_EQ(r2->header("Set-Cookie"), "");

  auto r3 = c2.get("/Test.asp?do=session", "Cookie: QWSESSION=0123456789ABCDEF0123456789ABCDEF\r\n");
  ASSERT_TRUE(r3);
  EXPECT_EQ(r3->body, "count=1");  // an unknown id gets a fresh session
  EXPECT_EQ(r3->header("Set-Cookie").find("0123456789ABCDEF0123456789ABCDEF"), std::string::npos);
}

TEST_F(HttpTest, RenewedSessionMovesToANewIdentifier) {
  Conn c(port_);
  auto r1 = c.get("/Test.asp?do=session");
  ASSERT_TRUE(r1);
  std::string oldPair = r1->header("Set-Cookie").substr(0, r1->header("Set-Cookie").find(';'));
  auto r2 = c.get("/Test.asp?do=session&renew=1", "Cookie: " + oldPair + "\r\n");
  ASSERT_TRUE(r2);
  EXPECT_EQ(r2->body, "count=2");
  std::string newPair = r2->header("Set-Cookie").substr(0, r2->header("Set-Cookie").find(';'));
  ASSERT_EQ(newPair.size(), oldPair.size());
  EXPECT_NE(newPair, oldPair);
  // The values moved with the session; the old identifier names nothing now.
  auto r3 = c.get("/Test.asp?do=session", "Cookie: " + newPair + "\r\n");
  ASSERT_TRUE(r3);
  EXPECT_EQ(r3->body, "count=3");
  auto r4 = c.get("/Test.asp?do=session", "Cookie: " + oldPair + "\r\n");
  ASSERT_TRUE(r4);
  EXPECT_EQ(r4->body, "count=1");
}

TEST_F(HttpTest, ApplicationLockHoldsAcrossRequestsUntilTheHolderEnds) {
  std::thread a([&] {
    Conn c(port_);
    c.get("/Test.asp?do=lock&who=A");
  });
  shared().reached.wait();  // A holds the lock
  std::thread b([&] {
    Conn c(port_);
    c.get("/Test.asp?do=lock&who=B");
  });
  shared().gate.release();
  a.join();
  b.join();
  EXPECT_EQ(shared().log, (std::vector<std::string>{"A locked", "A ends", "B locked"}));
}

TEST_F(HttpTest, StaticFilesCaseInsensitiveWithConditionalGet) {
  Conn c(port_);
  auto r = c.get("/admin/inc/style.css");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, "body{}");
  EXPECT_EQ(r->header("Content-Type"), "text/css; charset=gb2312");
  EXPECT_EQ(r->header("X-Content-Type-Options"), "nosniff");
  std::string lm = r->header("Last-Modified");
  ASSERT_FALSE(lm.empty());

  r = c.get("/ADMIN/Inc/Style.css", "If-Modified-Since: " + lm + "\r\n");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 304);

  // The validator names the file: the same tag is unchanged, a file renamed
  // over it within the same second is not, and the tag then decides alone.
  std::string tag = r->header("ETag");
  ASSERT_FALSE(tag.empty());
  r = c.get("/admin/inc/style.css", "If-None-Match: " + tag + "\r\n");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 304);
  std::ofstream(site_ / "Admin" / "Inc" / "new.tmp") << "body{color:red}";
  std::filesystem::rename(site_ / "Admin" / "Inc" / "new.tmp", site_ / "Admin" / "Inc" / "Style.CSS");
  r = c.get("/admin/inc/style.css", "If-None-Match: " + tag + "\r\nIf-Modified-Since: " + lm + "\r\n");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, "body{color:red}");
  EXPECT_NE(r->header("ETag"), tag);

  ASSERT_TRUE(c.send("HEAD /admin/inc/style.css HTTP/1.1\r\nHost: a\r\n\r\n"));
  r = c.read(true);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);

  // Generated pages under the extensions a folder may choose are static
  // HTML: served as written, never run.
  for (const char* name : {"x.asp", "x.shtm", "x.shtml"}) {
    std::ofstream(site_ / name) << "<!--#include file=\"a\"--><% x %>";
    r = c.get(std::string("/") + name);
    ASSERT_TRUE(r) << name;
    EXPECT_EQ(r->status, 200) << name;
    EXPECT_EQ(r->header("Content-Type"), "text/html; charset=gb2312") << name;
    EXPECT_EQ(r->header("X-Content-Type-Options"), "nosniff") << name;
    EXPECT_EQ(r->body, "<!--#include file=\"a\"--><% x %>") << name;
  }
  r = c.get("/nothing.asp");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 404);

  r = c.get("/admin/");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "<p>admin</p>");
  r = c.get("/admin?x=1");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 301);
  EXPECT_EQ(r->header("Location"), "/admin/?x=1");
  r = c.get("/admin/inc/");  // no listing
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 404);
}

// A folder's address serves the index page written there last, whatever
// the letter case of its name: a published home page over the placeholder
// a new site starts with, a page written under a folder's new index name
// over the one of the old name.
TEST_F(HttpTest, FolderServesTheIndexPageWrittenLast) {
  const auto past = fsys::file_time_type::clock::now() - std::chrono::hours(1);
  auto put = [&](const fsys::path& file, const std::string& body, std::chrono::minutes age) {
    fsys::create_directories(file.parent_path());
    std::ofstream(file.string() + ".tmp") << body;
    fsys::rename(file.string() + ".tmp", file);  // as pages are written
    fsys::last_write_time(file, past - age);
  };
  put(site_ / "index.html", "placeholder", std::chrono::minutes(30));
  put(site_ / "Site" / "index.html", "placeholder", std::chrono::minutes(30));
  put(site_ / "Site" / "Index.html", "home page", std::chrono::minutes(10));
  put(site_ / "Site" / "Index.htm.bak", "not an index name", std::chrono::minutes(1));
  put(site_ / "Site" / "Index.txt", "not an index name", std::chrono::minutes(1));
  put(site_ / "Folder" / "index.htm", "old name", std::chrono::minutes(20));
  put(site_ / "Folder" / "DEFAULT.SHTML", "new name", std::chrono::minutes(5));
  fsys::create_directories(site_ / "Empty");
  fsys::last_write_time(site_ / "Site", past);  // settled: the choice is kept
  const struct {
    const char* path;
    const char* body;
  } cases[] = {{"/", "placeholder"}, {"/Site/", "home page"}, {"/site/", "home page"},
               {"/Folder/", "new name"}, {"/Empty/", nullptr},
               // An index page's address in any case: the newest so named.
               {"/index.html", "placeholder"}, {"/Site/index.html", "home page"},
               {"/Site/INDEX.HTML", "home page"}, {"/site/Index.html", "home page"},
               {"/Folder/index.htm", "old name"}, {"/Folder/default.shtml", "new name"}};
  Conn c(port_);
  for (const auto& k : cases) {
    auto r = c.get(k.path);
    ASSERT_TRUE(r) << k.path;
    EXPECT_EQ(r->status, k.body ? 200 : 404) << k.path;
    if (k.body) {
      EXPECT_EQ(r->body, k.body) << k.path;
    }
  }
  // Publishing again, under another name, is seen at once.
  put(site_ / "Site" / "Default.asp", "published again", std::chrono::minutes(0));
  fsys::last_write_time(site_ / "Site" / "Default.asp", fsys::file_time_type::clock::now());
  auto r = c.get("/Site/");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "published again");
}

// What editors upload cannot run script on the site's origin: below an
// upload folder every answer is sandboxed, and documents go out as
// attachments; the site's own pages and files are served as they are.
TEST_F(HttpTest, FilesBelowTheUploadFoldersCannotRunScript) {
  const char* const files[] = {"UpFiles/a.html", "UpFiles/2024/b.SVG", "UpFiles/c.jpg", "UpFiles/d.xml",
                               "UpFiles/e.shtml", "UpFiles/f.xhtml", "UpFiles/g.xsl", "UpFiles/h.htm",
                               "sub/Article/UpFiles/i.html", "UpFilesX/j.html", "k.svg", "News/l.html"};
  for (const char* name : files) {
    fsys::create_directories((site_ / name).parent_path());
    std::ofstream(site_ / name) << "<svg onload=alert(1)>";
  }
  const struct {
    const char* path;
    bool sandboxed;
    bool attachment;
  } cases[] = {
      {"/UpFiles/a.html", true, true},       {"/upfiles/2024/b.svg", true, true},
      {"/UpFiles/c.jpg", true, false},       {"/UpFiles/d.xml", true, true},
      {"/UpFiles/e.shtml", true, true},      {"/UpFiles/f.xhtml", true, true},
      {"/UpFiles/g.xsl", true, true},        {"/UPFILES/H.HTM", true, true},
      {"/Sub/Article/UpFiles/i.html", true, true},
      {"/UpFilesX/j.html", false, false},    {"/k.svg", false, false},
      {"/News/l.html", false, false},
  };
  Conn c(port_);
  for (const auto& k : cases) {
    auto r = c.get(k.path);
    ASSERT_TRUE(r) << k.path;
    EXPECT_EQ(r->status, 200) << k.path;
    EXPECT_EQ(r->header("Content-Security-Policy"), k.sandboxed ? "sandbox" : "") << k.path;
    EXPECT_EQ(r->header("Content-Disposition"), k.attachment ? "attachment" : "") << k.path;
    EXPECT_EQ(r->header("X-Content-Type-Options"), "nosniff") << k.path;
    // A revalidated copy is shown under the headers of the new answer.
    auto again = c.get(k.path, "If-None-Match: " + r->header("ETag") + "\r\n");
    ASSERT_TRUE(again) << k.path;
    EXPECT_EQ(again->status, 304) << k.path;
    EXPECT_EQ(again->header("Content-Security-Policy"), k.sandboxed ? "sandbox" : "") << k.path;
    EXPECT_EQ(again->header("Content-Disposition"), k.attachment ? "attachment" : "") << k.path;
  }
}

// A site installed in a sub-folder: below it, what the folder holds itself
// comes first, then the page or file of the same path at the root.
TEST_F(HttpTest, PagesAndFilesAnswerBelowTheInstallationFolder) {
  fsys::create_directories(site_ / "sub" / "Admin" / "Inc");
  std::ofstream(site_ / "sub" / "index.html") << "sub home";
  std::ofstream(site_ / "sub" / "Admin" / "Inc" / "Own.css") << "own{}";
  fsys::create_directories(site_ / "Other");
  const struct {
    const char* path;
    int status;
    const char* body;  // nullptr: not compared
  } cases[] = {
      {"/sub/", 200, "sub home"},
      {"/SUB/test.asp?name=x", 200, "你好 x  GET"},
      {"/sub/News/", 200, nullptr},  // the root folder's index page
      {"/sub/admin/inc/style.css", 200, "body{}"},
      {"/sub/admin/inc/own.css", 200, "own{}"},
      {"/sub/admin/", 200, "<p>admin</p>"},
      {"/sub/nothing.css", 404, nullptr},
      {"/Other/Test.asp", 404, nullptr},
  };
  Conn c(port_);
  for (const auto& k : cases) {
    auto r = c.get(k.path);
    ASSERT_TRUE(r) << k.path;
    EXPECT_EQ(r->status, k.status) << k.path;
    if (k.body) {
      EXPECT_EQ(text::fromCp936(r->body), k.body) << k.path;
    }
  }
  auto r = c.get("/sub/Admin?x=1");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 301);
  EXPECT_EQ(r->header("Location"), "/sub/Admin/?x=1");
}

TEST_F(HttpTest, BadInputGetsA4xxOrAClosedConnection) {
  struct Case {
    const char* what;
    std::string request;
    int status;  // 0: the server may close instead
  } cases[] = {
      {"malformed request line", "GARBAGE\r\n\r\n", 0},
      {"oversized headers", "GET /Test.asp HTTP/1.1\r\nHost: a\r\nX-Big: " + std::string(40000, 'a') + "\r\n\r\n", 0},
      {"oversized body", "POST /Test.asp HTTP/1.1\r\nHost: a\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                         "Content-Length: 100000\r\n\r\n", 413},
      {"bad percent-encoding", "GET /Test.asp?name=%G1 HTTP/1.1\r\nHost: a\r\n\r\n", 400},
      {"bad form bytes", "POST /Test.asp HTTP/1.1\r\nHost: a\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                         "Content-Length: 8\r\n\r\ntitle=%F", 400},
      {"dot-dot path", "GET /../etc/passwd HTTP/1.1\r\nHost: a\r\n\r\n", 400},
      {"encoded dot-dot", "GET /admin/%2e%2e/%2e%2e/x HTTP/1.1\r\nHost: a\r\n\r\n", 400},
      {"backslash dot-dot", "GET /admin\\..\\..\\x HTTP/1.1\r\nHost: a\r\n\r\n", 400},
      {"unknown page", "GET /nothing.asp HTTP/1.1\r\nHost: a\r\n\r\n", 404},
      {"unknown file", "GET /nothing.css HTTP/1.1\r\nHost: a\r\n\r\n", 404},
      {"hidden file", "GET /.keep HTTP/1.1\r\nHost: a\r\n\r\n", 404},
  };
  std::ofstream(site_ / ".keep") << "";
  for (const auto& k : cases) {
    Conn c(port_);
    ASSERT_TRUE(c.send(k.request)) << k.what;
    auto r = c.read();
    if (r) {
      EXPECT_GE(r->status, 400) << k.what;
      EXPECT_LT(r->status, 500) << k.what;
      if (k.status) {
        EXPECT_EQ(r->status, k.status) << k.what;
      }
    } else {
      EXPECT_EQ(k.status, 0) << k.what << ": closed without an answer";
    }
  }
  // The server still answers.
  Conn c(port_);
  auto r = c.get("/Test.asp?name=ok");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
}

std::string multipart(const std::string& boundary, bool terminated, size_t fileSize = 11) {
  std::string body = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"title\"\r\n\r\n" +
                     text::toCp936("标题") + "\r\n--" + boundary +
                     "\r\nContent-Disposition: form-data; name=\"file1\"; filename=\"" + text::toCp936("图.txt") +
                     "\"\r\nContent-Type: text/plain\r\n\r\n" + std::string(fileSize, 'z') + "\r\n";
  if (terminated) body += "--" + boundary + "--\r\n";
  return body;
}

std::string post(const std::string& body, const std::string& boundary) {
  return "POST /Test.asp?do=upload HTTP/1.1\r\nHost: a\r\nContent-Type: multipart/form-data; boundary=" + boundary +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// What Chromium's gbk encoder writes for a form on a gb2312 page: the euro
// sign as 0x80. That and a byte that names no character (U+FFFD) reach the
// page in a query, a urlencoded form and a multipart text field alike.
TEST_F(HttpTest, RequestDataReadsAsTheBrowsersWriteIt) {
  const std::string form = "title=%80%D6%D0%FF&name=x";
  const std::string boundary = "B0";
  const std::string parts = "--B0\r\nContent-Disposition: form-data; name=\"title\"\r\n\r\n\x80\xD6\xD0\xFF\r\n--B0--\r\n";
  struct Case {
    const char* what;
    std::string request;
    std::string body;
  } cases[] = {
      {"query", "GET /Test.asp?name=%80%D6%D0%FF HTTP/1.1\r\nHost: a\r\n\r\n", "你好 €中\xEF\xBF\xBD  GET"},
      {"form",
       "POST /Test.asp HTTP/1.1\r\nHost: a\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(form.size()) + "\r\n\r\n" + form,
       "你好 x €中\xEF\xBF\xBD POST"},
      {"multipart", post(parts, boundary), "title=€中\xEF\xBF\xBD"},
  };
  for (const auto& k : cases) {
    Conn c(port_);
    ASSERT_TRUE(c.send(k.request)) << k.what;
    auto r = c.read();
    ASSERT_TRUE(r) << k.what;
    EXPECT_EQ(r->status, 200) << k.what;
    EXPECT_EQ(text::fromCp936(r->body), k.body) << k.what;
  }
}

TEST_F(HttpTest, MultipartFilesReachThePageAndLeaveNoTempFile) {
  Conn c(port_);
  ASSERT_TRUE(c.send(post(multipart("XyZ", true), "XyZ")));
  auto r = c.read();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(text::fromCp936(r->body), "file1:图.txt:11:zzzzzzzzzzz;title=标题");
  ASSERT_EQ(shared().tempFiles.size(), 1u);
  c.close();
  // The files go when the request ends; the page is over once we have the answer.
  for (int i = 0; i < 1000 && !uploadsEmpty(); ++i) std::this_thread::yield();
  EXPECT_TRUE(uploadsEmpty());
}

TEST_F(HttpTest, BadMultipartBodiesAreRefusedWithoutLeftovers) {
  {
    Conn c(port_);  // unterminated last part
    ASSERT_TRUE(c.send(post(multipart("XyZ", false), "XyZ")));
    auto r = c.read();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);
  }
  {
    Conn c(port_);  // declared too big: refused before the body
    ASSERT_TRUE(c.send(post(multipart("XyZ", true, 100 * 1024), "XyZ")));
    auto r = c.read();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 413);
  }
  {
    Conn c(port_);  // chunked, too big once read: the connection is closed
    std::string body = multipart("XyZ", true, 100 * 1024);
    std::string req =
        "POST /Test.asp?do=upload HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n"
        "Content-Type: multipart/form-data; boundary=XyZ\r\n\r\n";
    for (size_t i = 0; i < body.size(); i += 8192) {
      std::string part = body.substr(i, 8192);
      char len[16];
      std::snprintf(len, sizeof len, "%zx\r\n", part.size());
      req += len + part + "\r\n";
    }
    req += "0\r\n\r\n";
    c.send(req);
    auto r = c.read();
    if (r) {
      EXPECT_EQ(r->status, 413);
    }
  }
  EXPECT_TRUE(shared().tempFiles.empty());  // the page never ran
  Conn c(port_);
  ASSERT_TRUE(c.get("/Test.asp"));
  for (int i = 0; i < 1000 && !uploadsEmpty(); ++i) std::this_thread::yield();
  EXPECT_TRUE(uploadsEmpty());
}

TEST_F(HttpTest, ClientThatLeavesMidAnswerIsNoticedByThePage) {
  {
    Conn c(port_);
    ASSERT_TRUE(c.send("GET /Test.asp?do=stream HTTP/1.1\r\nHost: a\r\n\r\n"));
    ASSERT_TRUE(c.readHead());
    shared().reached.wait();
  }  // closed mid-answer
  // The page finishes by itself once it sees the client gone; the server
  // keeps answering meanwhile.
  Conn c(port_);
  auto r = c.get("/Test.asp?name=after");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  server_->stop();  // waits for the streaming page to end
  EXPECT_TRUE(shared().sawDisconnect);
}

// The console's pages run only for requests the console made: a navigation,
// frame or script request whose Referer is a console page of this server
// that shows no stored markup. The entry pages answer typed addresses.
TEST_F(HttpTest, ConsolePagesAnswerOnlyTheConsolesOwnRequests) {
  http::PageMap& map = server_->pageMap();
  map.add("/admin/index.asp", "HttpTest.Page");
  map.add("/admin/login.asp", "HttpTest.Page");
  map.add("/admin/Main.asp", "HttpTest.Page");
  map.add("/admin/User/Admin_List.asp", "HttpTest.Page");
  map.add("/admin/User/Admin_Del.asp", "HttpTest.Page", "Execute", false, true);
  map.add("/admin/Editor.asp", "HttpTest.Page", "Execute", true);
  const std::string site = "http://127.0.0.1";  // what Conn::get sends as Host
  const std::string main = site + "/admin/Main.asp";
  enum Outcome { Page = 200, Forbidden = 403, Entry = 303 };
  const struct {
    const char* method;
    const char* path;
    const char* dest;  // Sec-Fetch-Dest; nullptr: not sent
    std::string referer;  // "": not sent
    Outcome outcome;
  } cases[] = {
      // The console's own requests, from its frames, windows and scripts.
      {"GET", "/admin/User/Admin_List.asp?ID=2", "frame", main, Page},
      {"GET", "/admin/User/Admin_List.asp?ID=2", "iframe", main, Page},
      {"GET", "/admin/User/Admin_List.asp?ID=2", "document", main, Page},
      {"GET", "/admin/User/Admin_List.asp?ID=2", "empty", main, Page},
      {"GET", "/admin/User/Admin_List.asp?ID=2", nullptr, main, Page},  // a browser that sends no Sec-Fetch-*
      {"POST", "/admin/User/Admin_List.asp", "frame", main, Page},
      {"GET", "/admin/User/Admin_List.asp", "frame", main + "?a=1&b=%D6%D0#top", Page},
      {"GET", "/admin/User/Admin_List.asp", "frame", site + "/ADMIN/main.ASP", Page},
      {"GET", "/admin/User/Admin_List.asp", "frame", site + "/admin/", Page},  // the frameset by its folder
      {"GET", "/admin/Main.asp", "frame", site + "/admin/index.asp", Page},
      {"GET", "/admin/Editor.asp", "iframe", main, Page},
      // A page that changes state runs for the console's POST alone.
      {"POST", "/admin/User/Admin_Del.asp?ID=2", "document", main, Page},
      {"POST", "/admin/User/Admin_Del.asp?ID=2", nullptr, main, Page},
      {"GET", "/admin/User/Admin_Del.asp?ID=2", "document", main, Entry},
      {"GET", "/admin/User/Admin_Del.asp?ID=2", nullptr, main, Entry},
      {"HEAD", "/admin/User/Admin_Del.asp?ID=2", nullptr, main, Entry},
      {"GET", "/admin/User/Admin_Del.asp?ID=2", "iframe", main, Entry},
      {"POST", "/admin/User/Admin_Del.asp?ID=2", "document", "", Entry},
      {"POST", "/admin/User/Admin_Del.asp?ID=2", "image", main, Forbidden},
      // Sub-resources never reach a console page, whatever their Referer.
      {"GET", "/admin/User/Admin_List.asp?ID=2", "image", main, Forbidden},
      {"GET", "/admin/User/Admin_List.asp?ID=2", "script", main, Forbidden},
      {"GET", "/admin/User/Admin_List.asp?ID=2", "style", main, Forbidden},
      {"GET", "/admin/User/Admin_List.asp?ID=2", "object", main, Forbidden},
      {"GET", "/admin/User/Admin_List.asp?ID=2", "image", "", Forbidden},
      {"GET", "/admin/index.asp", "image", "", Forbidden},
      {"GET", "/admin/login.asp", "script", "", Forbidden},
      // Without a console Referer: the entry, never the page asked for.
      {"GET", "/admin/User/Admin_List.asp?ID=2", "document", "", Entry},
      {"GET", "/admin/User/Admin_List.asp?ID=2", nullptr, "", Entry},
      {"POST", "/admin/User/Admin_List.asp", "document", "", Entry},
      {"GET", "/admin/User/Admin_List.asp?ID=2", "document", site + "/Article/1.html", Entry},  // a published page
      {"GET", "/admin/User/Admin_List.asp?ID=2", "document", site + "/Test.asp", Entry},  // a public page
      {"GET", "/admin/User/Admin_List.asp?ID=2", "document", site + "/admin/Inc/Style.CSS", Entry},  // a file
      {"GET", "/admin/User/Admin_List.asp?ID=2", "iframe", site + "/admin/Editor.asp?ID=Content", Entry},  // markup
      {"GET", "/admin/User/Admin_List.asp?ID=2", "document", site + "/admin/Nothing.asp", Entry},
      {"GET", "/admin/User/Admin_List.asp?ID=2", "document", "http://elsewhere/admin/Main.asp", Entry},
      {"GET", "/admin/User/Admin_List.asp?ID=2", "document", "https://127.0.0.1/admin/Main.asp", Entry},
      {"GET", "/admin/User/Admin_List.asp?ID=2", "document", "http://127.0.0.1:8080/admin/Main.asp", Entry},
      {"GET", "/admin/User/Admin_List.asp?ID=2", "document", "http://127.0.0.1@elsewhere/admin/Main.asp", Entry},
      {"GET", "/admin/User/Admin_List.asp?ID=2", "document", "http://127.0.0.1.elsewhere/admin/Main.asp", Entry},
      {"GET", "/admin/User/Admin_List.asp?ID=2", "document", site + "/admin/x/../Main.asp", Entry},
      {"GET", "/admin/User/Admin_List.asp?ID=2", "document", "/admin/Main.asp", Entry},
      {"GET", "/admin/User/Admin_List.asp?ID=2", "document", site, Entry},
      {"GET", "/Sub/admin/User/Admin_List.asp?ID=2", "document", "", Entry},  // below the installation folder
      {"POST", "/admin/login.asp", "document", "", Entry},
      // The entry pages answer an address typed into a new window.
      {"GET", "/admin/index.asp", "document", "", Page},
      {"GET", "/admin/", "document", "", Page},
      {"GET", "/admin/login.asp", "document", "", Page},
      {"GET", "/admin/login.asp", "document", site + "/Article/1.html", Page},
      {"POST", "/admin/login.asp", "document", site + "/admin/login.asp", Page},
      // Public pages are not gated.
      {"GET", "/Test.asp?name=x", "image", "", Page},
      {"GET", "/Sub/Test.asp?name=x", "script", site + "/Article/1.html", Page},
  };
  for (const auto& k : cases) {
    const std::string what = std::string(k.method) + " " + k.path + " dest=" + (k.dest ? k.dest : "-") +
                             " referer=" + k.referer;
    std::string headers;
    if (k.dest) headers += std::string("Sec-Fetch-Dest: ") + k.dest + "\r\n";
    if (!k.referer.empty()) headers += "Referer: " + k.referer + "\r\n";
    const std::string head = gateRequest(k.method, k.path, headers);
    Conn c(port_);
    ASSERT_TRUE(c.send(head)) << what;
    auto r = c.read();
    ASSERT_TRUE(r) << what;
    EXPECT_EQ(r->status, k.outcome) << what;
    if (k.outcome == Page) {
      EXPECT_TRUE(text::fromCp936(r->body).starts_with("你好 ")) << what;
    } else {
      EXPECT_EQ(text::fromCp936(r->body).find("你好"), std::string::npos) << what;
    }
    if (k.outcome == Entry) {
      const bool below = std::string_view(k.path).starts_with("/Sub/");
      EXPECT_EQ(r->header("Location"), below ? "/Sub/admin/index.asp" : "/admin/index.asp") << what;
      EXPECT_EQ(r->header("Cache-Control"), "no-store") << what;
    }
    const bool markup = std::string_view(k.path).starts_with("/admin/Editor.asp") && k.outcome == Page;
    EXPECT_EQ(r->header("Referrer-Policy"), markup ? "no-referrer" : "") << what;
  }
}

// A browser the console knows (its cookie names a kept session, or it posts
// the login form) that sends no Referer at all is told, in the console's
// words, that the console needs it; a typed address, another site's request
// and a browser the server does not know keep the silent way to the entry.
TEST_F(HttpTest, ConsoleSaysWhyWhenTheReferrerIsStripped) {
  http::PageMap& map = server_->pageMap();
  map.add("/admin/index.asp", "HttpTest.Page");
  map.add("/admin/login.asp", "HttpTest.Page");
  map.add("/admin/Main.asp", "HttpTest.Page");
  map.add("/admin/User/Admin_Del.asp", "HttpTest.Page", "Execute", false, true);
  std::string cookie;
  {
    Conn c(port_);
    auto r = c.get("/Test.asp?do=session");
    ASSERT_TRUE(r);
    cookie = r->header("Set-Cookie").substr(0, r->header("Set-Cookie").find(';'));
    ASSERT_FALSE(cookie.empty());
  }
  const std::string ended = "QWSESSION=0123456789abcdef0123456789abcdef";
  enum Outcome { Page = 200, Word = 403, Entry = 303 };
  const struct {
    const char* method;
    const char* path;
    const char* site;  // Sec-Fetch-Site; nullptr: not sent
    bool known;        // the kept session's cookie, else one the server does not keep
    const char* referer;
    Outcome outcome;
  } cases[] = {
      {"GET", "/admin/Main.asp", nullptr, true, "", Word},
      {"GET", "/admin/Main.asp", "same-origin", true, "", Word},
      {"POST", "/admin/User/Admin_Del.asp?ID=2", nullptr, true, "", Word},
      {"POST", "/admin/login.asp", nullptr, false, "", Word},  // the login form, before any session
      {"GET", "/Sub/admin/Main.asp", nullptr, true, "", Word},
      {"GET", "/admin/Main.asp", nullptr, false, "", Entry},
      {"GET", "/admin/Main.asp", "none", true, "", Entry},  // a typed address or a bookmark
      {"GET", "/admin/Main.asp", "cross-site", true, "", Entry},
      {"GET", "/admin/Main.asp", "same-site", true, "", Entry},
      {"POST", "/admin/login.asp", "cross-site", false, "", Entry},
      {"GET", "/admin/Main.asp", nullptr, true, "http://127.0.0.1/Article/1.html", Entry},  // a Referer, not ours
      {"GET", "/admin/User/Admin_Del.asp?ID=2", nullptr, true, "", Entry},  // never run for a GET
      {"GET", "/admin/Main.asp", nullptr, true, "http://127.0.0.1/admin/index.asp", Page},
  };
  for (const auto& k : cases) {
    const std::string what = std::string(k.method) + " " + k.path + " site=" + (k.site ? k.site : "-") +
                             (k.known ? " known" : "") + " referer=" + k.referer;
    std::string headers = "Cookie: " + (k.known ? cookie : ended) + "\r\n";
    if (k.site) headers += std::string("Sec-Fetch-Site: ") + k.site + "\r\n";
    if (*k.referer) headers += std::string("Referer: ") + k.referer + "\r\n";
    const std::string head = gateRequest(k.method, k.path, headers);
    Conn c(port_);
    ASSERT_TRUE(c.send(head)) << what;
    auto r = c.read();
    ASSERT_TRUE(r) << what;
    EXPECT_EQ(r->status, k.outcome) << what;
    const std::string body = text::fromCp936(r->body);
    EXPECT_EQ(body.find("你好"), k.outcome == Page ? 0u : std::string::npos) << what;
    EXPECT_EQ(body.find("后台管理需要浏览器发送来源页（Referer）才能工作") != std::string::npos, k.outcome == Word)
        << what;
    if (k.outcome == Word) {
      const bool below = std::string_view(k.path).starts_with("/Sub/");
      EXPECT_NE(body.find(std::string("<a href=\"") + (below ? "/Sub" : "") + "/admin/index.asp\" target=\"_top\">"),
                std::string::npos)
          << body;
      EXPECT_EQ(r->header("Cache-Control"), "no-store") << what;
    }
  }
}

// The page map's optional words: "markup" marks a page that shows stored
// markup, "post" one that changes state; each at most once, in any order.
TEST(PageMapTest, WordsMarkPagesThatShowMarkupOrChangeState) {
  test::TempDir dir;
  const fsys::path file = dir / "pages.map";
  std::ofstream(file) << "/admin/Main.asp  QW_Common.Main  Execute\n"
                         "/admin/Editor.asp  QW_Site.Editor  Execute  markup  # its editing area\n"
                         "/admin/Del.asp  QW_Site.Del  Execute  post\n"
                         "/admin/Both.asp  QW_Site.Both  Execute  post markup\n"
                         "/admin/Bad.asp  QW_Site.Bad  Execute  other\n"
                         "/admin/Twice.asp  QW_Site.Twice  Execute  post post\n"
                         "/admin/Worse.asp  QW_Site.Worse  Execute  markup  more\n";
  http::PageMap map;
  ASSERT_TRUE(map.load(file.string()));
  EXPECT_EQ(map.size(), 4u);
  EXPECT_EQ(map.badLines(), 3u);
  const struct {
    const char* path;
    bool markup, post;
  } cases[] = {{"/admin/main.asp", false, false},
               {"/ADMIN/editor.asp", true, false},
               {"/admin/del.ASP", false, true},
               {"/admin/both.asp", true, true}};
  for (const auto& k : cases) {
    const http::PageEntry* e = map.find(k.path);
    ASSERT_TRUE(e) << k.path;
    EXPECT_EQ(e->showsMarkup, k.markup) << k.path;
    EXPECT_EQ(e->changesState, k.post) << k.path;
  }
}

TEST(RequestTargetTest, PathsAndFields) {
  struct Case {
    const char* raw;
    bool ok;
    const char* path;
    const char* query;
  } cases[] = {
      {"/a/b.asp?x=1", true, "/a/b.asp", "x=1"},
      {"/a//./b/", true, "/a/b/", ""},
      {"/%E4%B8%AD.htm", true, "/中.htm", ""},  // UTF-8 path
      {"/%D6%D0.htm", true, "/中.htm", ""},     // code page 936 path
      {"http://host:8080/x?y", true, "/x", "y"},
      {"/a/../b", false, "", ""},
      {"/a%00b", false, "", ""},
      {"/a%zz", false, "", ""},
      {"a/b", false, "", ""},
  };
  for (const auto& c : cases) {
    http::RequestTarget t;
    EXPECT_EQ(http::RequestTarget::parse(c.raw, t), c.ok) << c.raw;
    if (!c.ok) continue;
    EXPECT_EQ(t.path, c.path) << c.raw;
    EXPECT_EQ(t.rawQuery, c.query) << c.raw;
  }
  FieldList f;
  ASSERT_TRUE(http::decodeUrlEncoded("a=1&b=x+y&a=2&flag&&c=%D6%D0", f));
  EXPECT_EQ(f.get("A").str(), "1, 2");
  EXPECT_EQ(f.get("b").str(), "x y");
  EXPECT_EQ(f.get("flag").type(), VType::String);
  EXPECT_EQ(f.get("c").str(), "中");
  FieldList g;  // bytes that name no character do not cost the form
  ASSERT_TRUE(http::decodeUrlEncoded("a=%FF%FE%FF&b=%80", g));
  EXPECT_EQ(g.get("a").str(), "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(g.get("b").str(), "€");
  FieldList u;
  ASSERT_TRUE(http::decodeUrlEncoded("a=%E4%B8%AD%FF", u, true));
  EXPECT_EQ(u.get("a").str(), "中\xEF\xBF\xBD");
}

// A text file goes out in the charset it declares, otherwise in gb2312 (the
// page that loads it is gb2312, and so is the installed file).
TEST(StaticFilesTest, TextFilesCarryTheirCharset) {
  test::TempDir dir;
  struct Case {
    const char* name;
    std::string head;
    const char* type;
  } cases[] = {
      {"a.js", "alert('\xC7\xEB');", "application/javascript; charset=gb2312"},
      {"Admin.JS", "\xEF\xBB\xBF" "alert(1);", "application/javascript; charset=utf-8"},  // byte-order mark
      {"s.CSS", "body{}", "text/css; charset=gb2312"},
      {"u.css", "@charset \"UTF-8\";\nbody{}", "text/css; charset=utf-8"},
      {"late.css", "body{}\n@charset \"UTF-8\";", "text/css; charset=gb2312"},  // not at the start: no rule
      {"bad.css", "@charset \"x\r\nSet-Cookie: a\";", "text/css; charset=gb2312"},
      {"p.htm", "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">",
       "text/html; charset=gb2312"},
      {"q.html", "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>x</title>", "text/html; charset=utf-8"},
      {"r.html", "<p>no declaration</p>", "text/html; charset=gb2312"},
      {"i.gif", "GIF89a", "image/gif"},
      {"t.txt", "text", "text/plain"},
      {"none", "x", "application/octet-stream"},
  };
  for (const auto& c : cases) {
    std::ofstream(dir / c.name, std::ios::binary) << c.head;
    EXPECT_EQ(http::StaticFiles::contentType(dir / c.name), c.type) << c.name;
  }
}

// "%uXXXX" is what a console script's escape() writes for a character above
// U+00FF; it may stand beside the form's own "%XX" bytes.
TEST(RequestTargetTest, PercentUEscapesInFieldsAreUtf16Units) {
  struct Case {
    const char* raw;
    bool utf8;  // the form's bytes are UTF-8 rather than code page 936
    bool ok;
    const char* value;  // of field "a"
  } cases[] = {
      {"a=%u7BA1%u7406%u5458", false, true, "管理员"},
      {"a=%u7ba1", false, true, "管"},                        // lower-case hex
      {"a=%D6%D0%u6587x", false, true, "中文x"},               // beside code page 936 bytes
      {"a=%E4%B8%AD%u6587", true, true, "中文"},               // beside UTF-8 bytes
      {"a=%u4E2D+%u6587%20%3E", false, true, "中 文 >"},
      {"a=%uD83D%uDE00", false, true, "😀"},                  // a surrogate pair is one character
      {"a=%u00E9%u0041", false, true, "éA"},
      // A "%u" that makes no character stays as typed.
      {"a=%u12", false, true, "%u12"},
      {"a=%u", false, true, "%u"},
      {"a=%uZZZZ", false, true, "%uZZZZ"},
      {"a=100%u4", false, true, "100%u4"},
      {"a=%uD83Dx", false, true, "%uD83Dx"},                   // a high surrogate alone
      {"a=%uDE00", false, true, "%uDE00"},                     // a low surrogate alone
      {"a=%uD83D%u4E2D", false, true, "%uD83D中"},
      // Other escapes keep their rules.
      {"a=%u4E2D%zz", false, false, ""},
      {"a=%u4E2D%FF", false, true, "中\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    FieldList f;
    EXPECT_EQ(http::decodeUrlEncoded(c.raw, f, c.utf8), c.ok) << c.raw;
    if (c.ok) {
      EXPECT_EQ(f.get("a").str(), c.value) << c.raw;
    }
  }
  FieldList names;
  ASSERT_TRUE(http::decodeUrlEncoded("%u540D=1&OpStr=%u7BA1%u7406%u5458%u7BA1%u7406%20%3E%3E%20x", names));
  EXPECT_EQ(names.get("名").str(), "1");
  EXPECT_EQ(names.get("OpStr").str(), "管理员管理 >> x");
}

}  // namespace
