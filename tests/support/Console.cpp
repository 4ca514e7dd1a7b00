#include "tests/support/Console.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <thread>

#include "tests/support/Patience.h"

namespace qw::test {

namespace {

// Bounds that only keep a broken page from hanging the test (stretched on
// a busy machine).
constexpr auto kSettleBound = std::chrono::seconds(30);
constexpr auto kPoll = std::chrono::milliseconds(30);
// How long the browser must stay calm to count as settled: a script may
// start a navigation a moment after the click's own work.
constexpr auto kQuiet = std::chrono::milliseconds(100);
constexpr auto kQuietAfterClose = std::chrono::milliseconds(600);

// Marks the document of every frame of the window and notes, on the
// marked document, when a navigation of its frame starts. A document that
// lacks the mark was loaded since.
//
// A window that a page opens gets, before its first document runs, dialogs
// that the console's top window records and answers (arguments[0]: whether
// a confirm is answered OK): the browser's driver cannot reach a new window
// whose first page holds a dialog open. Later pages of such a window
// record theirs through kQuietNewDocument while the console is armed.
const char* const kArm = R"(var T = window.top;
T.__qwDialogs = T.__qwDialogs || [];
T.__qwConfirmOk = arguments[0];
T.__qwArmed = true;
T.__qwOpened = 0;
function quiet(x) {
  x.alert = function (m) { T.__qwDialogs.push(String(m)); };
  x.confirm = function (m) { T.__qwDialogs.push(String(m)); return T.__qwConfirmOk; };
}
(function arm(w) {
  try {
    var d = w.document;
    d.__qwMark = true;
    d.__qwPending = false;
    if (w.navigation) w.navigation.addEventListener('navigate', function () { d.__qwPending = true; });
    if (!w.__qwOpen) {
      var open = w.__qwOpen = w.open;
      w.open = function () {
        var x = open.apply(w, arguments);
        T.__qwOpened = (T.__qwOpened || 0) + 1;
        try { if (x) quiet(x); } catch (e) {}
        return x;
      };
    }
  } catch (e) {}
  for (var i = 0; i < w.frames.length; i++) arm(w.frames[i]);
})(T); return true;)";

// Run before every document of a window the console's pages opened: while
// a click settles (the console's top window is armed), alert and confirm
// record their text in the console's top window (found through the chain
// of openers: a dialog may open from a dialog) and a confirm gets the
// answer the click asked for; otherwise they are the browser's own.
const char* const kQuietNewDocument = R"((function () {
  var T = window.top;
  try {
    while (T.opener && T.opener.top !== T && T.opener.top.__qwDialogs) T = T.opener.top;
  } catch (e) {}
  var alert = window.alert, confirm = window.confirm;
  function armed() { try { return !!T.__qwArmed; } catch (e) { return false; } }
  function note(m) { T.__qwDialogs = T.__qwDialogs || []; T.__qwDialogs.push(String(m)); }
  window.alert = function (m) { if (!armed()) return alert.call(window, m); note(m); };
  window.confirm = function (m) { if (!armed()) return confirm.call(window, m); note(m); return !!T.__qwConfirmOk; };
})();)";

// Whether no frame of the window is loading or about to, the dialogs that
// opened windows showed since the last look, and how many windows its
// pages opened since it was marked. A document loaded since then is about
// to go when the browser noted a navigation away from it (arguments[0]:
// how long, in ms, such a navigation may take to replace it).
const char* const kLook = R"(var T = window.top;
var dialogs = T.__qwDialogs || [];
T.__qwDialogs = [];
var leave = arguments[0];
var calm = (function settled(w) {
  try {
    var d = w.document;
    if (d.readyState !== 'complete' || (d.__qwMark && d.__qwPending)) return false;
    var left = d.documentElement ? +d.documentElement.getAttribute('data-qw-left-at') : 0;
    if (left && Date.now() - left < leave) return false;
  } catch (e) {}
  for (var i = 0; i < w.frames.length; i++) if (!settled(w.frames[i])) return false;
  return true;
})(T);
return {calm: calm, dialogs: dialogs, opened: T.__qwOpened || 0};)";

const char* const kDocuments = R"(var out = [];
(function walk(w) {
  try {
    var e = w.performance.getEntriesByType('navigation')[0];
    out.push([w.location.href, e && e.responseStatus ? e.responseStatus : 0]);
  } catch (x) {}
  for (var i = 0; i < w.frames.length; i++) walk(w.frames[i]);
})(window.top);
return out;)";

// How many documents of the window's frames lack the mark: loaded since it
// was marked. It also disarms the dialog recording: the click has settled.
const char* const kLoaded = R"(window.top.__qwArmed = false;
var n = 0;
(function count(w) {
  try { if (!w.document.__qwMark) n++; } catch (e) {}
  for (var i = 0; i < w.frames.length; i++) count(w.frames[i]);
})(window.top);
return n;)";

// The text of the page in MainFrame, read from the top window: "" while
// the frame is between two documents.
const char* const kMainFrameText =
    "(function(){ try { var d = frames['MainFrame'].document; return d.body ? d.body.innerText : ''; } "
    "catch (e) { return ''; } })()";

std::string sectionButton(const std::string& number) { return "td[onclick='Td_Click(this," + number + ");']"; }

bool contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace

void Console::logIn(const std::string& user, const std::string& password) {
  if (!console_.empty()) b_.switchToWindow(console_);
  b_.switchToTop();
  b_.navigate(server_.url("/admin/login.asp"));
  console_ = b_.windowHandle();
  b_.type("#UserName", user);
  b_.type("#PassWord", password);
  auto o = act([&] {
    b_.switchToWindow(console_);
    b_.click("#LoginSubmit");
  });
  if (!o.dialogs.empty()) throw std::runtime_error("the login answered " + o.dialogs.front());
  if (!b_.waitUntil("location.pathname.toLowerCase() === '/admin/index.asp'") || !ready())
    throw std::runtime_error(user + " is not in the console: " + b_.currentUrl());
}

void Console::logOut() {
  section(11);
  b_.switchToTop();
  if (!b_.waitUntil("location.pathname.toLowerCase() === '/admin/login.asp' && !!document.getElementById('LoginForm')"))
    throw std::runtime_error("the log-out did not reach the login form: " + b_.currentUrl());
}

bool Console::ready() {
  if (console_.empty()) console_ = b_.windowHandle();
  b_.switchToWindow(console_);
  b_.switchToTop();
  return b_.waitUntil(
      "(function(){ try { return ['FrameTop','LeftFrame','MainFrame','BottomFrame','FrameBottom'].every(function(n){"
      "return !!frames[n] && frames[n].document.readyState==='complete';}) && "
      "frames['LeftFrame'].frames['LeftInfoFrame'].document.readyState==='complete'; } catch (e) { return false; } })()");
}

bool Console::hasSection(int number) {
  in({"FrameTop"});
  return b_.exists(sectionButton(std::to_string(number)));
}

Console::Outcome Console::section(int number) { return click({"FrameTop"}, sectionButton(std::to_string(number))); }

std::vector<std::string> Console::menuEntries() {
  in({"LeftFrame", "LeftInfoFrame"});
  // An entry that opens a page calls SelectObjItem(this,'<crumb>','<symbol>','<page>');
  // entries of a folded group are not shown, so not clickable.
  return b_.execute("var out = [];"
                    "document.querySelectorAll('span[onclick]').forEach(function (s) {"
                    "  if (s.offsetParent && /SelectObjItem\\(this,'[^']*','[^']*','[^']+'\\)/.test(s.getAttribute('onclick')))"
                    "    out.push(s.innerText.trim());"
                    "});"
                    "return out;")
      .get<std::vector<std::string>>();
}

std::vector<std::string> Console::panelCommands() {
  in({"LeftFrame", "LeftInfoFrame"});
  return b_.execute("var out = [];"
                    "document.querySelectorAll('span[onclick]').forEach(function (s) {"
                    "  var row = s.closest('tr');"
                    "  if (s.offsetParent && /MainCall\\(/.test(s.getAttribute('onclick')) && !(row && row.hasAttribute('disabled')))"
                    "    out.push(s.innerText.trim());"
                    "});"
                    "return out;")
      .get<std::vector<std::string>>();
}

Console::Outcome Console::menu(const std::string& caption) {
  in({"LeftFrame", "LeftInfoFrame"});
  auto entry = b_.findByText("span[onclick]", caption);
  if (!entry) throw std::runtime_error("the menu has no entry " + caption);
  if (arm(Confirm::Cancel)) {
    in({"LeftFrame", "LeftInfoFrame"});
    entry = b_.findByText("span[onclick]", caption);
  }
  b_.click(*entry);
  return settle(Confirm::Cancel);
}

std::vector<std::string> Console::toolbar() {
  in({"BottomFrame"});
  return b_.execute("var r=[];for (var i=1;i<=3;i++){var e=document.getElementById('Button'+i);"
                    "r.push(e?(e.disabled?'-':'')+e.value:'');}return r;")
      .get<std::vector<std::string>>();
}

Console::Outcome Console::toolbarButton(int number, Confirm confirm) {
  return click({"BottomFrame"}, "#Button" + std::to_string(number), confirm);
}

Console::Outcome Console::click(Frames frames, const std::string& css, Confirm confirm) {
  return clickIn(console_, frames, css, confirm);
}

Console::Outcome Console::clickIn(const std::string& window, Frames frames, const std::string& css, Confirm confirm) {
  enter(window, frames);
  Browser::Element e = b_.find(css);  // it is there before anything is marked
  if (arm(confirm)) {
    enter(window, frames);
    e = b_.find(css);
  }
  b_.click(e);
  return settle(confirm);
}

Console::Outcome Console::doubleClick(Frames frames, const std::string& css, Confirm confirm) {
  return doubleClickIn(console_, frames, css, confirm);
}

Console::Outcome Console::doubleClickIn(const std::string& window, Frames frames, const std::string& css,
                                        Confirm confirm) {
  return gesture(window, frames, css, R"(["mousedown","click","click","dblclick"])", confirm);
}

Console::Outcome Console::rightClick(Frames frames, const std::string& css) {
  return rightClickIn(console_, frames, css);
}

Console::Outcome Console::rightClickIn(const std::string& window, Frames frames, const std::string& css) {
  return gesture(window, frames, css, R"(["mousedown","mouseup","contextmenu"])", Confirm::Cancel);
}

Console::Outcome Console::gesture(const std::string& window, Frames frames, const std::string& css,
                                  const char* events, Confirm confirm) {
  enter(window, frames);
  b_.find(css);  // it is there before anything is marked
  if (arm(confirm)) enter(window, frames);
  b_.execute("var e=document.querySelector(arguments[0]);var r=e.getBoundingClientRect();"
             "arguments[1].forEach(function(t){e.dispatchEvent(new MouseEvent(t,{bubbles:true,cancelable:true,"
             "view:window,button:t=='contextmenu'?2:0,clientX:r.left+4,clientY:r.top+4}));});",
             Browser::Json::array({css, Browser::Json::parse(events)}));
  return settle(confirm);
}

void Console::enter(const std::string& window, Frames frames) {
  if (!window.empty()) b_.switchToWindow(window);
  b_.switchToTop();
  for (const char* f : frames) b_.switchToFrame(f);
}

std::string Console::intoWindow(const Outcome& o) {
  if (o.windows.size() != 1)
    throw std::runtime_error("the click opened " + std::to_string(o.windows.size()) + " windows, not one");
  enter(o.windows.front(), {});
  return o.windows.front();
}

Browser::Json Console::top(const std::string& script) {
  in({});
  return b_.execute(script);
}

std::string Console::path(const std::string& frameExpr) {
  auto v = top("try { return " + frameExpr + ".location.pathname.toLowerCase(); } catch (e) { return ''; }");
  return v.is_string() ? v.get<std::string>() : "";
}

void Console::closeWindows(const std::vector<std::string>& windows) {
  act([&] {
    for (const std::string& h : windows) {
      if (!contains(b_.windowHandles(), h)) continue;
      b_.switchToWindow(h);
      b_.closeWindow();
    }
    b_.switchToWindow(console_);
  });
}

std::string Console::mainFrameText() {
  auto v = top(std::string("return ") + kMainFrameText + ";");
  return v.is_string() ? v.get<std::string>() : "";
}

bool Console::mainFrameShows(const std::string& text, std::chrono::seconds wait) {
  in({});
  return b_.waitUntil(std::string(kMainFrameText) + ".indexOf(" + Browser::Json(text).dump() + ") >= 0", wait);
}

bool Console::runToEnd(const std::string& button, const std::string& endText) {
  in({"MainFrame"});
  b_.click(button);
  return mainFrameShows(endText);
}

void Console::writeBold(Frames editor, const std::string& text) {
  in(editor);
  if (!b_.waitUntil("typeof CurrMode !== 'undefined' && CurrMode === 'EDIT'", std::chrono::seconds(8)))
    throw std::runtime_error("the rich-text editor page is not in design mode: " + b_.currentUrl());
  b_.switchToFrame("QW_EditArea");
  b_.click("body");
  b_.type("body", text);
  b_.execute("document.execCommand('selectAll');");
  b_.switchToParentFrame();
  b_.click("button[data-command=bold]");
  b_.switchToTop();
}

void Console::insertInEditor(Frames editor, const std::string& html) {
  in(editor);
  if (!b_.waitUntil("(function(){try{return frames['QW_EditArea'].document.designMode==='on';}"
                    "catch(e){return false;}})()"))
    throw std::runtime_error("the rich-text editor did not come up in design mode: " + b_.currentUrl());
  b_.switchToFrame("QW_EditArea");
  b_.execute("document.body.focus();document.execCommand('insertHTML',false," + Browser::Json(html).dump() + ");");
  b_.switchToTop();
}

void Console::openAdministrators() {
  section(8);
  if (path("frames['MainFrame']") != "/admin/user/user_adminmain.asp")
    throw std::runtime_error("the administrators' section did not open its list: " + path("frames['MainFrame']"));
}

Console::Outcome Console::addGroup(const std::string& name, const std::string& description, const Hook& beforeSave) {
  openAdministrators();
  const std::string form = intoWindow(click({"MainFrame"}, "input[name=CreateFolder]"));
  b_.type("#GroupName", name);
  b_.type("#Description", description);
  if (beforeSave) beforeSave();
  return clickIn(form, {}, "input[name=Submit]");
}

Console::Outcome Console::setGroupRights(const std::string& group, const std::vector<std::string>& codes,
                                         const Hook& beforeSave) {
  openAdministrators();
  click({"MainFrame"}, groupCell(group));
  click({"MainFrame"}, "input[value='设置权限']");
  in({"MainFrame"});
  if (path("frames['MainFrame']") != "/admin/user/admingrouppower.asp")
    throw std::runtime_error("设置权限 did not open the rights page");
  in({"MainFrame"});
  for (const std::string& code : codes) {
    const std::string box = "input[value='" + code + "']";
    if (!b_.property(box, "checked").get<bool>()) b_.click(box);
  }
  if (beforeSave) beforeSave();
  return click({"MainFrame"}, "input[name=Submit]");
}

Console::Outcome Console::addAdministrator(const std::string& group, const std::string& user,
                                           const std::string& password, const std::string& realName,
                                           const Hook& beforeSave) {
  openAdministrators();
  doubleClick({"MainFrame"}, groupCell(group));
  const std::string form = intoWindow(toolbarButton(1));  // 添管理员
  b_.type("#UserName", user);
  b_.type("input[name=PassWord]", password);
  b_.type("input[name=ConPassWord]", password);
  b_.type("#RealName", realName);
  if (beforeSave) beforeSave();
  return clickIn(form, {}, "input[name=Submit]");
}

std::vector<Console::Loaded> Console::documents() {
  std::vector<Loaded> out;
  const std::vector<std::string> handles = b_.windowHandles();
  for (const std::string& h : handles) {
    if (handles.size() > 1) b_.switchToWindow(h);
    for (const auto& d : inTopWindow(kDocuments)) out.push_back({d[0].get<std::string>(), d[1].get<int>()});
  }
  if (handles.size() > 1) b_.switchToWindow(console_);
  return out;
}

Browser::Json Console::inTopWindow(const std::string& script, const Browser::Json& args) {
  try {
    return b_.execute(script, args);
  } catch (const std::runtime_error& e) {
    // The frame the browser stood in went away; scripts here work from the top.
    if (std::string(e.what()).find("unexpected alert open") != std::string::npos) throw;
    b_.switchToTop();
    return b_.execute(script, args);
  }
}

bool Console::arm(Confirm confirm) {
  if (console_.empty()) console_ = b_.windowHandle();
  before_ = b_.windowHandles();
  const bool switching = before_.size() > 1;
  for (const std::string& h : before_) {
    if (switching) b_.switchToWindow(h);
    inTopWindow(kArm, Browser::Json::array({confirm == Confirm::Ok}));
    if (h != console_ && !contains(quieted_, h)) {
      b_.runOnEveryNewDocument(kQuietNewDocument);
      quieted_.push_back(h);
    }
  }
  return switching;
}

Console::Outcome Console::settle(Confirm confirm) {
  Outcome o;
  const auto start = std::chrono::steady_clock::now();
  const auto bound = Patience::scaled(kSettleBound);
  const Browser::Json leave = Browser::Json::array({Browser::navigationBound().count()});
  auto calmSince = std::chrono::steady_clock::time_point::max();
  std::vector<std::string> seen = before_;
  // The window the click was in is watched alone until it is calm: the
  // driver cannot reach a window whose dialog opened while it looked at
  // another one.
  // Where the browser stands; "" when the click closed that window at once
  // (a dialog's save that records its alert and closes itself).
  std::string current;
  try {
    current = b_.windowHandle();
  } catch (const std::runtime_error&) {
  }
  const std::string clicked = current;
  bool alone = true;
  int opened = 0;  // windows the console's pages opened
  for (;;) {
    auto now = std::chrono::steady_clock::now();
    if (now - start > bound) throw std::runtime_error("the console did not settle after a click");
    bool calm = true;
    std::vector<std::string> handles = b_.windowHandles();
    if (!contains(handles, clicked)) alone = false;
    for (const std::string& h : handles) {
      if (alone && h != clicked) continue;
      try {
        if (h != current) b_.switchToWindow(h);
        current = h;
        Browser::Json look = inTopWindow(kLook, leave);
        // No answer: the document went away while the script ran.
        if (!look.is_object() || !look.value("calm", false)) calm = false;
        if (look.is_object()) {
          for (const auto& d : look["dialogs"]) {
            o.dialogs.push_back(d.get<std::string>());
            calm = false;
          }
          if (h == console_) opened = std::max(opened, look.value("opened", 0));
        }
      } catch (const std::runtime_error&) {
        calm = false;
        std::optional<std::string> text;
        try {
          text = b_.alertText();
        } catch (const std::runtime_error&) {
          if (h == console_) throw;
          current.clear();
          continue;  // it closed itself meanwhile
        }
        if (!text) continue;  // the document went away while it was looked at
        o.dialogs.push_back(*text);
        if (confirm == Confirm::Ok)
          b_.acceptAlert();
        else
          b_.dismissAlert();
      }
    }
    // A window that closed may have a watcher in the console that looks
    // every half second and then reloads its page: wait that long.
    for (const std::string& h : handles)
      if (!contains(seen, h)) seen.push_back(h);
    const int stillOpen = static_cast<int>(std::count_if(
        handles.begin(), handles.end(), [&](const std::string& h) { return !contains(before_, h); }));
    bool closed = stillOpen < opened ||
                  std::any_of(seen.begin(), seen.end(), [&](const std::string& h) { return !contains(handles, h); });
    auto quiet = closed ? kQuietAfterClose : kQuiet;
    if (alone && calm) {
      alone = false;  // now every window
      continue;
    }
    if (!calm) {
      calmSince = std::chrono::steady_clock::time_point::max();
    } else if (calmSince == std::chrono::steady_clock::time_point::max()) {
      calmSince = now;
    } else if (now - calmSince >= quiet) {
      break;
    }
    std::this_thread::sleep_for(kPoll);
  }
  std::vector<std::string> handles = b_.windowHandles();
  for (const std::string& h : handles)
    if (!contains(before_, h)) o.windows.push_back(h);
  for (const std::string& h : before_)
    if (!contains(handles, h)) o.closed.push_back(h);
  if (contains(handles, console_)) {
    if (current != console_) b_.switchToWindow(console_);
    Browser::Json n = inTopWindow(kLoaded);
    o.loaded = n.is_number() ? n.get<int>() : 0;
  }
  return o;
}

}  // namespace qw::test
