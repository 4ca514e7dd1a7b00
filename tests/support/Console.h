// Console: the administration console in a Browser, worked the way a user
// works it: the login form, the top bar's section buttons, the entries of a
// section's menu, the bottom toolbar's buttons, and the dialogs and windows
// a click opens. For end-to-end tests; one Console per Browser, on the test's
// thread.
//
// A click returns once the browser has settled: every navigation the click
// started (in any frame), and every one that a page loaded since started
// (a save's answer that goes back to its list), has loaded, and every
// script dialog it raised has been answered and recorded. Windows it opened stay open for the test.
// (The dialogs of the windows a click opened are recorded in the console
// instead of shown, as the browser's driver cannot reach another window
// that holds a dialog: always on the first page of such a window, and on
// its later pages while a click is settling. Between clicks the later
// pages' dialogs are real again.)
//
//     qw::test::Console console(*browser, server);
//     console.logIn(server.adminUser(), server.adminPassword());
//     console.section(8);                                    // 用户管理
//     console.doubleClick({"MainFrame"}, Console::groupCell("系统管理员组"));
//     auto what = console.toolbarButton(1);                  // 添管理员
//     ASSERT_EQ(what.windows.size(), 1u);
//
// Frames are named as a path from the console's top window ({"LeftFrame",
// "LeftInfoFrame"}) or, in script, as an expression on it
// ("frames['LeftFrame'].frames['LeftInfoFrame']").
#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/Browser.h"
#include "tests/support/ServerProcess.h"

namespace qw::test {

class Console {
 public:
  using Frames = std::initializer_list<const char*>;

  // What a click led to once the browser settled.
  struct Outcome {
    std::vector<std::string> dialogs;  // the texts of the alerts and confirms, in order
    std::vector<std::string> windows;  // handles of the windows it opened, loaded, still open
    std::vector<std::string> closed;   // handles of the windows open before it that it closed
    int loaded = 0;                    // documents of the console's frames loaded since the click
    // Whether the click did anything a user sees: a dialog, a window or a new page.
    bool acted() const { return !dialogs.empty() || !windows.empty() || loaded > 0; }
  };
  // How a confirm is answered (an alert has only OK).
  enum class Confirm { Ok, Cancel };

  Console(Browser& browser, const ServerProcess& server) : b_(browser), server_(server) {}

  Browser& browser() { return b_; }

  // Opens the login form at the address the server prints, logs in and
  // waits until every frame of the console has loaded.
  void logIn(const std::string& user, const std::string& password);
  // The top bar's last button (退出系统); waits for the login form.
  void logOut();
  // True when the console's frames are all there and loaded.
  bool ready();

  // The button of section `number` on the top bar (Td_Click's number);
  // false when the bar has no enabled button of that number.
  bool hasSection(int number);
  Outcome section(int number);
  // The captions of the shown menu entries in "LeftInfoFrame" that a
  // click opens a page from, in menu order (a folded group's are hidden).
  std::vector<std::string> menuEntries();
  // The captions of the shown, enabled entries of "LeftInfoFrame" that run
  // a command of the page in "MainFrame" (a channel panel's 添加一个新频道
  // and the like) rather than open a page; a dimmed row's are left out.
  std::vector<std::string> panelCommands();
  Outcome menu(const std::string& caption);
  // The bottom toolbar's three buttons: each caption, "-" before it when disabled.
  std::vector<std::string> toolbar();
  Outcome toolbarButton(int number, Confirm confirm = Confirm::Cancel);
  // Clicks the element `css` in a frame of the console, as a user does.
  Outcome click(Frames frames, const std::string& css, Confirm confirm = Confirm::Cancel);
  // The same in another window (one that a click opened).
  Outcome clickIn(const std::string& window, Frames frames, const std::string& css,
                  Confirm confirm = Confirm::Cancel);
  // A double click, as a user's: a press, two clicks, then the double click.
  Outcome doubleClick(Frames frames, const std::string& css, Confirm confirm = Confirm::Cancel);
  Outcome doubleClickIn(const std::string& window, Frames frames, const std::string& css,
                        Confirm confirm = Confirm::Cancel);
  // A right click, which opens the page's context menu where it was made.
  Outcome rightClick(Frames frames, const std::string& css);
  Outcome rightClickIn(const std::string& window, Frames frames, const std::string& css);
  // Runs `action`, which clicks, then waits as click() does. The action
  // starts in the window the browser stood in: in the frame it stood in
  // when that is the only window, else in the window's top document.
  template <class F>
  Outcome act(F action, Confirm confirm = Confirm::Cancel) {
    const std::string window = b_.windowHandle();
    if (arm(confirm)) enter(window, {});
    action();
    return settle(confirm);
  }

  // Switches the browser to a frame of the console (from its top window),
  // or of another window.
  void in(Frames frames) { enter(console_, frames); }
  void enter(const std::string& window, Frames frames);
  // The one window an outcome opened, entered (its top document); throws
  // when it opened none or several.
  std::string intoWindow(const Outcome& o);
  // A value computed in the console's top window.
  Browser::Json top(const std::string& script);
  // The site path of a frame (lower case); "" when it cannot be read.
  std::string path(const std::string& frameExpr);
  // Closes the windows of an outcome and waits for what their closing
  // starts in the console (a list reloads when its dialog closes).
  void closeWindows(const Outcome& o) { closeWindows(o.windows); }
  void closeWindow(const std::string& window) { closeWindows(std::vector<std::string>{window}); }

  // The text of the page in "MainFrame" ("" while a step of a chained run
  // loads it).
  std::string mainFrameText();
  // Waits, from the console's top window, until the text of the page in
  // "MainFrame" holds `text`, however often a chained run reloads the
  // frame meanwhile; false when it does not within `wait`.
  bool mainFrameShows(const std::string& text, std::chrono::seconds wait = std::chrono::seconds(90));
  // Presses `button` of the page in "MainFrame", which starts a chained
  // run (each step a new page in the frame), and waits until the frame's
  // text holds `endText`; false when it does not within 90 seconds.
  bool runToEnd(const std::string& button, const std::string& endText);
  // In the rich-text editor page framed at `editor` (a path from the
  // console's top window): waits for its design mode, types `text`,
  // selects it all and presses the editor's bold button. Throws when the
  // editor does not come up.
  void writeBold(Frames editor, const std::string& text);
  // In the rich-text editor page framed at `editor`: waits until its edited
  // document is in design mode and inserts `html` there as typed markup;
  // leaves the browser at the top window. Throws when the editor does not
  // come up.
  void insertInEditor(Frames editor, const std::string& html);

  // Tasks in the administrators' section, done as the super administrator
  // does them, by clicks from the section's home page. Each types into the
  // form it opens, calls `beforeSave` (when given) while the browser
  // stands in the filled form, saves, and returns what the save led to; a
  // "continue adding?" confirm is answered Cancel.
  using Hook = std::function<void()>;
  // 添管理组 on the list: the group form in its window.
  Outcome addGroup(const std::string& name, const std::string& description, const Hook& beforeSave = {});
  // The group's cell, then 设置权限: its rights page, the boxes of `codes` ticked.
  Outcome setGroupRights(const std::string& group, const std::vector<std::string>& codes,
                         const Hook& beforeSave = {});
  // The group opened, 添管理员 on the toolbar: the account form in its window.
  Outcome addAdministrator(const std::string& group, const std::string& user, const std::string& password,
                           const std::string& realName, const Hook& beforeSave = {});
  // The section's home page: the list of groups.
  void openAdministrators();
  // The cell of a group in the list, or of an administrator in a group's list.
  static std::string groupCell(const std::string& name) { return "[TitleStr=\"" + name + "\"]"; }
  static std::string administratorCell(long adminID) { return "[AdminID=\"" + std::to_string(adminID) + "\"]"; }

  // Each document of every open window, with the HTTP status it was
  // answered with (0 when unknown).
  struct Loaded {
    std::string url;
    int status = 0;
  };
  std::vector<Loaded> documents();

 private:
  // Marks every frame of every window, so that settle() can tell a new
  // document from the old one and a navigation under way from none. True
  // when it had to switch windows (the browser then stands in the last).
  bool arm(Confirm confirm);
  Outcome settle(Confirm confirm);
  // Dispatches the mouse events `events` (a JSON array of their types) on
  // `css`, at its top left corner, as one gesture of a user.
  Outcome gesture(const std::string& window, Frames frames, const std::string& css, const char* events,
                  Confirm confirm);
  // Runs a script that works from window.top, from wherever the browser
  // stands in the current window.
  Browser::Json inTopWindow(const std::string& script, const Browser::Json& args = Browser::Json::array());
  void closeWindows(const std::vector<std::string>& windows);

  Browser& b_;
  const ServerProcess& server_;
  std::string console_;              // the console's window handle
  std::vector<std::string> before_;  // window handles when armed
  std::vector<std::string> quieted_; // opened windows whose every new document records its dialogs
};

}  // namespace qw::test
