/*
 * Drives the console's pages with WebDriver clicks, typed text and injected script, then polls
 * until the result shows. The Browser's selected frame is state the steps share: the menu and run
 * steps start from the top window, while the editor step starts from whichever frame is current.
 * gtest's ASSERT macros return only from the step itself, so a caller goes on after a failed step
 * unless it checks.
 */
#include "tests/support/ConsoleSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace qw::test {

namespace {

void pause() { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }

// `events` is the text of a JSON array, parsed so that the script receives an array; the events go
// out in its order, placed 4 pixels inside the element's top left corner.
void dispatch(Browser& b, const std::string& css, const std::string& events) {
  b.find(css);
  b.execute("var e=document.querySelector(arguments[0]);var r=e.getBoundingClientRect();"
            "arguments[1].forEach(function(t){e.dispatchEvent(new MouseEvent(t,{bubbles:true,cancelable:true,"
            "view:window,button:t=='contextmenu'?2:0,clientX:r.left+4,clientY:r.top+4}));});",
            Browser::Json::array({css, Browser::Json::parse(events)}));
}

}  // namespace

void logIn(Browser& b, const std::string& loginUrl, const std::string& user, const std::string& password) {
  b.navigate(loginUrl);
  b.type("#UserName", user);
  b.type("#PassWord", password);
  b.click("#LoginSubmit");
  ASSERT_TRUE(b.waitUntil("location.pathname.toLowerCase() === '/admin/index.asp'")) << b.currentUrl();
}

// An expression, not a statement, so that runToEnd can append .indexOf to it. The catch makes a
// poll read '' and go on when the frame's document can't be reached.
std::string mainFrameText() {
  return "(function(){try{var d=frames['MainFrame'].document;return d.body?d.body.innerText:'';}catch(e){return '';}})()";
}

bool runToEnd(Browser& b, const std::string& button, const std::string& endText) {
  b.switchToTop();
  b.switchToFrame("MainFrame");
  b.click(button);
  b.switchToTop();
  return b.waitUntil(mainFrameText() + ".indexOf('" + endText + "')>=0", std::chrono::seconds(90));
}

void openMenuEntry(Browser& b, const std::string& caption) {
  b.switchToTop();
  b.switchToFrame("LeftFrame");
  b.switchToFrame("LeftInfoFrame");
  ASSERT_TRUE(b.waitUntil("document.readyState === 'complete' && document.querySelectorAll('span').length > 0"));
  // The text must match exactly and the span must have its own onclick, so a plain label with the
  // same caption is passed over.
  auto clicked = b.execute(
      "var spans = document.querySelectorAll('span');"
      "for (var i = 0; i < spans.length; i++)"
      "  if (spans[i].textContent === arguments[0] && spans[i].onclick) { spans[i].click(); return true; }"
      "return false;",
      Browser::Json::array({caption}));
  ASSERT_EQ(clicked, true) << caption;
  b.switchToTop();
}

std::string newWindow(Browser& b, const std::vector<std::string>& before) {
  // 50 rounds with a pause of 100 ms give about 5 seconds, plus the time the handle queries take.
  for (int i = 0; i < 50; ++i) {
    for (const auto& h : b.windowHandles())
      if (std::find(before.begin(), before.end(), h) == before.end()) return h;
    pause();
  }
  return "";
}

bool windowClosed(Browser& b, const std::string& handle) {
  for (int i = 0; i < 50; ++i) {
    auto open = b.windowHandles();
    if (std::find(open.begin(), open.end(), handle) == open.end()) return true;
    pause();
  }
  return false;
}

void doubleClick(Browser& b, const std::string& css) { dispatch(b, css, R"(["click","click","dblclick"])"); }

void rightClick(Browser& b, const std::string& css) { dispatch(b, css, R"(["mousedown","mouseup","contextmenu"])"); }

void writeBoldInEditor(Browser& b, const std::string& editorFrame, const std::string& text) {
  b.switchToFrame(editorFrame);
  // typeof keeps the check from throwing while the page has yet to define CurrMode.
  ASSERT_TRUE(b.waitUntil("typeof CurrMode !== 'undefined' && CurrMode === 'EDIT'", std::chrono::seconds(8)))
      << "the rich-text editor page ../Editor.asp is there, in design mode";
  b.switchToFrame("QW_EditArea");
  b.click("body");
  b.type("body", text);
  b.execute("document.execCommand('selectAll');");
  // The bold button is in the editor page, one frame above the document that holds the text and
  // the selection.
  b.switchToParentFrame();
  b.click("button[data-command=bold]");
  b.switchToTop();
}

}  // namespace qw::test
