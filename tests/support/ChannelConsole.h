// ChannelConsole: the steps a channel's browser tests take in the console,
// by clicks on the channel's list in MainFrame: a folder added through the
// list's 添加 button, a folder opened by a double click, a choice of the
// list's context menu, the entries shown, the left panel's details, a file
// uploaded and picked in a form's file picker, a topic of a folder. For the
// end-to-end tests of the article, picture and download channels; one per
// browser.
#pragma once

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/Browser.h"
#include "tests/support/Console.h"
#include "tests/support/ServerProcess.h"

namespace qw::test {

class ChannelConsole {
 public:
  ChannelConsole(Browser& b, ServerProcess& server) : b_(b), server_(server), c_(b, server) {}
  Console& console() { return c_; }
  Browser& b() { return b_; }

  std::string sql(const std::string& query) { return server_.siteScalar(query); }
  // The details block of the left panel.
  std::string leftPanel() {
    c_.in({"LeftFrame", "LeftInfoFrame"});
    return b_.text("#DetailArea");
  }
  // A folder through the list's 添加 button, below the folder shown; the
  // dialogs the save answered.
  std::vector<std::string> addFolder(const std::string& name, const std::string& dir) {
    const std::string w = c_.intoWindow(c_.click({"MainFrame"}, "input[name=CreateFolder]"));
    b_.type("input[name=FolderName]", name);
    b_.type("input[name=FolderEname]", dir);
    Console::Outcome saved = c_.clickIn(w, {}, "input[name=Submit]");
    c_.closeWindow(w);
    return saved.dialogs;
  }
  std::string folderId(const std::string& name) {
    return sql("SELECT ID FROM QW_Class WHERE FolderName = '" + name + "'");
  }
  // Opens the folder `folder` of the list shown; throws when it does not show.
  void open(const std::string& folder) {
    c_.doubleClick({"MainFrame"}, "[FolderID='" + folder + "']");
    c_.in({"MainFrame"});
    if (!b_.waitUntil("ClassID === '" + folder + "'")) throw std::runtime_error("folder " + folder + " did not open");
  }
  // A choice of the list's context menu on the entry `css`.
  Console::Outcome menu(const std::string& css, const std::string& choice,
                        Console::Confirm confirm = Console::Confirm::Ok) {
    c_.rightClick({"MainFrame"}, css);
    c_.in({"MainFrame"});
    auto item = b_.findByText("div", choice);
    if (!item) throw std::runtime_error("no context menu entry " + choice);
    return c_.act([&] { b_.click(*item); }, confirm);
  }
  // In the form shown in MainFrame: the file picker opened by its button
  // `button`, `file` uploaded through the picker's 上传新文件 and then
  // picked by a double click. Returns the picked file's name ("" when the
  // upload or the pick did not go through); the browser ends in MainFrame.
  std::string uploadAndPick(const std::string& button, const std::filesystem::path& file) {
    const std::string form = b_.windowHandle();
    const std::string picker = c_.intoWindow(c_.click({"MainFrame"}, button));
    b_.switchToFrame("FolderList");
    if (!b_.waitUntil("document.readyState==='complete' && typeof CurrPath!=='undefined'")) return "";
    b_.switchToParentFrame();
    const std::string upload = c_.intoWindow(c_.clickIn(picker, {}, "img[title='上传新文件']"));
    b_.find("iframe");
    b_.execute("document.querySelector('iframe').id='DialogPage';");
    b_.switchToFrame("DialogPage");
    b_.chooseFile("input[name=File1]", file);
    const Console::Outcome uploaded = c_.clickIn(upload, {"DialogPage"}, "#BtnSubmit");
    if (uploaded.dialogs.size() != 1 || uploaded.dialogs.front().find("共上传 1 个文件") == std::string::npos) return "";
    c_.enter(picker, {"FolderList"});
    const std::string css = "span[File$='" + file.extension().string() + "']";
    if (!b_.waitUntil("!!document.querySelector(\"" + css + "\")")) return "";
    const std::string name = b_.attribute(css, "File").value_or("");
    if (c_.doubleClickIn(picker, {"FolderList"}, css).closed != std::vector<std::string>{picker}) return "";
    c_.enter(form, {"MainFrame"});
    return name;
  }
  // 专题管理: a topic of the article folder `folder` through the list's
  // 添加专题 button, with the default topic-page template; the dialogs the
  // create answered ("continue adding?" answered Cancel; none when the
  // form or the template did not show). The browser ends in the console.
  std::vector<std::string> addTopic(const std::string& folder, const std::string& name, const std::string& ename) {
    c_.section(6);
    c_.click({"LeftFrame", "LeftInfoFrame"}, "span[onclick*='FolderID=" + folder + "']");
    const std::string w = c_.intoWindow(c_.click({"MainFrame"}, "input[name=CreateFolder]"));
    c_.enter(w, {"SpecialFrameMain"});
    if (!b_.waitUntil("!!document.SpecialForm")) return {};
    b_.type("input[name=SpecialName]", name);
    b_.type("input[name=SpecialEName]", ename);
    auto choice = b_.findByText("select[name=TemplateID] option", "专题页默认模板");
    if (!choice) return {};
    b_.click(*choice);
    Console::Outcome created = c_.clickIn(w, {"SpecialFrameMain"}, "input[value=' 创 建 ']", Console::Confirm::Cancel);
    for (int i = 0; i < 50 && b_.windowHandles().size() != 1; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    b_.switchToWindow(b_.windowHandles().front());
    return created.dialogs;
  }
  // The entries of the list that carry `attr`.
  int entries(const std::string& attr) {
    c_.in({"MainFrame"});
    return b_.execute("return document.querySelectorAll('[" + attr + "]').length;").get<int>();
  }

 private:
  Browser& b_;
  ServerProcess& server_;
  Console c_;
};

}  // namespace qw::test
