#include "host/http/SessionStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qw;
using http::SessionLimits;
using http::SessionStore;
using namespace std::chrono_literals;

namespace {

// A store on a clock the test moves, and the requests a browser makes.
struct Store {
  SessionStore::Clock::time_point now;
  SessionStore store;

  explicit Store(SessionLimits limits = {}) : store(limits) {
    now = SessionStore::Clock::now();
    store.setClock([this] { return now; });
  }
  static std::string cookieOf(const Session& s) { return "QWSESSION=" + s.id(); }

  // One request with `cookie`; `page` does what the page does. Gives the
  // session the request ran with and whether its answer set the cookie.
  template <class Page>
  std::pair<std::shared_ptr<Session>, bool> request(const std::string& cookie, Page page) {
    auto s = store.acquire(cookie);
    page(*s);
    bool setCookie = store.settle(s);
    store.release(s);
    return {s, setCookie};
  }
  // A browser that stores a value; its cookie.
  std::string visitor(const std::string& account = "") {
    auto [s, set] = request("", [&](Session& x) {
      x.set("Seen", 1);
      x.setAccount(account);
    });
    return cookieOf(*s);
  }
  bool alive(const std::string& cookie) {
    return request(cookie, [](Session&) {}).first->get("Seen").lng() == 1;
  }
};

TEST(SessionStoreTest, ASessionIsKeptOnlyOnceAPageStoresAValue) {
  Store t;
  // Reading, asking for the id, or renewing an empty session stores nothing.
  for (int i = 0; i < 100; ++i) {
    auto [s, set] = t.request("", [](Session& x) {
      EXPECT_TRUE(x.get("Name").isEmpty());
      (void)x.id();
      x.renewId();
    });
    EXPECT_FALSE(set);
  }
  EXPECT_EQ(t.store.size(), 0u);

  auto [s, set] = t.request("", [](Session& x) { x.set("Count", 1); });
  EXPECT_TRUE(set);
  EXPECT_EQ(t.store.size(), 1u);
  std::string cookie = Store::cookieOf(*s);
  auto [again, setAgain] = t.request(cookie, [](Session& x) { x.set("Count", x.get("Count").lng() + 1); });
  EXPECT_EQ(again, s);
  EXPECT_FALSE(setAgain);
  EXPECT_EQ(again->get("Count").lng(), 2);

  // A login's renewal: a new identifier, the old one names nothing.
  auto [renewed, setRenewed] = t.request(cookie, [](Session& x) { x.renewId(); });
  EXPECT_TRUE(setRenewed);
  EXPECT_NE(Store::cookieOf(*renewed), cookie);
  EXPECT_EQ(t.request(Store::cookieOf(*renewed), [](Session&) {}).first->get("Count").lng(), 2);
  EXPECT_TRUE(t.request(cookie, [](Session&) {}).first->empty());
  EXPECT_EQ(t.store.size(), 1u);

  // Abandoned: gone after its request.
  t.request(Store::cookieOf(*renewed), [](Session& x) { x.abandon(); });
  EXPECT_EQ(t.store.size(), 0u);
}

TEST(SessionStoreTest, ANewSessionTellsWhetherTheBrowserNamedOneThatEnded) {
  Store t({.timeoutMinutes = 20});
  EXPECT_FALSE(t.request("", [](Session&) {}).first->namedEnded()) << "a first visit";
  const std::string cookie = t.visitor("7");
  EXPECT_FALSE(t.request(cookie, [](Session&) {}).first->namedEnded()) << "alive";
  t.now += 21min;
  auto [ended, set] = t.request(cookie, [](Session&) {});
  EXPECT_TRUE(ended->namedEnded()) << "timed out";
  EXPECT_TRUE(ended->empty());
  const std::string left = t.visitor("8");
  t.request(left, [](Session& x) { x.abandon(); });
  EXPECT_TRUE(t.request(left, [](Session&) {}).first->namedEnded()) << "logged out";
}

TEST(SessionStoreTest, AnActiveSessionEndsAtTheAbsoluteLifetime) {
  Store t({.timeoutMinutes = 20, .lifetimeMinutes = 12 * 60});
  std::string busy = t.visitor("7");
  std::string idle = t.visitor("8");
  for (int minutes = 10; minutes < 12 * 60; minutes += 10) {
    t.now += 10min;
    ASSERT_TRUE(t.alive(busy)) << "after " << minutes << " minutes";
  }
  EXPECT_FALSE(t.alive(idle));  // idle for over 20 minutes long ago
  t.now += 10min;               // 12 hours since it was taken in
  EXPECT_FALSE(t.alive(busy));
  EXPECT_EQ(t.store.size(), 0u);

  // A renewal (a new login) starts the lifetime again.
  Store u({.timeoutMinutes = 24 * 60, .lifetimeMinutes = 12 * 60});
  std::string again = u.visitor("7");
  u.now += 11h;
  auto [s, set] = u.request(again, [](Session& x) { x.renewId(); });
  EXPECT_TRUE(set);
  u.now += 2h;
  EXPECT_TRUE(u.alive(Store::cookieOf(*s)));
  u.now += 10h;
  EXPECT_FALSE(u.alive(Store::cookieOf(*s)));
}

TEST(SessionStoreTest, AFullStoreDropsTheOldestVisitorsFirst) {
  Store t({.maxSessions = 4});
  std::string admin1 = t.visitor("1");
  std::string v1 = t.visitor();
  std::string admin2 = t.visitor("2");
  std::string v2 = t.visitor();
  t.now += 1min;
  std::string v3 = t.visitor();  // full: v1, the oldest visitor, goes
  EXPECT_EQ(t.store.size(), 4u);
  EXPECT_FALSE(t.alive(v1));
  for (const auto& c : {admin1, admin2, v2, v3}) EXPECT_TRUE(t.alive(c)) << c;

  // A visitor who logs in counts as an account from then on.
  EXPECT_FALSE(t.request(v2, [](Session& x) { x.setAccount("3"); }).second);
  std::string v4 = t.visitor();  // v3 is the only visitor left
  EXPECT_FALSE(t.alive(v3));
  EXPECT_TRUE(t.alive(v2));
  EXPECT_TRUE(t.alive(v4));

  // With no visitor left, the oldest account goes.
  Store u({.maxSessions = 2});
  std::string a = u.visitor("1"), b = u.visitor("2"), c = u.visitor("3");
  EXPECT_FALSE(u.alive(a));
  EXPECT_TRUE(u.alive(b));
  EXPECT_TRUE(u.alive(c));
}

TEST(SessionStoreTest, ASessionDroppedWhileItsRequestRunsStaysDropped) {
  Store t({.maxSessions = 1});
  std::string first = t.visitor();
  auto held = t.store.acquire(first);  // a request still running
  std::string second = t.visitor();    // evicts the held session
  held->set("More", 1);
  EXPECT_FALSE(t.store.settle(held));
  t.store.release(held);
  EXPECT_EQ(t.store.size(), 1u);
  EXPECT_TRUE(t.alive(second));
  EXPECT_FALSE(t.alive(first));
}

}  // namespace
