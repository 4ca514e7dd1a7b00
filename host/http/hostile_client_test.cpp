// The front against clients that do not play fair: ambiguous framing (a
// second request smuggled behind the first), slow heads and bodies held
// open to take every thread, crowds from one address and from many, and
// forwarding headers from clients that are not proxies. Raw sockets on
// loopback only; every load here is bounded in count and time.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/com/Registry.h"
#include "host/http/HttpServer.h"
#include "host/page/ScriptingContext.h"
#include "tests/support/RawHttpConnection.h"
#include "tests/support/TestSupport.h"

using namespace qw;
using namespace std::chrono_literals;
using test::RawHttpConnection;
namespace fsys = std::filesystem;

namespace {

// Every query string a page saw, to show what reached it.
struct Seen {
  std::mutex mu;
  std::vector<std::string> queries;
  void add(std::string q) {
    std::lock_guard l(mu);
    queries.push_back(std::move(q));
  }
  bool any(const std::string& part) {
    std::lock_guard l(mu);
    for (const auto& q : queries)
      if (q.find(part) != std::string::npos) return true;
    return false;
  }
};
Seen& seen() {
  static Seen s;
  return s;
}

// Answers "<REMOTE_ADDR> <HTTPS> <form>"; ?wait=N answers after N ms;
// ?store=1 stores a session value (so the answer carries the cookie).
class EchoPage : public Dispatch {
 public:
  const MemberTable& members() const override {
    using M = Members<EchoPage>;
    static const MemberTable t{M::method("Execute", &EchoPage::Execute, 0)};
    return t;
  }
  void OnStartPage(ScriptingContext& ctx) override { ctx_ = &ctx; }

 private:
  Variant Execute(Args) {
    Request& q = ctx_->Request();
    seen().add(q.data().rawQuery);
    if (auto wait = q.QueryString("wait").text(); !wait.empty()) std::this_thread::sleep_for(std::stoi(wait) * 1ms);
    if (q.QueryString("store").text() == "1") ctx_->Session().set("Seen", 1);
    ctx_->Response().Write(q.ServerVariables("REMOTE_ADDR").text() + " " + q.ServerVariables("HTTPS").text() + " " +
                           q.data().rawForm);
    return {};
  }
  ScriptingContext* ctx_ = nullptr;
};

class HostileClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    com::Registry::instance().addBuiltin("HostileTest.Echo", [] { return std::make_shared<EchoPage>(); });
    fsys::create_directories(site_ / "css");
    std::ofstream(site_ / "pages.map") << "/echo.asp HostileTest.Echo\n";
    std::ofstream(site_ / ".htaccess") << "secret";
    std::ofstream(site_ / "css" / "site.css") << "body{}";
    opts_.port = 0;
    opts_.siteDir = site_;
    opts_.accessLog = false;
  }
  void TearDown() override {
    if (server_) server_->stop();
  }
  void start() {
    server_ = std::make_unique<http::HttpServer>(opts_);
    ASSERT_TRUE(server_->pageMap().load((site_ / "pages.map").string()));
    std::string error;
    ASSERT_TRUE(server_->start(error)) << error;
  }
  uint16_t port() const { return server_->port(); }

  test::TempDir dir_;
  fsys::path site_ = dir_ / "site";
  http::HttpOptions opts_;
  std::unique_ptr<http::HttpServer> server_;
};

const std::string kForm = "Content-Type: application/x-www-form-urlencoded\r\n";

TEST_F(HostileClientTest, AmbiguousFramingIsRefusedAndNothingBehindItRuns) {
  start();
  // Each request carries a second one behind it that a server reading the
  // framing another way would run; it must never reach a page.
  const std::string smuggled = "GET /echo.asp?smuggled=1 HTTP/1.1\r\nHost: a\r\n\r\n";
  struct Case {
    const char* what;
    std::string head;
    std::string body;
    int status;  // 200: accepted, and the connection stays open
  } cases[] = {
      {"two Content-Length", "POST /echo.asp HTTP/1.1\r\nHost: a\r\n" + kForm +
                                 "Content-Length: 3\r\nContent-Length: " + std::to_string(3 + smuggled.size()) + "\r\n",
       "a=1" + smuggled, 400},
      {"Content-Length and chunked", "POST /echo.asp HTTP/1.1\r\nHost: a\r\n" + kForm +
                                         "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n",
       "3\r\na=1\r\n0\r\n\r\n" + smuggled, 400},
      {"chunked and Content-Length", "POST /echo.asp HTTP/1.1\r\nHost: a\r\n" + kForm +
                                         "Transfer-Encoding: chunked\r\nContent-Length: 48\r\n",
       "0\r\n\r\n" + smuggled, 400},
      {"gzip, chunked", "POST /echo.asp HTTP/1.1\r\nHost: a\r\n" + kForm + "Transfer-Encoding: gzip, chunked\r\n",
       "3\r\na=1\r\n0\r\n\r\n" + smuggled, 501},
      {"xchunked", "POST /echo.asp HTTP/1.1\r\nHost: a\r\n" + kForm + "Transfer-Encoding: xchunked\r\n",
       "3\r\na=1\r\n0\r\n\r\n" + smuggled, 501},
      {"chunked twice", "POST /echo.asp HTTP/1.1\r\nHost: a\r\n" + kForm +
                            "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n",
       "3\r\na=1\r\n0\r\n\r\n" + smuggled, 501},
      {"chunked on HTTP/1.0", "POST /echo.asp HTTP/1.0\r\n" + kForm + "Transfer-Encoding: chunked\r\n",
       "3\r\na=1\r\n0\r\n\r\n" + smuggled, 400},
      {"blank before the colon", "POST /echo.asp HTTP/1.1\r\nHost: a\r\n" + kForm +
                                     "Content-Length: 3\r\nTransfer-Encoding : chunked\r\n",
       "a=1" + smuggled, 400},
      {"bare CR in a value", "GET /echo.asp HTTP/1.1\r\nHost: a\r\nX-Note: a\rContent-Length: 48\r\n", smuggled, 400},
      {"NUL in a value", "GET /echo.asp HTTP/1.1\r\nHost: a\r\nX-Forwarded-For: 10.0.0.1" + std::string(1, '\0') +
                             ", 10.0.0.2\r\n",
       smuggled, 400},
      {"NUL in the last value", "GET /echo.asp HTTP/1.1\r\nHost: a\r\nX-Note: a" + std::string(1, '\0') + "b\r\n",
       smuggled, 400},
      {"folded line", "GET /echo.asp HTTP/1.1\r\nHost: a\r\nX-Note: a\r\n b\r\n", smuggled, 400},
      {"HTTP/1.1 without Host", "GET /echo.asp HTTP/1.1\r\n", smuggled, 400},
      {"two Host lines", "GET /echo.asp HTTP/1.1\r\nHost: a\r\nHost: b\r\n", smuggled, 400},
      {"method not a token", "G(T /echo.asp HTTP/1.1\r\nHost: a\r\n", smuggled, 400},
      // A NUL cuts the method short in the parser's copy; the bytes as
      // sent are what is judged.
      {"NUL in the method", "GE" + std::string(1, '\0') + "T /echo.asp HTTP/1.1\r\nHost: a\r\n", smuggled, 400},
      {"NUL in POST", "POST" + std::string(1, '\0') + "X /echo.asp HTTP/1.1\r\nHost: a\r\n" + kForm +
                          "Content-Length: 3\r\n",
       "a=1" + smuggled, 400},
      {"NUL ending the method", "GET" + std::string(1, '\0') + " /echo.asp HTTP/1.1\r\nHost: a\r\n", smuggled, 400},
      // Methods no page serves.
      {"unknown method", "FOO /echo.asp HTTP/1.1\r\nHost: a\r\n", smuggled, 501},
      {"method in lower case", "get /echo.asp HTTP/1.1\r\nHost: a\r\n", smuggled, 501},
      {"OPTIONS", "OPTIONS /echo.asp HTTP/1.1\r\nHost: a\r\n", smuggled, 501},
      {"OPTIONS *", "OPTIONS * HTTP/1.1\r\nHost: a\r\n", smuggled, 501},
      {"PUT with a body", "PUT /echo.asp HTTP/1.1\r\nHost: a\r\n" + kForm + "Content-Length: 3\r\n",
       "a=1" + smuggled, 501},
      {"DELETE", "DELETE /css/site.css HTTP/1.1\r\nHost: a\r\n", smuggled, 501},
      // A Content-Length that is not one number, or not one that fits:
      // answered once, never taken as a length.
      {"Content-Length list", "POST /echo.asp HTTP/1.1\r\nHost: a\r\n" + kForm + "Content-Length: 3, 3\r\n",
       "a=1" + smuggled, 400},
      {"negative Content-Length", "POST /echo.asp HTTP/1.1\r\nHost: a\r\n" + kForm + "Content-Length: -1\r\n",
       "a=1" + smuggled, 400},
      {"Content-Length of 20 digits",
       "POST /echo.asp HTTP/1.1\r\nHost: a\r\n" + kForm + "Content-Length: 99999999999999999999\r\n",
       "a=1" + smuggled, 413},
      {"Content-Length over the limit",
       "POST /echo.asp HTTP/1.1\r\nHost: a\r\n" + kForm + "Content-Length: 10000000000\r\n", "a=1" + smuggled, 413},
      // Sound requests around the same rules still pass, on a kept connection.
      {"chunked (any case)", "POST /echo.asp HTTP/1.1\r\nHost: a\r\n" + kForm + "Transfer-Encoding: Chunked\r\n",
       "3\r\na=1\r\n0\r\n\r\n", 200},
      {"one Content-Length", "POST /echo.asp HTTP/1.1\r\nHost: a\r\n" + kForm + "Content-Length: 3\r\n", "a=1", 200},
      {"empty and padded values", "GET /echo.asp HTTP/1.1\r\nHost: a\r\nX-Empty:\r\nX-Pad: \t v \t\r\n", "", 200},
      {"HTTP/1.0 without Host", "GET /echo.asp HTTP/1.0\r\n", "", 200},
      {"two spaces after the method", "GET  /echo.asp HTTP/1.1\r\nHost: a\r\n", "", 200},
  };
  for (const auto& k : cases) {
    RawHttpConnection c(port());
    c.setReceiveTimeout(3000);
    ASSERT_TRUE(c.send(k.head + "\r\n" + k.body)) << k.what;
    auto r = c.read();
    ASSERT_TRUE(r) << k.what << ": no answer";
    EXPECT_EQ(r->status, k.status) << k.what;
    if (k.status == 200) {
      if (!k.body.empty()) {
        EXPECT_NE(r->body.find("a=1"), std::string::npos) << k.what;
      }
      if (k.head.find(" HTTP/1.1\r\n") != std::string::npos) {
        auto again = c.get("/echo.asp?again=1");  // the connection is kept
        ASSERT_TRUE(again) << k.what;
        EXPECT_EQ(again->status, 200) << k.what;
      }
    } else {
      EXPECT_EQ(r->header("Connection"), "close") << k.what;
      EXPECT_EQ(r->body.find("HTTP/1."), std::string::npos) << k.what << ": a second head";
      EXPECT_NE(r->body.find(std::to_string(k.status)), std::string::npos) << k.what << ": " << r->body;
      EXPECT_TRUE(c.closedByPeer()) << k.what << ": the connection stays open";
    }
  }
  EXPECT_FALSE(seen().any("smuggled")) << "a request behind a refused one was run";
}

TEST_F(HostileClientTest, NeitherThePageTableNorDotfilesAreServed) {
  start();
  RawHttpConnection c(port());
  for (const char* path : {"/pages.map", "/PAGES.MAP", "/Pages.Map?x=1", "//pages.map", "/./pages.map",
                           "/%70ages.map", "/css/../pages.map", "/.htaccess", "/.HTACCESS"}) {
    auto r = c.get(path);
    ASSERT_TRUE(r) << path;
    EXPECT_GE(r->status, 400) << path;
    EXPECT_EQ(r->body.find("HostileTest"), std::string::npos) << path;
    EXPECT_EQ(r->body.find("secret"), std::string::npos) << path;
  }
  auto css = c.get("/css/site.css");
  ASSERT_TRUE(css);
  EXPECT_EQ(css->status, 200);
}

TEST_F(HostileClientTest, ForwardingHeadersCountOnlyFromTrustedProxies) {
  std::string error;
  ASSERT_TRUE(http::TrustedProxies::parse("127.0.0.5, ::1", opts_.trustedProxies, error)) << error;
  start();
  struct Case {
    const char* peer;
    std::string headers;
    std::string address;  // REMOTE_ADDR
    bool https;
  } cases[] = {
      {"127.0.0.6", "X-Forwarded-For: 10.1.1.1\r\nX-Forwarded-Proto: https\r\n", "127.0.0.6", false},
      {"127.0.0.5", "", "127.0.0.5", false},
      {"127.0.0.5", "X-Forwarded-For: 198.51.100.7, 10.9.9.9\r\n", "10.9.9.9", false},
      {"127.0.0.5", "X-Forwarded-For: 198.51.100.7\r\nX-Forwarded-For: 10.2.2.2 \r\n", "10.2.2.2", false},
      {"127.0.0.5", "X-Forwarded-For: 10.3.3.3, unknown\r\n", "127.0.0.5", false},
      {"127.0.0.5", "X-Forwarded-For: 2001:db8::1\r\nX-Forwarded-Proto: HTTPS\r\n", "2001:db8::1", true},
      {"127.0.0.5", "X-Forwarded-Proto: http\r\n", "127.0.0.5", false},
  };
  for (const auto& k : cases) {
    RawHttpConnection c(port(), k.peer);
    ASSERT_TRUE(c.ok()) << k.peer;
    auto r = c.get("/echo.asp?store=1", k.headers);
    ASSERT_TRUE(r) << k.headers;
    EXPECT_EQ(r->body.substr(0, r->body.find(' ')), k.address) << k.peer << " " << k.headers;
    EXPECT_NE(r->body.find(k.https ? " on " : " off "), std::string::npos) << k.headers;
    std::string cookie = r->header("Set-Cookie");
    EXPECT_NE(cookie.find("QWSESSION="), std::string::npos);
    EXPECT_EQ(cookie.find("Secure") != std::string::npos, k.https) << cookie;
  }
}

// --- slow clients ----------------------------------------------------------

size_t threadCount() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : fsys::directory_iterator("/proc/self/task")) ++n;
  return n;
}

size_t residentBytes() {
  std::ifstream in("/proc/self/statm");
  size_t pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Raises this process's limit on open descriptors to `wanted` when it is
// lower (the hard limit too, where this process may); false when it cannot.
bool ensureDescriptors(rlim_t wanted) {
  rlimit lim{};
  if (getrlimit(RLIMIT_NOFILE, &lim) != 0) return false;
  if (lim.rlim_cur >= wanted) return true;
  lim.rlim_cur = wanted;
  if (lim.rlim_max != RLIM_INFINITY && lim.rlim_max < wanted) lim.rlim_max = wanted;
  return setrlimit(RLIMIT_NOFILE, &lim) == 0;
}

// Connections that each send a request head a byte at a time and never
// finish it, from one thread until stopped.
class Trickle {
 public:
  void open(uint16_t port, const std::string& from, int count) {
    const std::string start = "GET /echo.asp HTTP/1.1\r\nHost: a\r\nX-Slow: ";
    for (int i = 0; i < count; ++i) {
      auto c = std::make_unique<RawHttpConnection>(port, from.c_str());
      if (c->ok()) c->send(start);
      conns_.push_back({from, std::move(c)});
    }
  }
  void run() {
    worker_ = std::thread([this] {
      while (!stop_) {
        for (auto& [from, c] : conns_)
          if (!stop_) c->send("a");
        std::this_thread::sleep_for(100ms);
      }
    });
  }
  // Connections the server still holds open, from `from` ("" for all).
  size_t stillOpen(const std::string& from = "") {
    size_t n = 0;
    for (auto& [addr, c] : conns_)
      if ((from.empty() || addr == from) && c->ok() && !c->peerHasClosed()) ++n;
    return n;
  }
  ~Trickle() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
  }

 private:
  std::vector<std::pair<std::string, std::unique_ptr<RawHttpConnection>>> conns_;
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

// Waits up to `limit` for `done`, checking every 20 ms.
template <typename F>
bool within(std::chrono::milliseconds limit, F done) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

TEST_F(HostileClientTest, TricklingCrowdsLeaveANormalClientServed) {
  // 1,600 client sockets and the server's ~640 in this one process.
  if (!ensureDescriptors(4096)) GTEST_SKIP() << "this process may not open 4096 files (ulimit -n)";
  opts_.headerDeadline = 3s;  // the default is 30 s; the test waits it out
  start();
  const size_t threadsBefore = threadCount();
  const size_t rssBefore = residentBytes();

  Trickle crowd;
  const auto attacked = std::chrono::steady_clock::now();
  crowd.open(port(), "127.0.0.1", 1000);  // one greedy address
  for (int host = 2; host <= 61; ++host) crowd.open(port(), "127.0.0." + std::to_string(host), 10);
  crowd.run();

  // The greedy address keeps its cap; the rest was closed at once.
  EXPECT_TRUE(within(1s, [&] { return crowd.stillOpen("127.0.0.1") <= opts_.maxConnectionsPerAddress; }))
      << crowd.stillOpen("127.0.0.1") << " open from 127.0.0.1";
  EXPECT_EQ(crowd.stillOpen("127.0.0.1"), opts_.maxConnectionsPerAddress);
  EXPECT_EQ(crowd.stillOpen(), opts_.maxConnectionsPerAddress + 600);

  // Meanwhile a normal client is served, and promptly.
  std::chrono::steady_clock::duration slowest{};
  for (int i = 0; i < 3; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    RawHttpConnection c(port(), "127.0.0.62");
    auto r = c.get("/echo.asp");
    slowest = std::max(slowest, std::chrono::steady_clock::now() - t0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
  }
  EXPECT_LT(slowest, 1s);
  const size_t threadsHeld = threadCount();
  const size_t rssHeld = residentBytes();
  EXPECT_GE(threadsHeld, threadsBefore + 600);  // a thread each: the crowd was really held
  // All of the above happened before the first deadline could fall.
  ASSERT_LT(std::chrono::steady_clock::now() - attacked, opts_.headerDeadline) << "too slow to judge";

  // At the head deadline every trickling connection is closed, however
  // busily it trickles; threads and memory go back down.
  EXPECT_TRUE(within(opts_.headerDeadline + 2s, [&] { return crowd.stillOpen() == 0; }))
      << crowd.stillOpen() << " still open";
  EXPECT_TRUE(within(3s, [&] { return threadCount() <= threadsBefore + 2; }))
      << threadCount() << " threads, " << threadsBefore << " before";
  ASSERT_GT(rssHeld, rssBefore);
  // A thread's stack is unmapped once libmicrohttpd has joined it, a little
  // after the thread has ended.
  const size_t rssBound = rssBefore + (rssHeld - rssBefore) / 2;
  EXPECT_TRUE(within(3s, [&] { return residentBytes() < rssBound; }));
  const size_t rssAfter = residentBytes();
  std::printf("normal client served in %.1f ms at most; threads: %zu before, %zu held, %zu after; "
              "resident MB: %.1f before, %.1f held, %.1f after\n",
              std::chrono::duration<double, std::milli>(slowest).count(), threadsBefore, threadsHeld, threadCount(),
              rssBefore / 1048576.0, rssHeld / 1048576.0, rssAfter / 1048576.0);
}

TEST_F(HostileClientTest, AFullTableOfTricklingHeadsStillServesANormalClient) {
  // The table made small (2,048 places by default) for a light test; the
  // crowd is what fills a table of any size: more trickling heads than
  // places, from many addresses, each address under its cap of 32.
  if (!ensureDescriptors(4096)) GTEST_SKIP() << "this process may not open 4096 files (ulimit -n)";
  opts_.maxConnections = 300;
  start();
  Trickle crowd;
  for (int host = 2; host <= 12; ++host) crowd.open(port(), "127.0.0." + std::to_string(host), 30);
  crowd.run();
  ASSERT_TRUE(within(3s, [&] { return crowd.stillOpen() == opts_.maxConnections; }))
      << crowd.stillOpen() << " of the crowd open";

  // Each normal client is served at once, and keeps its connection open,
  // so that every one of them needs a place of its own.
  std::vector<std::unique_ptr<RawHttpConnection>> clients;
  std::chrono::steady_clock::duration slowest{};
  for (int i = 0; i < 30; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    auto c = std::make_unique<RawHttpConnection>(port(), "127.0.0.100");
    c->setReceiveTimeout(2000);
    auto r = c->get("/echo.asp");
    auto took = std::chrono::steady_clock::now() - t0;
    slowest = std::max(slowest, took);
    if (!r || r->status != 200 || took >= 1s) break;  // a miss: no need to wait out the rest
    clients.push_back(std::move(c));
  }
  EXPECT_EQ(clients.size(), 30u) << "normal clients served within 1 s";
  // Each took one place, no more: a trickling head's, or the place of an
  // earlier client of theirs that has since moved nothing (when the clients
  // are slow enough for it to have been measured idle).
  auto clientsOpen = [&] {
    size_t n = 0;
    for (auto& c : clients) n += !c->peerHasClosed();
    return n;
  };
  EXPECT_TRUE(within(2s, [&] { return crowd.stillOpen() + clientsOpen() == opts_.maxConnections; }))
      << crowd.stillOpen() << " of the crowd and " << clientsOpen() << " clients open";
  EXPECT_LT(crowd.stillOpen(), opts_.maxConnections);
  std::printf("normal client served in %.1f ms at most\n", std::chrono::duration<double, std::milli>(slowest).count());
}

TEST_F(HostileClientTest, AFullTableGivesUpHeadsOldestFirstAndNeverARequestBeingAnswered) {
  opts_.maxConnections = 8;
  start();
  const std::string head = "GET /echo.asp?wait=3000&table=";
  auto running = [&](const std::string& id) { return within(2s, [&] { return seen().any("table=" + id); }); };
  RawHttpConnection older(port(), "127.0.0.20");
  ASSERT_TRUE(older.send("GET /echo.asp HTTP/1.1\r\nHost: a\r\n"));
  std::this_thread::sleep_for(50ms);
  RawHttpConnection newer(port(), "127.0.0.21");
  ASSERT_TRUE(newer.send("GET /echo.asp HTTP/1.1\r\nHost: a\r\n"));
  std::vector<std::unique_ptr<RawHttpConnection>> answering;
  auto answer = [&](const std::string& id) {
    answering.push_back(std::make_unique<RawHttpConnection>(port(), "127.0.0.22"));
    answering.back()->send(head + id + " HTTP/1.1\r\nHost: a\r\n\r\n");
    return running(id);
  };
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(answer("held" + std::to_string(i)));

  // The table is full: the first newcomer takes the older head's place,
  // the second the newer one's, the third finds none and is closed.
  ASSERT_TRUE(answer("first"));
  EXPECT_TRUE(within(1s, [&] { return older.peerHasClosed(); }));
  EXPECT_FALSE(newer.peerHasClosed());
  ASSERT_TRUE(answer("second"));
  EXPECT_TRUE(within(1s, [&] { return newer.peerHasClosed(); }));
  RawHttpConnection third(port(), "127.0.0.23");
  third.setReceiveTimeout(2000);
  EXPECT_FALSE(third.get("/echo.asp?table=third")) << "a request being answered lost its place";
  EXPECT_FALSE(seen().any("table=third"));
  for (auto& c : answering) {
    auto r = c->read();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
  }
}

// A file whose answer no kernel buffer holds whole, for clients that do not
// read it.
void writeBigFile(const fsys::path& file) {
  std::ofstream out(file, std::ios::binary);
  std::string block(1 << 16, 'x');
  for (int i = 0; i < 64; ++i) out << block;  // 4 MB
}
constexpr size_t kBigFileBytes = 64u << 16;

// Reads what the server sends until it closes: the bytes received, or
// nullopt when it is still sending after `limit`.
std::optional<size_t> drain(RawHttpConnection& c, std::chrono::milliseconds limit) {
  c.setReceiveTimeout(static_cast<int>(limit.count()));
  size_t total = 0;
  char buf[1 << 16];
  auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    ssize_t n = ::recv(c.fd(), buf, sizeof buf, 0);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return total;
    if (n > 0) total += static_cast<size_t>(n);
    if (std::chrono::steady_clock::now() > end) return std::nullopt;
  }
}

TEST_F(HostileClientTest, AFullTableGivesUpTheConnectionThatMovedLeastFirst) {
  opts_.maxConnections = 4;
  opts_.readIdleDeadline = opts_.sendIdleDeadline = 2s;  // samples every 500 ms
  writeBigFile(site_ / "big.bin");
  start();
  // A reader that takes its file steadily, a head that trickles, and a
  // connection idle after its answer, all older than the newcomers.
  RawHttpConnection reader(port(), "127.0.0.40"), trickler(port(), "127.0.0.41"), idle(port(), "127.0.0.42");
  ASSERT_TRUE(reader.send("GET /big.bin HTTP/1.1\r\nHost: a\r\n\r\n"));
  ASSERT_TRUE(trickler.send("GET /echo.asp HTTP/1.1\r\nHost: a\r\nX-Slow: "));
  auto first = idle.get("/echo.asp");
  ASSERT_TRUE(first);
  std::atomic<bool> stop{false}, readerClosed{false};
  size_t readerBytes = 0;
  std::thread moving([&] {
    while (!stop) {
      char buf[32768];
      ssize_t n = ::recv(reader.fd(), buf, sizeof buf, MSG_DONTWAIT);
      if (n > 0) readerBytes += static_cast<size_t>(n);
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) readerClosed = true;
      if (!trickler.peerHasClosed()) trickler.send("a");
      std::this_thread::sleep_for(50ms);
    }
  });
  std::this_thread::sleep_for(1500ms);  // each measured over a period or two

  std::vector<std::unique_ptr<RawHttpConnection>> answering;
  auto answer = [&](const std::string& id) {
    answering.push_back(std::make_unique<RawHttpConnection>(port(), "127.0.0.43"));
    answering.back()->send("GET /echo.asp?wait=3000&least=" + id + " HTTP/1.1\r\nHost: a\r\n\r\n");
    return within(2s, [&] { return seen().any("least=" + id); });
  };
  ASSERT_TRUE(answer("held"));  // the table is full
  ASSERT_TRUE(answer("first"));
  EXPECT_TRUE(within(1s, [&] { return idle.peerHasClosed(); })) << "the idle connection kept its place";
  EXPECT_FALSE(trickler.peerHasClosed());
  ASSERT_TRUE(answer("second"));
  EXPECT_TRUE(within(1s, [&] { return trickler.peerHasClosed(); })) << "the trickling head kept its place";
  EXPECT_FALSE(readerClosed) << "the reader lost its place before the trickling head";
  ASSERT_TRUE(answer("third"));
  stop = true;
  moving.join();
  // What the kernel still held for it comes before the end of the stream.
  auto rest = drain(reader, 5s);
  ASSERT_TRUE(rest) << "the reader kept its place";
  EXPECT_LT(readerBytes + *rest, kBigFileBytes);
  // Every place holds a page that runs: the next one is refused.
  RawHttpConnection fourth(port(), "127.0.0.44");
  fourth.setReceiveTimeout(2000);
  EXPECT_FALSE(fourth.get("/echo.asp?least=fourth"));
  for (auto& c : answering) {
    auto r = c->read();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
  }
}

TEST_F(HostileClientTest, DeadlinesBoundTheHeadAndTheBodyButNotTheAnswer) {
  opts_.headerDeadline = 1s;
  opts_.bodyDeadline = 1500ms;
  start();
  const auto t0 = std::chrono::steady_clock::now();
  RawHttpConnection head(port());
  RawHttpConnection body(port());
  RawHttpConnection idle(port());
  RawHttpConnection page(port());
  ASSERT_TRUE(head.send("GET /echo.asp HTTP/1.1\r\nHost: a\r\n"));
  ASSERT_TRUE(body.send("POST /echo.asp HTTP/1.1\r\nHost: a\r\n" + kForm + "Content-Length: 100\r\n\r\na="));
  auto first = idle.get("/echo.asp");  // then idles on the kept connection
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 200);
  // A page that takes longer than both deadlines still answers.
  ASSERT_TRUE(page.send("GET /echo.asp?wait=2000 HTTP/1.1\r\nHost: a\r\n\r\n"));

  auto closedAt = [&](RawHttpConnection& c) {
    for (;;) {
      if (c.peerHasClosed()) return std::chrono::steady_clock::now() - t0;
      c.send("b");  // each byte is news; the deadline does not move
      std::this_thread::sleep_for(50ms);
      if (std::chrono::steady_clock::now() - t0 > 5s) return std::chrono::steady_clock::duration::max();
    }
  };
  auto headClosed = closedAt(head);
  EXPECT_GE(headClosed, 1s);
  EXPECT_LT(headClosed, 2s);
  auto bodyClosed = closedAt(body);
  EXPECT_GE(bodyClosed, 1500ms);
  EXPECT_LT(bodyClosed, 2500ms);
  EXPECT_TRUE(idle.closedByPeer());  // the idle keep-alive counted toward its next head

  auto answered = page.read();
  ASSERT_TRUE(answered);
  EXPECT_EQ(answered->status, 200);
  EXPECT_GE(std::chrono::steady_clock::now() - t0, 2s);
}

TEST_F(HostileClientTest, ABodyOrAnAnswerThatStandsStillIsClosed) {
  opts_.readIdleDeadline = 1s;
  opts_.sendIdleDeadline = 1s;
  opts_.bodyDeadline = 30s;  // only the idle limits can close a body here
  writeBigFile(site_ / "big.bin");
  start();
  const auto t0 = std::chrono::steady_clock::now();
  const std::string post = "POST /echo.asp HTTP/1.1\r\nHost: a\r\n" + kForm + "Content-Length: 100000\r\n\r\na=";
  RawHttpConnection stalled(port()), trickled(port()), unread(port()), reader(port()), page(port());
  ASSERT_TRUE(stalled.send(post));
  ASSERT_TRUE(trickled.send(post));
  ASSERT_TRUE(unread.send("GET /big.bin HTTP/1.1\r\nHost: a\r\n\r\n"));
  ASSERT_TRUE(reader.send("GET /big.bin HTTP/1.1\r\nHost: a\r\n\r\n"));
  // A page that works longer than both limits has nothing waiting to be sent.
  ASSERT_TRUE(page.send("GET /echo.asp?wait=2500 HTTP/1.1\r\nHost: a\r\n\r\n"));

  // For 4 s: one body trickles and one reader reads slowly (a window's
  // worth, one loopback segment, well within each idle limit); neither is
  // idle.
  size_t readerBytes = 0;
  auto stalledClosed = std::chrono::steady_clock::duration::max();
  while (std::chrono::steady_clock::now() - t0 < 4s) {
    ASSERT_TRUE(trickled.send("b")) << "a trickling body was closed";
    char buf[16384];
    ssize_t n = ::recv(reader.fd(), buf, sizeof buf, MSG_DONTWAIT);
    ASSERT_NE(n, 0) << "a slow reader's answer was closed";
    if (n > 0) readerBytes += static_cast<size_t>(n);
    if (stalledClosed == std::chrono::steady_clock::duration::max() && stalled.peerHasClosed())
      stalledClosed = std::chrono::steady_clock::now() - t0;
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_GE(stalledClosed, 1s);
  EXPECT_LT(stalledClosed, 4s) << "a body that stood still was not closed";
  EXPECT_FALSE(trickled.peerHasClosed());
  EXPECT_GT(readerBytes, 100000u);
  EXPECT_LT(readerBytes, kBigFileBytes);
  // The unread answer was cut: what it still gets ends short of the file.
  auto got = drain(unread, 5s);
  ASSERT_TRUE(got) << "an unread answer is still being sent";
  EXPECT_LT(*got, kBigFileBytes);
  auto answered = page.read();
  ASSERT_TRUE(answered);
  EXPECT_EQ(answered->status, 200);
}

// Connections that each send a whole request head (and perhaps the start
// of a body) and then trickle a byte now and then, or nothing at all.
class Flood {
 public:
  Flood(uint16_t port, const std::string& request, bool trickle) {
    for (int host = 30; host < 38; ++host)
      for (int i = 0; i < 8; ++i) {
        auto c = std::make_unique<RawHttpConnection>(port, ("127.0.0." + std::to_string(host)).c_str());
        if (c->ok()) c->send(request);
        conns_.push_back(std::move(c));
      }
    if (trickle)
      worker_ = std::thread([this] {
        while (!stop_) {
          for (auto& c : conns_)
            if (!stop_) c->send("a");
          std::this_thread::sleep_for(100ms);
        }
      });
  }
  size_t size() const { return conns_.size(); }
  ~Flood() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
  }

 private:
  std::vector<std::unique_ptr<RawHttpConnection>> conns_;
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

TEST_F(HostileClientTest, FloodsOfTrickledBodiesAndUnreadAnswersLeaveANormalClientServed) {
  // The table made small; each flood has more connections than it has
  // places, from several addresses, each under its cap. Neither moves
  // much: one trickles bodies, the other never reads its answers.
  opts_.maxConnections = 40;
  writeBigFile(site_ / "big.bin");
  start();
  struct Case {
    const char* what;
    std::string request;
    bool trickle;
  } cases[] = {
      {"trickled bodies",
       "POST /echo.asp?flood=1 HTTP/1.1\r\nHost: a\r\n" + kForm + "Content-Length: 1000000\r\n\r\na=", true},
      {"unread answers", "GET /big.bin HTTP/1.1\r\nHost: a\r\n\r\n", false},
  };
  const size_t threadsBefore = threadCount();
  for (const auto& k : cases) {
    // The last flood's connections gone first.
    ASSERT_TRUE(within(5s, [&] { return threadCount() <= threadsBefore + 2; })) << k.what;
    Flood flood(port(), k.request, k.trickle);
    ASSERT_GT(flood.size(), opts_.maxConnections);
    // Every place is taken (a thread each).
    ASSERT_TRUE(within(5s, [&] { return threadCount() >= threadsBefore + opts_.maxConnections; }))
        << k.what << ": " << threadCount() - threadsBefore << " connection threads";

    // A normal client is served each time, on a connection of its own: it
    // takes the place of one of the flood. (The bound only keeps a miss
    // from hanging the test; what is shown is that it is served at all.)
    int served = 0;
    std::chrono::steady_clock::duration slowest{};
    for (int i = 0; i < 30; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      RawHttpConnection c(port(), "127.0.0.100");
      c.setReceiveTimeout(10000);
      auto r = c.get("/echo.asp?normal=1");
      slowest = std::max(slowest, std::chrono::steady_clock::now() - t0);
      if (!r) break;  // refused: no need to try the rest
      served += r->status == 200;
    }
    EXPECT_EQ(served, 30) << k.what;
    std::printf("%s: normal client served in %.1f ms at most\n", k.what,
                std::chrono::duration<double, std::milli>(slowest).count());
  }
  EXPECT_FALSE(seen().any("flood=1")) << "a trickled body was taken as whole";
}

TEST_F(HostileClientTest, TrustedProxiesAreNotCapped) {
  std::string error;
  ASSERT_TRUE(http::TrustedProxies::parse("127.0.0.70", opts_.trustedProxies, error)) << error;
  opts_.maxConnectionsPerAddress = 4;
  start();
  std::vector<std::unique_ptr<RawHttpConnection>> proxy, other;
  for (int i = 0; i < 10; ++i) {
    proxy.push_back(std::make_unique<RawHttpConnection>(port(), "127.0.0.70"));
    other.push_back(std::make_unique<RawHttpConnection>(port(), "127.0.0.71"));
  }
  // Every proxy connection answers; the other address got its four.
  int proxyServed = 0, otherServed = 0;
  for (auto& c : proxy) {
    auto r = c->get("/echo.asp");
    proxyServed += r && r->status == 200;
  }
  for (auto& c : other) {
    c->setReceiveTimeout(2000);
    auto r = c->get("/echo.asp");
    otherServed += r && r->status == 200;
  }
  EXPECT_EQ(proxyServed, 10);
  EXPECT_EQ(otherServed, 4);
  // Places are given back as connections close.
  other.clear();
  EXPECT_TRUE(within(2s, [&] {
    RawHttpConnection c(port(), "127.0.0.71");
    c.setReceiveTimeout(1000);
    auto r = c.get("/echo.asp");
    return r && r->status == 200;
  }));
}

}  // namespace
