// The browser tests' own layer, on pages of a loopback server: an element
// whose page reloaded since it was found is found again when used; a
// console click settles only once the page that the clicked-to page sent
// on has come, and the layer's watch of every document leaves no complaint
// from a sandboxed frame in the log; the machine's browser places are
// exclusive and counted.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/support/Browser.h"
#include "tests/support/BrowserSlot.h"
#include "tests/support/Console.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestSupport.h"

using namespace qw;
using qw::test::Browser;
using qw::test::Console;
using qw::test::LoopbackHttpServer;
using Resp = qw::test::HttpResponse;
using namespace std::chrono_literals;

namespace {

// A page that comes late, as a busy server's does.
Resp late(std::string body) {
  Resp r = Resp::text(std::move(body));
  r.delay = 1500ms;
  return r;
}

TEST(BrowserLayerElements, AnElementOfAReloadedPageIsFoundAgainWhenUsed) {
  std::string why;
  auto browser = Browser::launch(why);
  if (!browser) GTEST_SKIP() << why;
  LoopbackHttpServer site;
  site.on("/page", Resp::text("<button id=b onclick=\"document.title = 'clicked'\">press</button>"));
  Browser& b = *browser;
  b.navigate(site.url("/page"));
  struct Found {
    const char* how;
    Browser::Element e;
  };
  for (const Found& f : {Found{"css", b.find("#b")}, Found{"text", *b.findByText("button", "press")}}) {
    SCOPED_TRACE(f.how);
    b.execute("window.__old = true; location.reload();");
    ASSERT_TRUE(b.waitUntil("!window.__old && document.readyState === 'complete'"));
    b.click(f.e);
    EXPECT_EQ(b.title(), "clicked");
  }
}

TEST(BrowserLayerConsole, AClickSettlesOnceThePageItsPageSentOnHasComeAndNoFrameComplains) {
  std::string why;
  auto browser = Browser::launch(why);
  if (!browser) GTEST_SKIP() << why;
  LoopbackHttpServer site;
  // A sandboxed frame runs no script: the layer's watch of its documents
  // leaves no complaint in the log either.
  site.on("/frames", Resp::text("<iframe name=Main src='/form'></iframe><iframe sandbox></iframe>"));
  site.on("/form", Resp::text("<form action='/saved' method=post><input id=save type=submit></form>"));
  // A save's answer: its message, then the list it goes back to.
  site.on("/saved", Resp::text("<script>alert('saved'); location.href = '/list';</script>"));
  site.on("/list", late("<p>list</p>"));
  site.on("/favicon.ico", Resp{200, {{"Content-Type", "image/x-icon"}}, ""});
  test::ServerProcess unused;  // the console of these pages is the loopback site
  Console c(*browser, unused);
  browser->navigate(site.url("/frames"));
  const Console::Outcome o = c.click({"Main"}, "#save");
  EXPECT_EQ(o.dialogs, std::vector<std::string>{"saved"});
  EXPECT_EQ(c.path("frames['Main']"), "/list");
  for (const auto& e : browser->browserLog()) EXPECT_NE(e.level, "SEVERE") << e.message;
}

TEST(BrowserSlots, APlaceIsHeldAloneAndTheCountIsKept) {
  test::TempDir dir;
  std::string why;
  auto first = test::BrowserSlot::takeFrom(dir.path(), 2, 0ms, why);
  auto second = test::BrowserSlot::takeFrom(dir.path(), 2, 0ms, why);
  ASSERT_TRUE(first && second) << why;
  EXPECT_FALSE(test::BrowserSlot::takeFrom(dir.path(), 2, 0ms, why));
  EXPECT_NE(why.find("no browser slot"), std::string::npos) << why;
  first.reset();
  EXPECT_TRUE(test::BrowserSlot::takeFrom(dir.path(), 2, 0ms, why)) << why;
}

}  // namespace
