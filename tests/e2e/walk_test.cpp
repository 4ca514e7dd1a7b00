// The console walked the way its users walk it, by clicks only: every
// enabled section of the top bar, every entry of the sections' menus,
// every button of the bottom toolbar and every command of a channel's left
// panel there (each must do something a user sees), as the super administrator
// and as an administrator with a few rights. The walk fails on a page that
// answers 4xx/5xx inside the console, on a script error in the browser's
// log, and on a dialog text or window title that is not what code page 936
// text shows (a script read in the wrong code page, or a title sent in
// UTF-8, shows mojibake).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "host/text/CodePage.h"
#include "tests/support/Browser.h"
#include "tests/support/Console.h"
#include "tests/support/ServerProcess.h"

using namespace qw;
using qw::test::Browser;
using qw::test::Console;
using qw::test::ServerProcess;

namespace {


// Buttons of pages that open a dialog page of the website, pressed
// after the page's toolbar: each visible one, once the choice that shows
// them (when there is one) is made.
struct PageButton {
  const char* page;
  const char* choice;  // an option to pick first, or nullptr
  const char* css;
};
const PageButton kPageButtons[] = {
    // The watermark settings show once a watermark component is chosen.
    {"/admin/system/system_thumb.asp", "#MarkComponent option[value='1']", "input[type=button][value='选择颜色...']"},
};

std::string pathOf(const std::string& url) {
  size_t start = url.find("://");
  start = start == std::string::npos ? 0 : url.find('/', start + 3);
  if (start == std::string::npos) return "/";
  size_t end = url.find_first_of("?#", start);
  std::string p = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  for (char& c : p) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return p;
}

// What a user of code page 936 reads: text whose code page 936 bytes are
// themselves UTF-8 of non-ASCII characters was UTF-8 read as code page 936.
bool mojibake(const std::string& shown) {
  if (shown.find("\xEF\xBF\xBD") != std::string::npos) return true;  // U+FFFD, bytes that did not decode
  std::string bytes = text::toCp936(shown);
  bool nonAscii = false;
  for (char c : bytes) nonAscii |= static_cast<unsigned char>(c) >= 0x80;
  return nonAscii && text::isValidUtf8(bytes);
}

class Walk {
 public:
  Walk(Console& console, const std::string& who) : c_(console), who_(who) {}

  // Every enabled section, with its menu and toolbar.
  void all() {
    c_.browser().browserLog();  // what the login left behind was checked there
    for (int n = 0; n <= 10; ++n) {
      if (!c_.hasSection(n)) continue;
      sections_.push_back(n);
      check(c_.section(n), "section " + std::to_string(n));
      if (pathOf(c_.path("frames['MainFrame']")) == "/admin/user/user_adminmain.asp") administrators();
      toolbarOf("section " + std::to_string(n), [&] { return c_.section(n); });
      commandsOf("section " + std::to_string(n), [&] { return c_.section(n); });
      for (const std::string& entry : c_.menuEntries()) {
        check(c_.menu(entry), entry);
        c_.browser().switchToTop();
        if (!shotTaken_.count(n)) {
          c_.browser().screenshot(test::screenshotPath("walk_" + who_ + "_section_" + std::to_string(n)));
          shotTaken_.insert(n);
        }
        const std::string page = pathOf(c_.path("frames['MainFrame']"));
        toolbarOf(entry, [&] { return c_.menu(entry); });
        commandsOf(entry, [&] { return c_.menu(entry); });
        for (const PageButton& pb : kPageButtons)
          if (page == pb.page) pageButtons(entry, pb);
      }
    }
  }

  // Checks what a step led to: every document answered, no script failed,
  // every dialog reads as Chinese text; closes the windows it opened.
  void check(const Console::Outcome& o, const std::string& step) {
    SCOPED_TRACE(who_ + ": " + step);
    for (const std::string& d : o.dialogs) {
      dialogs_.push_back(d);
      EXPECT_FALSE(mojibake(d)) << "the dialog reads \"" << d << "\"";
    }
    for (const auto& d : c_.documents()) EXPECT_LT(d.status, 400) << d.url << " answered " << d.status;
    for (const auto& e : c_.browser().browserLog()) {
      if (e.level != "SEVERE") continue;
      std::string url = e.message.substr(0, e.message.find(' '));
      if (e.source == "network") {
        // The browser's own request for the site's icon is no page's.
        if (pathOf(url) == "/favicon.ico") continue;
        ADD_FAILURE() << "failed load: " << e.message;
      } else {
        ADD_FAILURE() << "script error: " << e.message;
      }
    }
    for (const std::string& w : o.windows) {
      c_.browser().switchToWindow(w);
      const std::string title = c_.browser().title();
      EXPECT_FALSE(mojibake(title)) << "a window's title reads \"" << title << "\"";
    }
    if (!o.windows.empty()) c_.closeWindows(o);
  }

  // The sections it found enabled, by number.
  const std::vector<int>& sections() const { return sections_; }
  const std::vector<std::string>& dialogs() const { return dialogs_; }

 private:
  // Each enabled toolbar button of the page that `open` shows, pressed on
  // that page: it is opened again when a button led elsewhere.
  template <class Open>
  void toolbarOf(const std::string& page, Open open) {
    const std::vector<std::string> buttons = c_.toolbar();
    const std::string where = mainUrl();
    for (int i = 0; i < 3; ++i) {
      if (buttons[i].empty() || buttons[i][0] == '-') continue;
      if (c_.toolbar() != buttons || mainUrl() != where) check(open(), page);
      const Console::Outcome o = c_.toolbarButton(i + 1);
      EXPECT_TRUE(o.acted()) << who_ << ": " << page << " / " << buttons[i] << " does nothing";
      check(o, page + " / " + buttons[i]);
    }
  }

  // Each enabled command of the left panel on the page that `open` shows,
  // pressed on a fresh copy: it does something a user sees, or its row is
  // dimmed and it is not offered.
  template <class Open>
  void commandsOf(const std::string& page, Open open) {
    const std::vector<std::string> commands = c_.panelCommands();
    for (size_t i = 0; i < commands.size(); ++i) {
      if (i > 0) check(open(), page);
      const std::vector<std::string> now = c_.panelCommands();
      if (std::find(now.begin(), now.end(), commands[i]) == now.end()) continue;
      const Console::Outcome o = c_.menu(commands[i]);
      EXPECT_TRUE(o.acted()) << who_ << ": " << page << " / " << commands[i] << " does nothing";
      check(o, page + " / " + commands[i]);
    }
  }

  // The visible buttons of `pb` on the entry's page, each pressed on a fresh copy.
  void pageButtons(const std::string& entry, const PageButton& pb) {
    for (int i = 0;; ++i) {
      check(c_.menu(entry), entry);
      if (pb.choice) check(c_.click({"MainFrame"}, pb.choice), entry + " / " + pb.choice);
      c_.in({"MainFrame"});
      int n = c_.browser()
                  .execute("var n = 0; document.querySelectorAll(arguments[0]).forEach(function (e) {"
                           "  if (e.offsetParent) e.setAttribute('data-walk', n++); }); return n;",
                           Browser::Json::array({pb.css}))
                  .get<int>();
      if (i >= n) break;
      check(c_.click({"MainFrame"}, "[data-walk='" + std::to_string(i) + "']"), entry + " / " + pb.css);
    }
  }

  std::string mainUrl() { return c_.top("return frames['MainFrame'].location.href;").get<std::string>(); }

  // The administrators' list: its own buttons, a group, and the toolbar of
  // a group's administrators, with and without a selection.
  void administrators() {
    const Console::Frames main{"MainFrame"};
    c_.in(main);
    std::vector<std::string> bar;
    for (const auto& e : c_.browser().findAll("input[type=button][onclick]"))
      bar.push_back(c_.browser().attribute(e, "value").value_or(""));
    for (const std::string& caption : bar) {
      if (caption == "搜索助理") {  // opens the panel in the left column
        check(c_.click(main, "input[value='" + caption + "']"), "list / " + caption);
        search();
        check(c_.section(8), "section 8");
        continue;
      }
      check(c_.click(main, "input[value='" + caption + "']"), "list / " + caption);
      // Selected, the group the buttons act on.
      check(c_.click(main, "[GroupID]"), "list / a group");
      check(c_.click(main, "input[value='" + caption + "']"), "list / a group / " + caption);
      check(c_.section(8), "section 8");  // the list again, nothing selected
    }
    check(c_.doubleClick(main, "[GroupID]"), "list / open a group");
    c_.browser().switchToTop();
    c_.browser().screenshot(test::screenshotPath("walk_" + who_ + "_group"));
    administratorsToolbar("group");
    check(c_.click(main, "input[value='回上一级']"), "group / 回上一级");
  }

  // The toolbar of a list of administrators, each enabled button pressed
  // with nothing selected, then with an administrator selected.
  void administratorsToolbar(const std::string& list) {
    for (bool selected : {false, true}) {
      std::vector<std::string> buttons = c_.toolbar();
      for (int i = 0; i < 3; ++i) {
        if (buttons[i].empty() || buttons[i][0] == '-') continue;
        if (selected) check(c_.click({"MainFrame"}, "[AdminID]"), list + " / an administrator");
        check(c_.toolbarButton(i + 1), list + " / " + (selected ? "selected / " : "") + buttons[i]);
      }
    }
  }

  // A search from the panel, and the toolbar of its results.
  void search() {
    c_.in({"LeftFrame"});
    c_.browser().type("#SearchKeyWord", "admin");
    check(c_.click({"LeftFrame"}, "#SearchForm input[type=submit]"), "search panel / 搜 索");
    check(c_.click({"LeftFrame"}, "#SearchClose"), "search panel / close");
    administratorsToolbar("search");
  }

  Console& c_;
  std::string who_;
  std::vector<std::string> dialogs_;
  std::set<int> shotTaken_;
  std::vector<int> sections_;
};

TEST(ConsoleWalk, EverySectionMenuEntryAndToolbarButtonAsSuperAndAsLimitedAdministrator) {
  std::string why;
  auto browser = Browser::launch(why);
  if (!browser) GTEST_SKIP() << why;
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  Console c(*browser, server);

  c.logIn(server.adminUser(), server.adminPassword());
  Walk super(c, "super");
  super.all();
  // The shop (5) has no page; the log-out (11) comes last.
  EXPECT_EQ(super.sections(), (std::vector<int>{0, 1, 2, 3, 4, 6, 7, 8, 9, 10}));
  // The administrators' own script spoke (its texts were read above).
  const auto& said = super.dialogs();
  EXPECT_NE(std::find(said.begin(), said.end(), "请选择要修改的管理员组!"), said.end());
  EXPECT_NE(std::find(said.begin(), said.end(), "确定删除选中的管理员吗?"), said.end());

  // An administrator with a part of the system settings, of the common
  // operations and of the administrators' section.
  super.check(c.addGroup("巡检组", "部分权限"), "add a group");
  super.check(c.setGroupRights("巡检组", {"QWSystemPower", "QWST10001", "QWST10007", "QWConventionPower", "QWCT10001",
                                          "QWUserAdminPower", "QWUA10003"}),
              "the group's rights");
  super.check(c.addAdministrator("巡检组", "walker", "Walker-2024", "巡检员"), "add an administrator");
  c.logOut();
  c.logIn("walker", "Walker-2024");
  Walk limited(c, "limited");
  limited.all();
  EXPECT_EQ(limited.sections(), (std::vector<int>{0, 8, 10})) << "the sections of the group's rights";
}

}  // namespace
