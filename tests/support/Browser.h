// Browser: a headless Chromium driven through chromedriver (the W3C WebDriver
// protocol over loopback HTTP), for end-to-end tests of the console.
//
// launch() starts chromedriver on a port it picks itself, then one browser
// session with a new, empty profile folder; the destructor ends the session
// and stops the driver, so each test gets a browser with no cookies and no
// history. Chromium is found through QWCMS_CHROMIUM or on PATH ("chromium",
// "chromium-browser"), the driver through QWCMS_CHROMEDRIVER or on PATH.
// When either is missing launch() gives nullptr and says why, so a test can
// skip:
//     std::string why;
//     auto b = qw::test::Browser::launch(why);
//     if (!b) GTEST_SKIP() << why;
//     b->navigate(server.url("/admin/login.asp"));
//     b->type("#UserName", "admin");
//     b->click("#LoginSubmit");
//     EXPECT_EQ(b->text("#LoginMessage"), "用户名或密码错误");
//
// Elements are named by CSS selectors, looked up in the current frame. A
// lookup first waits for the frame's document to have loaded and, when a
// navigation away from it has started (a click on a link, a form sent, a
// script's location.href), for the document that replaces it; find() then
// waits (up to a few seconds) for the element to appear, since frames fill
// after a click. An element whose document was replaced meanwhile (the
// frame reloaded between the lookup and the use) is looked up again, the
// same way, in the new document. A failing WebDriver command throws
// std::runtime_error with the driver's message, which fails the test.
//
// Every document of a window the browser has stood in is watched from its
// start: once a navigation away from it starts, its root element carries
// the time (Date.now()) as the attribute data-qw-left-at; Console reads it
// too. A document whose
// navigation away has not replaced it after navigationBound() (a link that
// turned into a download) counts as staying.
//
// A driver that does not answer (a busy machine) is waited for until it
// answers again; a command it never received, or one that only reads, is
// then sent again, any other fails the test with what happened. Every
// bound is stretched on a busy machine (see Patience), and a browser
// starts only once it has a place on the machine (see BrowserSlot): its
// launch waits for one, and throws when none becomes free in time.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/BrowserSlot.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Patience.h"
#include "tests/support/TestSupport.h"

namespace qw::test {

class Browser {
 public:
  using Json = nlohmann::json;
  // A found element: its WebDriver reference, and how it was found (the
  // selector, and the text for findByText), to find it again in a
  // document that replaced its own. One with no selector is not.
  struct Element {
    std::string id;
    std::string css;
    std::optional<std::string> text;
  };
  // The error of a command on an element whose document has gone.
  struct StaleElement : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  // nullptr with `why` set when Chromium or its driver is missing or fails
  // to start; throws when no place for a browser became free in time.
  static std::unique_ptr<Browser> launch(std::string& why);
  // The same, Chromium started with `chromiumArgs` besides its usual ones
  // (such as "--host-resolver-rules=MAP cms.test 127.0.0.1").
  static std::unique_ptr<Browser> launch(std::string& why, const std::vector<std::string>& chromiumArgs);
  // How long a navigation away from a document may take to replace it
  // before the document counts as staying (stretched on a busy machine).
  static std::chrono::milliseconds navigationBound();
  ~Browser();
  Browser(const Browser&) = delete;
  Browser& operator=(const Browser&) = delete;

  // Navigation of the top-level window, whatever frame is current (the top
  // window is current afterwards); returns when the page has loaded.
  void navigate(const std::string& url);
  // Navigation of the top-level window by the page it shows (a script's
  // location.href), so the request carries that page as its Referer, as a
  // link on the page would: the console answers only requests that one of
  // its pages made, so a test reaches a crafted console address this way,
  // from a console page. Returns when the new page has loaded, or when it
  // answered with a script dialog (left open for the test); throws when
  // neither happens within 30 seconds.
  void navigateFromPage(const std::string& url);
  std::string currentUrl();
  std::string title();
  std::string pageSource();
  void back();
  void refresh();

  // Elements of the current frame.
  Element find(const std::string& css);                 // throws when none appears
  std::optional<Element> tryFind(const std::string& css);  // no wait
  std::vector<Element> findAll(const std::string& css);
  // The first element matching `css` whose rendered text is `text`; no wait.
  std::optional<Element> findByText(const std::string& css, const std::string& text);
  bool exists(const std::string& css) { return tryFind(css).has_value(); }
  void click(const std::string& css) { click(find(css)); }
  void click(const Element& e);
  // Clears the field, then types `text` (UTF-8).
  void type(const std::string& css, const std::string& text) { type(find(css), text); }
  void type(const Element& e, const std::string& text);
  // Chooses the file at `path` in a file field (nothing to clear first).
  void chooseFile(const std::string& css, const std::filesystem::path& path);
  // The rendered text, as a user sees it.
  std::string text(const std::string& css) { return text(find(css)); }
  std::string text(const Element& e);
  std::optional<std::string> attribute(const std::string& css, const std::string& name);
  std::optional<std::string> attribute(const Element& e, const std::string& name);
  // A property of the element (value of a field, checked of a box).
  Json property(const std::string& css, const std::string& name);

  // Frames: by name or id, from the current frame; back to the top window.
  void switchToFrame(const std::string& nameOrId);
  void switchToFrame(const Element& frame);
  void switchToParentFrame();
  void switchToTop();

  // Windows: the current one's handle, all open ones, and switching to one
  // (a popup that a page opened, or back to the page that opened it).
  std::string windowHandle();
  std::vector<std::string> windowHandles();
  void switchToWindow(const std::string& handle);
  // Closes the current window (switch to another one afterwards).
  void closeWindow();

  // Script dialogs: the open alert's (or confirm's) text, nullopt when none.
  std::optional<std::string> alertText();
  // Waits up to `wait` (stretched on a busy machine) for a dialog to open;
  // its text, or nullopt.
  std::optional<std::string> waitForAlert(std::chrono::milliseconds wait = std::chrono::seconds(5));
  void acceptAlert();
  void dismissAlert();
  // Types `text` into the open prompt (then accept it).
  void answerPrompt(const std::string& text);

  // Runs `script` as a function body in the current frame (`arguments`
  // holds `args`); its return value.
  Json execute(const std::string& script, const Json& args = Json::array());
  // Runs `source` in every document the current window loads from now on
  // (each frame's too), before the document's own scripts.
  void runOnEveryNewDocument(const std::string& source);

  // Waits up to `wait` (stretched on a busy machine) for a condition
  // checked by a script returning true.
  bool waitUntil(const std::string& scriptCondition,
                 std::chrono::milliseconds wait = std::chrono::seconds(5));

  // The browser's console messages since the last call, oldest first:
  // script errors, failed loads ("... the server responded with a status
  // of 404"), console.log output. A call takes what it returns out of
  // the log.
  struct LogEntry {
    std::string level;    // "SEVERE", "WARNING", "INFO"
    std::string source;   // "javascript", "network", "console-api", ...
    std::string message;
  };
  std::vector<LogEntry> browserLog();

  // The visible part of the window as a PNG file.
  void screenshot(const std::filesystem::path& png);

 private:
  Browser() = default;
  bool startDriver(const std::filesystem::path& driver, std::string& why);
  bool startDriverOnce(const std::filesystem::path& driver, std::string& why);
  bool startSession(const std::filesystem::path& chromium, std::string& why);
  // One WebDriver command; its "value". Throws on a WebDriver error.
  Json command(const std::string& method, const std::string& path, const Json& body = nullptr);
  // The same, handing back the error code instead of throwing ("" on
  // success); waits for a driver that does not answer, as the class says.
  Json tryCommand(const std::string& method, const std::string& path, const Json& body, std::string& errorCode);
  std::vector<std::string> extraArgs_;  // launch()'s chromiumArgs
  // One request to the driver; `reached` tells whether it may have got it.
  Json send(const std::string& method, const std::string& path, const Json& body, std::string& errorCode,
            bool& reached);
  // Whether the driver answers its status before `deadline`.
  bool awaitDriver(std::chrono::steady_clock::time_point deadline);
  // Marks every new document of the window `handle` (the current one) as
  // kWatchDocument does; once per window.
  void watchWindow(const std::string& handle);
  // Waits (bounded) until the current frame's document has loaded and is
  // not being replaced; returns at once when a dialog or a missing frame
  // keeps it from being read, so that the lookup after says so.
  void awaitDocument();
  // `e` looked up again the way it was found.
  Element findAgain(const Element& e);
  // Runs `use` on the element's reference, and again on the element found
  // anew while its document was replaced (bounded).
  template <class F>
  auto onElement(const Element& e, F use) -> decltype(use(std::string())) {
    Element current = e;
    const auto deadline = Patience::deadline(std::chrono::seconds(30));
    for (;;) {
      try {
        return use(current.id);
      } catch (const StaleElement&) {
        if (current.css.empty() || std::chrono::steady_clock::now() >= deadline) throw;
      }
      current = findAgain(current);
    }
  }
  std::string sessionPath(const std::string& rest) const { return "/session/" + session_ + rest; }

  // Held until the driver below has stopped (members end in reverse order).
  std::unique_ptr<BrowserSlot> slot_;
  TempDir temp_;
  ChildProcess driver_;
  int port_ = 0;
  std::string session_;
  std::vector<std::string> watched_;  // windows whose new documents are marked
};

}  // namespace qw::test
