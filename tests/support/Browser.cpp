#include "tests/support/Browser.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <thread>


namespace qw::test {

namespace fs = std::filesystem;

namespace {

// The W3C name of an element reference in WebDriver JSON.
const char* const kElementKey = "element-6066-11e4-a52e-4f735466cecf";
// Bounds that only keep a broken page or driver from hanging the test
// program, stretched by Patience on a busy machine.
constexpr auto kStartBound = std::chrono::seconds(30);
constexpr auto kFindBound = std::chrono::seconds(5);
// A document that has not finished loading, or one whose navigation away
// has not brought its successor, is waited for this long before a lookup
// goes ahead in it anyway (a page that never ends, a link that turned
// into a download).
constexpr auto kLoadBound = std::chrono::seconds(30);
constexpr auto kLeaveBound = std::chrono::seconds(15);
// The driver's own bounds on a page load and a script, and the transport's
// on one command, which must outlast them.
constexpr auto kDriverBound = std::chrono::seconds(30);
constexpr auto kCommandBound = std::chrono::seconds(120);
// How long a test waits for a place for its browser (see BrowserSlot):
// while the machine is full, other tests' browsers end within this.
constexpr auto kSlotBound = std::chrono::minutes(10);
constexpr auto kPoll = std::chrono::milliseconds(50);

// Notes on a document the time a navigation away from it started (the
// attribute data-qw-left-at of its root element), so that a lookup made
// before its successor arrives waits for it instead of finding the old
// document's elements. Same-document moves (a fragment) and downloads
// leave the document where it is; one brought back from the back-forward
// cache is current again. Set up for every new document of a window, it
// runs in a world of its own beside the page's scripts, so that a
// sandboxed frame that runs no script takes it without a complaint.
const char* const kWatchDocument = R"((function () {
  var d = document;
  if (d.__qwWatched) return;
  d.__qwWatched = true;
  function mark(v) {
    var root = d.documentElement;
    if (!root) return;
    if (v) root.setAttribute('data-qw-left-at', String(v)); else root.removeAttribute('data-qw-left-at');
  }
  try {
    window.navigation.addEventListener('navigate', function (e) {
      if ((e.destination && e.destination.sameDocument) || e.downloadRequest) return;
      mark(Date.now());
    });
    window.addEventListener('pageshow', function (e) { if (e.persisted) mark(0); });
  } catch (x) {}
})();)";
const char* const kWatchWorld = "qw-watch";

// Whether the current frame's document has loaded and is staying
// (arguments[0]: how long, in ms, a navigation away may take to replace it).
const char* const kDocumentSettled =
    "var d = document, r = d.documentElement, t = r ? +r.getAttribute('data-qw-left-at') : 0;"
    "return d.readyState === 'complete' && !(t && Date.now() - t < arguments[0]);";

bool isTransportError(const std::string& code) { return code.starts_with("driver unreachable"); }

std::optional<fs::path> locate(const char* envName, std::initializer_list<const char*> names) {
  if (const char* e = std::getenv(envName); e && *e) {
    if (::access(e, X_OK) == 0) return fs::path(e);
    if (auto p = ChildProcess::findOnPath(e)) return p;
    return std::nullopt;
  }
  for (const char* n : names)
    if (auto p = ChildProcess::findOnPath(n)) return p;
  return std::nullopt;
}

size_t collect(char* data, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

std::string base64Decode(const std::string& in) {
  static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  uint32_t acc = 0;
  int bits = 0;
  for (char ch : in) {
    size_t v = kAlphabet.find(ch);
    if (v == std::string::npos) continue;  // padding and line breaks
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xFF);
    }
  }
  return out;
}

std::string cssString(const std::string& s) {
  std::string out = "\"";
  for (char ch : s) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + "\"";
}

}  // namespace

std::unique_ptr<Browser> Browser::launch(std::string& why) { return launch(why, {}); }

std::unique_ptr<Browser> Browser::launch(std::string& why, const std::vector<std::string>& chromiumArgs) {
  auto chromium = locate("QWCMS_CHROMIUM", {"chromium", "chromium-browser"});
  if (!chromium) {
    why = "Chromium is not installed (set QWCMS_CHROMIUM or put chromium on PATH): browser tests skipped";
    return nullptr;
  }
  auto driver = locate("QWCMS_CHROMEDRIVER", {"chromedriver"});
  if (!driver) {
    why = "chromedriver is not installed (set QWCMS_CHROMEDRIVER or put it on PATH): browser tests skipped";
    return nullptr;
  }
  std::unique_ptr<Browser> b(new Browser());
  b->extraArgs_ = chromiumArgs;
  b->slot_ = BrowserSlot::take(kSlotBound, why);
  if (!b->slot_) throw std::runtime_error(why);
  if (!b->startDriver(*driver, why) || !b->startSession(*chromium, why)) return nullptr;
  return b;
}

Browser::~Browser() {
  if (!session_.empty()) {
    std::string code;
    tryCommand("DELETE", sessionPath(""), nullptr, code);
  }
  driver_.stop(std::chrono::seconds(5));
}

bool Browser::startDriver(const fs::path& driver, std::string& why) {
  // With --port=0 the driver picks a port for one address family and then
  // binds the other to the same number, which a driver of a test running
  // beside this one may have taken meanwhile: it then exits at once. Such a
  // start is tried again.
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (startDriverOnce(driver, why)) return true;
    driver_.stop(std::chrono::seconds(2));
    if (why.find("already in use") == std::string::npos) return false;
  }
  return false;
}

bool Browser::startDriverOnce(const fs::path& driver, std::string& why) {
  fs::path log = temp_ / "chromedriver.log";
  fs::remove(log);
  if (!driver_.start({driver.string(), "--port=0"}, {}, log, why)) return false;
  // The driver picks a free loopback port and prints it.
  static const std::regex kStarted("started successfully on port ([0-9]+)");
  auto deadline = Patience::deadline(kStartBound);
  while (std::chrono::steady_clock::now() < deadline && driver_.running()) {
    std::smatch m;
    std::string text = ChildProcess::readFile(log);
    if (std::regex_search(text, m, kStarted)) {
      port_ = std::stoi(m[1]);
      std::string code;
      Json status = tryCommand("GET", "/status", nullptr, code);
      if (code.empty() && status.value("ready", false)) return true;
    }
    std::this_thread::sleep_for(kPoll);
  }
  why = "chromedriver did not start: " + ChildProcess::readFile(log);
  return false;
}

bool Browser::startSession(const fs::path& chromium, std::string& why) {
  fs::path profile = temp_ / "profile";
  fs::create_directories(profile);
  Json args = {"--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--disable-dev-shm-usage", "--no-proxy-server", "--window-size=1280,900",
               "--user-data-dir=" + profile.string()};
  // The sandbox cannot start as root; as anyone else it stays on.
  if (::geteuid() == 0) args.push_back("--no-sandbox");
  for (const std::string& a : extraArgs_) args.push_back(a);
  Json caps = {{"browserName", "chrome"},
               {"unhandledPromptBehavior", "ignore"},
               {"goog:loggingPrefs", {{"browser", "ALL"}}},
               {"goog:chromeOptions", {{"binary", chromium.string()}, {"args", args}}}};
  Json body = {{"capabilities", {{"alwaysMatch", caps}}}};
  std::string code;
  Json v = tryCommand("POST", "/session", body, code);
  if (!code.empty() || !v.contains("sessionId")) {
    why = "Chromium did not start a session: " + (v.is_object() ? v.value("message", code) : code);
    return false;
  }
  session_ = v["sessionId"].get<std::string>();
  const auto bound = Patience::scaled(kDriverBound).count();
  command("POST", sessionPath("/timeouts"), {{"implicit", 0}, {"pageLoad", bound}, {"script", bound}});
  watchWindow(windowHandle());
  return true;
}

Browser::Json Browser::tryCommand(const std::string& method, const std::string& path, const Json& body,
                                  std::string& errorCode) {
  for (int sent = 1;; ++sent) {
    bool reached = false;
    Json v = send(method, path, body, errorCode, reached);
    if (!isTransportError(errorCode) || path == "/status") return v;
    // The driver did not answer: a busy machine, or a driver that is gone.
    // Wait for it to answer again. A command it never received, or one
    // that only reads, is then sent again; any other is reported, since it
    // may have acted.
    if (!awaitDriver(Patience::deadline(kStartBound))) {
      errorCode += " (and it answers no more)";
      return v;
    }
    if ((reached && method != "GET") || sent == 3) {
      errorCode += " (it answers again, but not this command)";
      return v;
    }
  }
}

bool Browser::awaitDriver(std::chrono::steady_clock::time_point deadline) {
  while (driver_.running()) {
    std::string code;
    bool reached = false;
    Json status = send("GET", "/status", nullptr, code, reached);
    if (code.empty() && status.is_object()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPoll);
  }
  return false;
}

Browser::Json Browser::send(const std::string& method, const std::string& path, const Json& body,
                            std::string& errorCode, bool& reached) {
  errorCode.clear();
  reached = false;
  CURL* curl = curl_easy_init();
  if (!curl) throw std::runtime_error("libcurl cannot start");
  std::string url = "http://127.0.0.1:" + std::to_string(port_) + path, answer, payload;
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json; charset=utf-8");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
  const auto bound = std::chrono::duration_cast<std::chrono::seconds>(Patience::scaled(kCommandBound));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(bound.count()));
  if (method == "POST") {
    payload = body.is_null() ? "{}" : body.dump();
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, payload.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(payload.size()));
  } else if (method != "GET") {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
  }
  CURLcode rc = curl_easy_perform(curl);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  if (rc != CURLE_OK) {
    // Refused or unresolved, the request never reached the driver.
    reached = rc != CURLE_COULDNT_CONNECT && rc != CURLE_COULDNT_RESOLVE_HOST;
    errorCode = std::string("driver unreachable: ") + curl_easy_strerror(rc);
    return nullptr;
  }
  reached = true;
  Json reply = Json::parse(answer, nullptr, false);
  if (reply.is_discarded() || !reply.is_object()) {
    errorCode = "driver answered no JSON";
    return nullptr;
  }
  Json value = reply.contains("value") ? reply["value"] : Json();
  if (value.is_object() && value.contains("error")) errorCode = value["error"].get<std::string>();
  return value;
}

Browser::Json Browser::command(const std::string& method, const std::string& path, const Json& body) {
  std::string code;
  Json v = tryCommand(method, path, body, code);
  if (!code.empty()) {
    std::string message = v.is_object() ? v.value("message", "") : "";
    std::string what = "WebDriver " + method + " " + path + ": " + code + ": " + message.substr(0, message.find('\n'));
    if (code == "stale element reference") throw StaleElement(what);
    throw std::runtime_error(what);
  }
  return v;
}

void Browser::watchWindow(const std::string& handle) {
  if (std::find(watched_.begin(), watched_.end(), handle) != watched_.end()) return;
  // A window that holds a dialog takes no command: it is watched once the
  // dialog has closed, at a later switch to it, and its documents till
  // then are watched from their first lookup.
  std::string code;
  tryCommand("POST", sessionPath("/goog/cdp/execute"),
             {{"cmd", "Page.addScriptToEvaluateOnNewDocument"},
              {"params", {{"source", kWatchDocument}, {"worldName", kWatchWorld}}}},
             code);
  if (code.empty()) watched_.push_back(handle);
}

std::chrono::milliseconds Browser::navigationBound() { return Patience::scaled(kLeaveBound); }

void Browser::awaitDocument() {
  const auto leave = navigationBound().count();
  const auto deadline = Patience::deadline(kLoadBound);
  for (;;) {
    std::string code;
    // The watch is set up here as well, in the page's world, for a document
    // older than its window's watch (the first page of a popup).
    Json v = tryCommand("POST", sessionPath("/execute/sync"),
                        {{"script", std::string(kWatchDocument) + kDocumentSettled}, {"args", Json::array({leave})}},
                        code);
    if (code.empty() && v.is_boolean() && v.get<bool>()) return;
    // A dialog holds the document, or there is no document to wait for:
    // the lookup itself says so.
    if (code == "unexpected alert open" || code == "no such frame" || code == "no such window" ||
        code == "invalid session id" || isTransportError(code))
      return;
    if (std::chrono::steady_clock::now() >= deadline) return;
    std::this_thread::sleep_for(kPoll);
  }
}

Browser::Element Browser::findAgain(const Element& e) {
  if (!e.text) return find(e.css);
  const auto deadline = Patience::deadline(kFindBound);
  for (;;) {
    if (auto again = findByText(e.css, *e.text)) return *again;
    if (std::chrono::steady_clock::now() >= deadline)
      throw std::runtime_error("no element matches " + e.css + " with the text " + *e.text + " any more");
    std::this_thread::sleep_for(kPoll);
  }
}

void Browser::navigate(const std::string& url) {
  // From the top window: when the driver stands in a frame as the window
  // navigates, and the page then goes back to the frameset (a refusal's
  // history.back()), chromedriver waits on the old frame until it times out.
  switchToTop();
  command("POST", sessionPath("/url"), {{"url", url}});
}
void Browser::navigateFromPage(const std::string& url) {
  switchToTop();
  // Later than the script's own return, so the driver's call ends first.
  execute("window.__qwLeaving = true; var u = arguments[0]; setTimeout(function () { location.href = u; }, 0);",
          Json::array({url}));
  const auto deadline = Patience::deadline(std::chrono::seconds(30));
  for (;;) {
    if (alertText()) return;
    std::string code;
    Json v = tryCommand("POST", sessionPath("/execute/sync"),
                        {{"script", "return !window.__qwLeaving && document.readyState === 'complete';"},
                         {"args", Json::array()}},
                        code);
    if (code.empty() && v.is_boolean() && v.get<bool>()) return;
    if (std::chrono::steady_clock::now() >= deadline) throw std::runtime_error("no page loaded for " + url);
    std::this_thread::sleep_for(kPoll);
  }
}

std::string Browser::currentUrl() { return command("GET", sessionPath("/url")).get<std::string>(); }
std::string Browser::title() { return command("GET", sessionPath("/title")).get<std::string>(); }
std::string Browser::pageSource() { return command("GET", sessionPath("/source")).get<std::string>(); }
void Browser::back() { command("POST", sessionPath("/back")); }
void Browser::refresh() { command("POST", sessionPath("/refresh")); }

std::optional<Browser::Element> Browser::tryFind(const std::string& css) {
  awaitDocument();
  std::string code;
  Json v = tryCommand("POST", sessionPath("/element"), {{"using", "css selector"}, {"value", css}}, code);
  if (code == "no such element") return std::nullopt;
  if (!code.empty()) command("POST", sessionPath("/element"), {{"using", "css selector"}, {"value", css}});
  return Element{v[kElementKey].get<std::string>(), css, std::nullopt};
}

Browser::Element Browser::find(const std::string& css) {
  auto deadline = Patience::deadline(kFindBound);
  for (;;) {
    if (auto e = tryFind(css)) return *e;
    if (std::chrono::steady_clock::now() >= deadline) throw std::runtime_error("no element matches " + css);
    std::this_thread::sleep_for(kPoll);
  }
}

std::vector<Browser::Element> Browser::findAll(const std::string& css) {
  awaitDocument();
  Json v = command("POST", sessionPath("/elements"), {{"using", "css selector"}, {"value", css}});
  std::vector<Element> out;
  // One of many is not found again alone: no selector.
  for (const Json& e : v) out.push_back(Element{e[kElementKey].get<std::string>(), "", std::nullopt});
  return out;
}

std::optional<Browser::Element> Browser::findByText(const std::string& css, const std::string& text) {
  awaitDocument();
  Json v = execute("var all = document.querySelectorAll(arguments[0]);"
                   "for (var i = 0; i < all.length; i++) if (all[i].innerText.trim() === arguments[1]) return all[i];"
                   "return null;",
                   Json::array({css, text}));
  if (!v.is_object() || !v.contains(kElementKey)) return std::nullopt;
  return Element{v[kElementKey].get<std::string>(), css, text};
}

void Browser::click(const Element& e) {
  onElement(e, [&](const std::string& id) { command("POST", sessionPath("/element/" + id + "/click")); });
}

void Browser::type(const Element& e, const std::string& text) {
  onElement(e, [&](const std::string& id) {
    command("POST", sessionPath("/element/" + id + "/clear"));
    command("POST", sessionPath("/element/" + id + "/value"), {{"text", text}});
  });
}

void Browser::chooseFile(const std::string& css, const std::filesystem::path& path) {
  onElement(find(css), [&](const std::string& id) {
    command("POST", sessionPath("/element/" + id + "/value"), {{"text", path.string()}});
  });
}

std::string Browser::text(const Element& e) {
  return onElement(e, [&](const std::string& id) {
    return command("GET", sessionPath("/element/" + id + "/text")).get<std::string>();
  });
}

std::optional<std::string> Browser::attribute(const std::string& css, const std::string& name) {
  return attribute(find(css), name);
}

std::optional<std::string> Browser::attribute(const Element& e, const std::string& name) {
  Json v = onElement(e, [&](const std::string& id) {
    return command("GET", sessionPath("/element/" + id + "/attribute/" + name));
  });
  if (v.is_null()) return std::nullopt;
  return v.is_string() ? v.get<std::string>() : v.dump();
}

Browser::Json Browser::property(const std::string& css, const std::string& name) {
  return onElement(find(css), [&](const std::string& id) {
    return command("GET", sessionPath("/element/" + id + "/property/" + name));
  });
}

void Browser::switchToFrame(const std::string& nameOrId) {
  std::string q = cssString(nameOrId);
  switchToFrame(find("frame[name=" + q + "], iframe[name=" + q + "], frame[id=" + q + "], iframe[id=" + q + "]"));
}

void Browser::switchToFrame(const Element& frame) {
  command("POST", sessionPath("/frame"), {{"id", {{kElementKey, frame.id}}}});
}

void Browser::switchToParentFrame() { command("POST", sessionPath("/frame/parent")); }
void Browser::switchToTop() { command("POST", sessionPath("/frame"), {{"id", nullptr}}); }

std::string Browser::windowHandle() {
  // A window that is closing answers no handle, without an error.
  Json v = command("GET", sessionPath("/window"));
  if (!v.is_string()) throw std::runtime_error("WebDriver GET /window: the current window is closing");
  return v.get<std::string>();
}

std::vector<std::string> Browser::windowHandles() {
  return command("GET", sessionPath("/window/handles")).get<std::vector<std::string>>();
}

void Browser::switchToWindow(const std::string& handle) {
  command("POST", sessionPath("/window"), {{"handle", handle}});
  watchWindow(handle);
}

void Browser::closeWindow() { command("DELETE", sessionPath("/window")); }

std::vector<Browser::LogEntry> Browser::browserLog() {
  std::vector<LogEntry> out;
  for (const Json& e : command("POST", sessionPath("/se/log"), {{"type", "browser"}}))
    out.push_back({e.value("level", ""), e.value("source", ""), e.value("message", "")});
  return out;
}

std::optional<std::string> Browser::alertText() {
  std::string code;
  Json v = tryCommand("GET", sessionPath("/alert/text"), nullptr, code);
  if (code == "no such alert") return std::nullopt;
  if (!code.empty()) command("GET", sessionPath("/alert/text"));
  return v.is_string() ? v.get<std::string>() : std::string();
}

std::optional<std::string> Browser::waitForAlert(std::chrono::milliseconds wait) {
  auto deadline = Patience::deadline(wait);
  for (;;) {
    if (auto t = alertText()) return t;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPoll);
  }
}

void Browser::acceptAlert() { command("POST", sessionPath("/alert/accept")); }
void Browser::dismissAlert() { command("POST", sessionPath("/alert/dismiss")); }
void Browser::answerPrompt(const std::string& text) { command("POST", sessionPath("/alert/text"), {{"text", text}}); }

Browser::Json Browser::execute(const std::string& script, const Json& args) {
  return command("POST", sessionPath("/execute/sync"), {{"script", script}, {"args", args}});
}

void Browser::runOnEveryNewDocument(const std::string& source) {
  command("POST", sessionPath("/goog/cdp/execute"),
          {{"cmd", "Page.addScriptToEvaluateOnNewDocument"}, {"params", {{"source", source}}}});
}

bool Browser::waitUntil(const std::string& scriptCondition, std::chrono::milliseconds wait) {
  auto deadline = Patience::deadline(wait);
  for (;;) {
    std::string code;
    Json v = tryCommand("POST", sessionPath("/execute/sync"),
                        {{"script", "return !!(" + scriptCondition + ");"}, {"args", Json::array()}}, code);
    if (code.empty() && v.is_boolean() && v.get<bool>()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPoll);
  }
}

void Browser::screenshot(const fs::path& png) {
  std::string bytes = base64Decode(command("GET", sessionPath("/screenshot")).get<std::string>());
  if (png.has_parent_path()) fs::create_directories(png.parent_path());
  std::ofstream(png, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace qw::test
