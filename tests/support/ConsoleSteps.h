// ConsoleSteps: what a person does in the console, for browser tests —
// logging in, choosing a menu entry, following a window that a click opens,
// and mouse gestures the WebDriver has no single command for.
//
//     qw::test::logIn(b, server.url("/admin/login.asp"), "admin", password);
//     qw::test::openMenuEntry(b, "缩略图选项设置");   // MainFrame shows the page
//     auto before = b.windowHandles();
//     b.click("#Pick");
//     b.switchToWindow(qw::test::newWindow(b, before));
//
// Each step fails the test (gtest assertions, or std::runtime_error from the
// browser) when the console does not answer as a person would expect.
#pragma once

#include <string>
#include <vector>

#include "tests/support/Browser.h"

namespace qw::test {

// Logs in on the login page at `loginUrl`; returns when the console is up.
void logIn(Browser& b, const std::string& loginUrl, const std::string& user, const std::string& password);
// Clicks the entry captioned `caption` of the console's left menu.
void openMenuEntry(Browser& b, const std::string& caption);
// The handle of the window opened since `before` was taken (waits a few
// seconds for it); "" when none opened.
std::string newWindow(Browser& b, const std::vector<std::string>& before);
// Waits until the window `handle` has closed itself.
bool windowClosed(Browser& b, const std::string& handle);
// A double click, as a person makes it: two clicks, then the double click.
void doubleClick(Browser& b, const std::string& css);
// A right click that opens the page's context menu.
void rightClick(Browser& b, const std::string& css);
// The text of the console's main frame, as a script expression to be run
// from the top window ("" while a step of a chained run loads).
std::string mainFrameText();
// Presses `button` of the console's main frame, which starts a chained run
// (each step a new page in the frame), and waits from the top window until
// the frame's text holds `endText`; false when it does not within 90
// seconds. Ends in the top window.
bool runToEnd(Browser& b, const std::string& button, const std::string& endText);
// In the rich-text editor page framed as `editorFrame` in the current
// frame: waits for its design mode, types `text`, selects it all and
// presses the editor's bold button. Ends in the top window.
void writeBoldInEditor(Browser& b, const std::string& editorFrame, const std::string& text);

}  // namespace qw::test
